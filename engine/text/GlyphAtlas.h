#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"

namespace engine {

// Where a rasterised glyph lives: its page, its uv rectangle (v down, as
// the draw list's) and its placement from the pen (y up). An empty glyph
// (a space) has no texture.
struct AtlasGlyph {
    TexturePtr texture;
    Vector2 uvMin;
    Vector2 uvMax;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// Glyph coverage packed into textures: white texels whose alpha is the
// coverage, drawn with DrawCommand::alphaTexture so the vertex colour gives
// the rgb. Glyphs are keyed by face, glyph, pixel size (to 1/64) and
// synthesis, rasterised once. Pages are never rewritten: when the atlas is
// full it starts afresh, and meshes made earlier keep their old pages alive
// through their texture pointers until they are generated again.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

    AtlasGlyph Get(FontFace& face, std::uint32_t glyph, float pixelSize, bool syntheticBold, bool syntheticItalic);

    const std::vector<TexturePtr>& Pages() const { return pages_; }
    int PageSize() const { return pageSize_; }
    // Forgets every glyph; the next ones go into new pages.
    void Clear();

private:
    struct Key {
        const FontFace* face;
        std::uint32_t glyph;
        std::int32_t size64;
        std::uint8_t flags;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    AtlasGlyph Place(const GlyphBitmap& bitmap);

    int pageSize_;
    int maxPages_;
    std::vector<TexturePtr> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // packing on the last page
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};

}  // namespace engine
