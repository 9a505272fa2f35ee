#pragma once
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Copies between pictures, as a GPU blit would.
class Graphics {
public:
    Graphics() = delete;

    // `source` scaled to `target`'s size: each target pixel is the mean of
    // the source pixels it covers (the nearest one when enlarging).
    static void Blit(const Texture& source, RenderTexture& target);
    // `source` rendered into `target` by one pass of the material.
    static void Blit(const Texture& source, RenderTexture& target, const Material& material, int pass);
    // The same on shared pictures; a missing one throws std::invalid_argument.
    static void Blit(const TexturePtr& source, const RenderTexturePtr& target);
    static void Blit(const TexturePtr& source, const RenderTexturePtr& target, const Material& material, int pass);
};

}  // namespace engine
