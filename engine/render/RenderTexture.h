#pragma once
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture that is drawn into, as a camera renders into a render target:
// the card screenshots compose off screen with one. Being a Texture, it is
// shown and read back like any other.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, Color32 fill = {0, 0, 0, 0}) : Texture(width, height, fill) {}
    static std::shared_ptr<RenderTexture> Create(int width, int height, Color32 fill = {0, 0, 0, 0}) {
        return std::make_shared<RenderTexture>(width, height, fill);
    }

    void Clear(Color color) { Fill(Color32::From(color)); }
    // Draws the list over what the target holds.
    void Draw(const DrawList& list);
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
