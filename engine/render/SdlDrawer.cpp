/*
 * Draws a command list through an SDL renderer, scaling frame pixels to a viewport. Commands that
 * SDL can express go out as geometry with cached textures; those with holes or grey, or whose
 * texture cannot be uploaded, are rasterised in software and copied on as a picture. Both roads
 * run in list order, so later commands land on top of earlier ones. Each Draw advances a frame
 * counter that stamps the textures it uses, and ends by releasing what has fallen out of use.
 */
#include "engine/render/SdlDrawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Rasterizer.h"

namespace engine {
namespace {

// Pictures unused for this many frames leave the renderer.
constexpr int kKeepFrames = 120;

// Non-finite values become 0 before the clamp, since a NaN would pass through it and has no
// integer to round to. 0.5 gives 127.5, which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode BlendOf(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

// The smaller of the two limits serves for both sides: a renderer reporting 8192 x 4096 gets 4096.
SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
    if (maxTextureSide_ <= 0) maxTextureSide_ = 1 << 14;  // no limit reported: the software renderer's
}

// The renderer is not destroyed here, and must outlive this object: destroying an SDL renderer
// frees its textures too, which would leave these pointers dangling.
SdlDrawer::~SdlDrawer() {
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : coverage_) SDL_DestroyTexture(entry.texture);
    for (auto& f : fallbacks_) SDL_DestroyTexture(f.texture);
}

// The picture on the renderer, uploaded again when its pixels changed. A
// coverage picture (glyphs) goes up as white with its alpha, since SDL
// multiplies the texel by the vertex colour.
SDL_Texture* SdlDrawer::TextureFor(const TexturePtr& texture, bool coverage) {
    // The same texture can be drawn both ways, and the two uploads hold different pixels, so each
    // way has its own cache.
    auto& cache = coverage ? coverage_ : textures_;
    const int w = texture->Width(), h = texture->Height();
    // A null result sends the caller to DrawFallback, whose picture is only as large as the
    // command's box on the frame.
    if (w > maxTextureSide_ || h > maxTextureSide_) return nullptr;
    Uploaded& entry = cache[texture.get()];
    // Stamped before the early return below, so that a picture which never changes still counts as
    // used.
    entry.lastUsed = frame_;
    const std::uint64_t generation = texture->Generation();
    if (entry.texture && entry.generation == generation && entry.width == w && entry.height == h) return entry.texture;
    // An SDL texture cannot change its size, so only new pixels of the same size reuse it.
    if (entry.texture && (entry.width != w || entry.height != h)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry.texture) {
            // Without this, the entry made by the lookup above would stay behind with no texture.
            // The next request tries again.
            cache.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = w;
        entry.height = h;
    }
    if (coverage) {
        std::vector<Color32> white(texture->Pixels());
        for (Color32& c : white) c = {255, 255, 255, c.a};
        SDL_UpdateTexture(entry.texture, nullptr, white.data(), w * 4);
    } else {
        SDL_UpdateTexture(entry.texture, nullptr, texture->Pixels().data(), w * 4);
    }
    entry.generation = generation;
    // Stored with the entry because the map's key is only an address.
    entry.keep = texture;
    return entry.texture;
}

