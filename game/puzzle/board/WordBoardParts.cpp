/*
 * Turns art addresses and the clip text below into the sprites and animation clips that the
 * board's objects share. Sprites are loaded on first request and kept in function-local tables,
 * while the clip text is parsed as a whole at the first lookup by name. AddAnimation fetches its
 * clips through Clip, so a misspelt name shows up as an exception while an object is being built.
 * Sprites are handed out as shared pointers, so changing one in place changes it for its other
 * users too.
 */
#include "game/puzzle/board/WordBoardParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/assets/TemplateSprite.h"
#include "engine/scene/GameObject.h"
#include "engine/core/JsonParse.h"

namespace WordBoardParts {

namespace {

// Loaded once and kept: every cell, line and bubble shares them.
engine::SpritePtr Loaded(const char* address) {
    static std::map<std::string, engine::SpritePtr, std::less<>> sprites;
    // Indexing creates an empty entry for a new address, and the reference lets the load below
    // fill it in place. A load that yields nothing leaves the entry empty, so the next request
    // tries again.
    auto& s = sprites[address];
    if (!s) s = engine::LoadTemplateSprite(address);
    return s;
}

// Clip definitions in the template clip format (assets/UI/README.md).
const char* const kClips = R"([
  {"name": "wordboard_enlargement", "length": 0.1,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.1, 1.25]], "ease": "OutQuad"}]},
  {"name": "wordboard_lessen", "length": 0.1,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 1.25], [0.1, 1]], "ease": "OutQuad"}]},
  {"name": "wordboard_textfinish", "length": 0.35,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.15, 1.35], [0.35, 1]], "ease": "OutQuad"}]},
  {"name": "wordboard_appear", "length": 0.35,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 0], [0.2, 1.2], [0.35, 1]], "ease": "OutQuad"}]},
  {"name": "wordboard_fan", "length": 0.3,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.12, 0.8], [0.3, 1]], "ease": "OutQuad"}]},
  {"name": "wordboard_win", "length": 0.4,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.15, 1.2], [0.4, 0]], "ease": "InQuad"}]},
  {"name": "wordboard_hint_bg", "length": 0.25,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 0], [0.25, 1]], "ease": "OutBack"}]},
  {"name": "wordboard_finish", "length": 0.3,
   "curves": [{"path": "", "property": "scale", "keys": [[0, [1, 1]], [0.12, [1, 1.18]], [0.3, [1, 1]]], "ease": "OutQuad"}]},
  {"name": "WordHintRenderer_Success", "length": 0.9,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.1, 1.15], [0.25, 1]]},
              {"path": "", "property": "alpha", "keys": [[0, 1], [0.6, 1], [0.9, 0]]}]},
  {"name": "WordHintRenderer_Failure", "length": 0.8,
   "curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.08, 6], [0.16, -6], [0.24, 4], [0.32, -4], [0.4, 0]]},
              {"path": "", "property": "alpha", "keys": [[0, 1], [0.5, 1], [0.8, 0]]}]},
  {"name": "WordHintRenderer_Failure1", "length": 0.5,
   "curves": [{"path": "", "property": "alpha", "keys": [[0, 1], [0.2, 1], [0.5, 0]]}]},
  {"name": "wordboard_hint_effect", "length": 1.0, "loop": true,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 0.9], [0.5, 1.1], [1.0, 0.9]], "ease": "InOutSine"},
              {"path": "", "property": "alpha", "keys": [[0, 0.8], [0.5, 0.3], [1.0, 0.8]], "ease": "InOutSine"}]},
  {"name": "wordboard_dian_effect", "length": 0.6,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 0.2], [0.6, 1.6]], "ease": "OutQuad"},
              {"path": "", "property": "alpha", "keys": [[0, 1], [0.6, 0]]}]},
  {"name": "wordboard_fan_effect", "length": 0.6,
   "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0]], [0.6, [160, 120]]], "ease": "OutQuad"},
              {"path": "", "property": "rotation", "keys": [[0, 0], [0.6, -90]]},
              {"path": "", "property": "alpha", "keys": [[0, 1], [0.6, 0]]}]},
  {"name": "wordboard_wind", "length": 0.8,
   "curves": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.2, 0.35], [0.8, 0]]}]},
  {"name": "wordboard_celebration", "length": 1.2,
   "curves": [{"path": "", "property": "scale", "keys": [[0, 0.5], [0.2, 1.1], [0.35, 1]], "ease": "OutQuad"},
              {"path": "", "property": "alpha", "keys": [[0, 0], [0.15, 1], [0.9, 1], [1.2, 0]]}]}
])";

// The lambda runs once, on the first call, and later calls return the same map. If parsing throws,
// the static stays unbuilt and the next call parses the text again.
const std::map<std::string, engine::AnimationClipPtr, std::less<>>& Clips() {
    static const auto clips = [] {
        std::map<std::string, engine::AnimationClipPtr, std::less<>> m;
        for (const auto& j : engine::ParseJson(kClips)) {
            auto clip = engine::AnimationClip::FromJson(j);
            // Keyed by the clip's own name. If two definitions share a name, emplace keeps the
            // first and drops the later one.
            m.emplace(clip->Name(), clip);
        }
        return m;
    }();
    return clips;
}

}  // namespace

engine::SpritePtr DiscSprite() { return Loaded(DiscAddress); }

engine::SpritePtr CapsuleSprite(float radius) {
    // One sprite per radius over the one picture: its pixels per unit make
    // the picture's round-end inset that radius.
    static std::map<float, engine::SpritePtr> sprites;
    // The key is the exact float, so 40 and 40.5 make two sprites, and entries are never removed.
    auto& s = sprites[radius];
    if (!s) {
        auto picture = Loaded(CapsuleAddress);
        if (!picture) return nullptr;
        // A copy, so that setting its scale below leaves the shared picture and the sprites of
        // other radii as they are.
        s = std::make_shared<engine::Sprite>(*picture);
        // The left border is the width of the round end in pixels. A picture without one is taken
        // to be two half-circles, so a width of 200 gives an inset of 100.
        const float inset = picture->border.x > 0 ? picture->border.x : picture->rect.width / 2;
        // With an inset of 50, radius 40 gives 125 pixels per unit and radius 20 gives 250: the
        // denser the sprite, the smaller its ends are drawn. A radius of zero or less falls back
        // to 100, which also avoids dividing by zero.
        s->pixelsPerUnit = radius > 0 ? 100.0f * inset / radius : 100.0f;
    }
    return s;
}

// The map's transparent comparison finds a string_view without building a string; one is made only
// for the error text.
engine::AnimationClipPtr Clip(std::string_view name) {
    auto it = Clips().find(name);
    if (it == Clips().end()) throw std::out_of_range("WordBoardParts: no clip " + std::string(name));
    return it->second;
}

// Names are looked up one at a time after the component is added, so an unknown name throws with
// the player already on the object.
engine::Animation* AddAnimation(engine::GameObject* object, std::initializer_list<std::string_view> clips) {
    auto* animation = object->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    for (auto name : clips) animation->AddClip(Clip(name));
    return animation;
}

}  // namespace WordBoardParts
