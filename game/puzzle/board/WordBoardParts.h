#pragma once
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

// The board's placeholder pictures and its animation clips. The pictures are
// drawn once in memory (a disc and a capsule at a fixed resolution), so the
// board needs no picture files; the clips are the board's own.
namespace WordBoardParts {

// A filled white disc, for hotspots and effects.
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