// Rasterises the command alone onto a clear picture of its box (straight
// alpha, so SDL's blending puts it on the frame as the command would be),
// kept while the same command comes back in the same place of the list.
void SdlDrawer::DrawFallback(const DrawCommand& command, std::size_t index, int frameWidth, int frameHeight, const Viewport& vp) {
    PixelRect box = Rasterizer::Bounds(command, frameWidth, frameHeight);
    if (box.Empty()) return;
    if (index >= fallbacks_.size()) fallbacks_.resize(index + 1);
    Fallback& f = fallbacks_[index];
    // 0 stands for no texture; otherwise the generation tells when the pixels changed though the
    // command did not.
    const std::uint64_t generation = command.texture ? command.texture->Generation() : 0;
    const bool same = f.texture && f.x == box.x0 && f.y == box.y0 && f.width == box.Width() && f.height == box.Height() &&
                      FrameDamage::Same(f.command, f.generation, command, generation);
    if (!same) {
        if (f.texture && (f.width != box.Width() || f.height != box.Height())) {
            SDL_DestroyTexture(f.texture);
            f.texture = nullptr;
        }
        if (!f.texture) {
            f.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, box.Width(), box.Height());
            // Nothing is drawn for the command this time; the slot stays without a texture, so the
            // next frame tries again.
            if (!f.texture) return;
            SDL_SetTextureScaleMode(f.texture, SDL_ScaleModeLinear);
        }
        // Works on a copy moved so that the box's corner becomes (0, 0): with box.x0 = 40, a
        // vertex at 43.5 goes to 3.5. The offset is whole pixels, so vertices keep their place
        // relative to pixel centres. Clip rectangle and holes have to move along with the
        // vertices.
        DrawCommand moved = command;
        const Vector2 offset{static_cast<float>(box.x0), static_cast<float>(box.y0)};
        for (DrawVertex& v : moved.vertices) v.position = v.position - offset;
        if (moved.clip) moved.clipRect = {moved.clipRect.x - offset.x, moved.clipRect.y - offset.y, moved.clipRect.width, moved.clipRect.height};
        for (DrawHole& h : moved.holes) h.rect = {h.rect.x - offset.x, h.rect.y - offset.y, h.rect.width, h.rect.height};
        // Over a clear picture additive and "over" both leave the colour and
        // its alpha; SDL's blend mode does the rest.
        Texture picture(box.Width(), box.Height(), {0, 0, 0, 0});
        moved.blend = BlendMode::Alpha;
        Rasterizer::Draw(moved, picture);
        SDL_UpdateTexture(f.texture, nullptr, picture.Pixels().data(), box.Width() * 4);
        // The command is stored as it came, not as moved, because the next frame's comparison is
        // against an unmoved one.
        f.command = command;
        f.generation = generation;
        f.x = box.x0;
        f.y = box.y0;
        f.width = box.Width();
        f.height = box.Height();
    }
    // Set even when the picture is reused, outside the block that redraws it.
    SDL_SetTextureBlendMode(f.texture, BlendOf(command.blend));
    // The box goes from frame pixels to the viewport: with a frame 1080 wide, a viewport 540 wide
    // at x = 10 and box.x0 = 40, the picture lands at 10 + 40 * 0.5 = 30.
    const double sx = static_cast<double>(vp.width) / frameWidth, sy = static_cast<double>(vp.height) / frameHeight;
    SDL_FRect dst{static_cast<float>(vp.x + box.x0 * sx), static_cast<float>(vp.y + box.y0 * sy), static_cast<float>(box.Width() * sx),
                  static_cast<float>(box.Height() * sy)};
    SDL_RenderCopyF(renderer_, f.texture, nullptr, &dst);
}

