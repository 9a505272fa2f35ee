#pragma once
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

// The board's pictures, from the art kit by address, and its animation
// clips, which are the board's own.
namespace WordBoardParts {

inline constexpr const char* DiscAddress = "WordBoard/disc.png";
inline constexpr const char* CapsuleAddress = "WordBoard/capsule.png";

// A filled white disc, for hotspots and effects; none (after one logged
// error) when the catalogue lacks it.
engine::SpritePtr DiscSprite();
// A white capsule, nine-sliced so its round ends keep `radius` canvas units
// whatever the rectangle's length (lines and the word bubble).
engine::SpritePtr CapsuleSprite(float radius);

// The named clip of the board (letters, hotspot, line, bubble, effects);
// throws std::out_of_range for an unknown name.
engine::AnimationClipPtr Clip(std::string_view name);
// An animation player on `object` holding the named clips, not playing.
engine::Animation* AddAnimation(engine::GameObject* object, std::initializer_list<std::string_view> clips);

}  // namespace WordBoardParts
