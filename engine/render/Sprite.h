#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture: `rect` in texture pixels (y down from the top),
// `border` the nine-slice insets (left, bottom, right, top) in pixels.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    static std::shared_ptr<Sprite> Create(TexturePtr texture, std::string name = {});
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