void SdlDrawer::Draw(const DrawList& list, int frameWidth, int frameHeight, Viewport vp) {
    ++frame_;
    // The frame still counts, but the textures and fallback pictures are left as they are.
    if (frameWidth <= 0 || frameHeight <= 0 || vp.width <= 0 || vp.height <= 0) return;
    const float sx = static_cast<float>(vp.width) / static_cast<float>(frameWidth);
    const float sy = static_cast<float>(vp.height) / static_cast<float>(frameHeight);
    const SDL_Rect whole{vp.x, vp.y, vp.width, vp.height};
    std::size_t fallbacks = 0;
    for (const DrawCommand& command : list.Commands()) {
        // Skipped before any texture is uploaded or fallback slot taken, so commands that cannot
        // show cost neither.
        if (command.indices.size() < 3 || Rasterizer::Bounds(command, frameWidth, frameHeight).Empty()) continue;
        SDL_Rect clip = whole;
        if (command.clip) {
            // The pixels whose centres lie inside, as the rasteriser keeps.
            auto edge = [](float v) { return static_cast<int>(std::ceil(static_cast<double>(v) - 0.5)); };
            const Rect& r = command.clipRect;
            // The upper ends are exclusive. A clip from 10.5 to 20.5 gives 10 and 20, keeping
            // pixels 10 to 19: the centre of pixel 10 lies on the included edge, that of pixel 20
            // on the excluded one.
            int x0 = std::max(0, edge(r.xMin())), y0 = std::max(0, edge(r.yMin()));
            int x1 = std::min(frameWidth, edge(r.xMax())), y1 = std::min(frameHeight, edge(r.yMax()));
            if (x0 >= x1 || y0 >= y1) continue;
            // Edges are scaled and rounded rather than widths, so clips that meet in the frame
            // still meet in the viewport.
            int cx0 = vp.x + static_cast<int>(std::lround(x0 * sx)), cy0 = vp.y + static_cast<int>(std::lround(y0 * sy));
            int cx1 = vp.x + static_cast<int>(std::lround(x1 * sx)), cy1 = vp.y + static_cast<int>(std::lround(y1 * sy));
            // Shrinking can round both edges to one place: at half scale 3 and 4 both become 2.
            // The clip then keeps one pixel instead of none.
            clip = {cx0, cy0, std::max(1, cx1 - cx0), std::max(1, cy1 - cy0)};
        }
        SDL_RenderSetClipRect(renderer_, &clip);

        SDL_Texture* texture = nullptr;
        const bool textured = command.texture && command.texture->Width() > 0 && command.texture->Height() > 0;
        // Grey and holes go to the fallback whatever the texture, so no upload is spent on them.
        if (textured && !command.grey && command.holes.empty()) texture = TextureFor(command.texture, command.alphaTexture);
        // SDL's software renderer adds only textured triangles; plain white
        // makes a fill one.
        if (!textured && command.blend == BlendMode::Additive) texture = TextureFor(White(), false);
        if (!command.holes.empty() || command.grey || (textured && !texture) || (command.blend == BlendMode::Additive && !texture)) {
            // Slots number the fallback commands, not the whole list: ordinary commands coming or
            // going leave the kept pictures matched, while a new fallback shifts those after it,
            // and they are drawn again.
            DrawFallback(command, fallbacks++, frameWidth, frameHeight, vp);
            continue;
        }
        vertices_.resize(command.vertices.size() * sizeof(SDL_Vertex));
        auto* out = reinterpret_cast<SDL_Vertex*>(vertices_.data());
        for (std::size_t i = 0; i < command.vertices.size(); ++i) {
            const DrawVertex& v = command.vertices[i];
            out[i].position = {static_cast<float>(vp.x) + v.position.x * sx, static_cast<float>(vp.y) + v.position.y * sy};
            out[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
            out[i].tex_coord = {v.uv.x, v.uv.y};
        }
        // SDL takes the blend mode from the texture when there is one, else from the renderer. It
        // is set for each command, as a cached texture may serve commands that blend differently.
        if (texture) {
            SDL_SetTextureBlendMode(texture, BlendOf(command.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, BlendOf(command.blend));
        }
        // Indices naming no vertex are left out, as the rasteriser skips them.
        const auto count = command.vertices.size();
        const bool valid = std::all_of(command.indices.begin(), command.indices.end(), [count](std::uint32_t i) { return i < count; });
        if (valid) {
            // Indices left over after the last whole triangle are cut off: 8 become 6.
            SDL_RenderGeometry(renderer_, texture, out, static_cast<int>(count), reinterpret_cast<const int*>(command.indices.data()),
                               static_cast<int>(command.indices.size() / 3 * 3));
        }
    }
    // The clip belongs to the renderer and would otherwise limit whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Slots past this frame's count go at once: after five fallbacks, a frame with three destroys
    // slots 3 and 4.
    if (fallbacks < fallbacks_.size()) {
        for (std::size_t i = fallbacks; i < fallbacks_.size(); ++i) SDL_DestroyTexture(fallbacks_[i].texture);
        fallbacks_.resize(fallbacks);
    }
    DropUnused();
}

// Made on first use and then kept, so its address, the cache key, stays the same from frame to
// frame. Being one white texel, it reads white at any texture coordinate.
const TexturePtr& SdlDrawer::White() {
    if (!white_) white_ = std::make_shared<Texture>(1, 1, Color32{255, 255, 255, 255});
    return white_;
}

void SdlDrawer::DropUnused() {
    for (auto* cache : {&textures_, &coverage_}) {
        for (auto it = cache->begin(); it != cache->end();) {
            // A picture last used in frame 10 stays through frame 130 and goes in frame 131. If it
            // is drawn again later, TextureFor uploads it anew.
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
