#pragma once
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// Colour layouts a target can be asked for; every one is stored as RGBA8
// here, the name says what a GPU target would hold.
enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

// A texture that is drawn into, as a camera renders into a render target:
// the card screenshots compose off screen with one. Being a Texture, it is
// shown and read back like any other.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, Color32 fill = {0, 0, 0, 0}) : Texture(width, height, fill) {}
    static std::shared_ptr<RenderTexture> Create(int width, int height, Color32 fill = {0, 0, 0, 0}) {
        return std::make_shared<RenderTexture>(width, height, fill);
    }
    // As a GPU target is described: size, depth-buffer bits and colour format.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits, RenderTextureFormat format) {
        auto rt = std::make_shared<RenderTexture>(width, height);
        rt->depthBits_ = depthBits;
        rt->format_ = format;
        return rt;
    }

    int DepthBits() const { return depthBits_; }
    RenderTextureFormat Format() const { return format_; }
    // The contents need not be kept: a software target has nothing to drop.
    void DiscardContents() {}

    void Clear(Color color) { Fill(Color32::From(color)); }
    // Draws the list over what the target holds.
    void Draw(const DrawList& list);

private:
    int depthBits_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
