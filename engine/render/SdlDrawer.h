#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws a draw list through an SDL renderer, a GPU's or SDL's own software
// one: triangles through SDL_RenderGeometry, each picture uploaded once and
// again only when its pixels change. What SDL cannot draw itself (holes,
// the grey material) is drawn by the rasteriser into a picture of the
// command's box, kept while the command stays the same. Frame pixels map
// onto `viewport` of the renderer's output.
class SdlDrawer {
public:
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Draws the list of a frameWidth x frameHeight frame over what the
    // renderer's target holds.
    void Draw(const DrawList& list, int frameWidth, int frameHeight, Viewport viewport);
    // Pictures kept on the renderer now.
    std::size_t TextureCount() const { return textures_.size() + fallbacks_.size(); }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
        TexturePtr keep;  // so the address is not reused while cached
    };
    struct Fallback {
        DrawCommand command;
        std::uint64_t generation = 0;
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
    };

    SDL_Texture* TextureFor(const TexturePtr& texture, bool coverage);
    void DrawFallback(const DrawCommand& command, std::size_t index, int frameWidth, int frameHeight, const Viewport& vp);
    void DropUnused();
    const TexturePtr& White();

    SDL_Renderer* renderer_;
    int maxTextureSide_ = 0;
    int frame_ = 0;
    // Keyed by picture and by kind (plain, or coverage as white with alpha).
    std::unordered_map<const Texture*, Uploaded> textures_;
    std::unordered_map<const Texture*, Uploaded> coverage_;
    std::vector<Fallback> fallbacks_;
    TexturePtr white_;
    std::vector<std::byte> vertices_;  // SDL_Vertex, built per command
};

}  // namespace engine
