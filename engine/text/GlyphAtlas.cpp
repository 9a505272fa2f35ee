/*
 * Caches rasterised glyphs and packs their coverage into texture pages. Get answers from its map,
 * or has the face rasterise the glyph and Place copy it into the last page. Place fills shelves
 * from left to right and top to bottom, and opens a page when the glyph does not fit. At the page
 * limit it empties the whole atlas, map included, before going on.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kPadding = 1;            // clear texels around a glyph, so bilinear sampling does not bleed
constexpr int kLargestGlyph = 4096;    // beyond this a glyph is not drawn

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.face);
    // Folds each field into the running hash, so two sizes of one glyph tend to land in different
    // buckets.
    auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(k.glyph);
    mix(static_cast<std::uint32_t>(k.size64));
    mix(k.flags);
    return h;
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(std::max(64, pageSize)), maxPages_(std::max(1, maxPages)) {}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

AtlasGlyph GlyphAtlas::Get(FontFace& face, std::uint32_t glyph, float pixelSize, bool syntheticBold, bool syntheticItalic) {
    // Sizes are rounded to 1/64 pixel: 16.004 gives 1024, the same key as 16.
    Key key{&face, glyph, static_cast<std::int32_t>(std::lround(pixelSize * 64.0f)),
            static_cast<std::uint8_t>((syntheticBold ? 1 : 0) | (syntheticItalic ? 2 : 0))};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph placed;
    // The empty result is cached below, so the warning is not repeated for this key until the
    // atlas is cleared.
    if (pixelSize > kLargestGlyph) {
        Debug::LogWarning("Text of " + std::to_string(static_cast<long>(pixelSize)) + " pixels is too large to draw");
    } else {
        // Uses the rounded size, so the bitmap does not depend on which of the sizes sharing the
        // key came first.
        placed = Place(face.Rasterize(glyph, key.size64 / 64.0f, syntheticBold, syntheticItalic));
    }
    // Inserted only after Place, which may clear the map; an entry made earlier would be lost.
    glyphs_.emplace(key, placed);
    return placed;
}

AtlasGlyph GlyphAtlas::Place(const GlyphBitmap& bitmap) {
    AtlasGlyph g;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (bitmap.width == 0 || bitmap.height == 0) return g;
    if (bitmap.width > kLargestGlyph || bitmap.height > kLargestGlyph) {
        Debug::LogWarning("Glyph of " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                          " pixels is too large to draw");
        return g;
    }
    // A 10x12 glyph takes up 12x14 texels.
    int w = bitmap.width + 2 * kPadding;
    int h = bitmap.height + 2 * kPadding;

    auto newPage = [&](int width, int height) {
        if (static_cast<int>(pages_.size()) >= maxPages_) Clear();
        // White and fully transparent, so placing a glyph has to write alpha only.
        auto page = std::make_shared<Texture>(width, height, Color32{255, 255, 255, 0});
        page->SetName("GlyphAtlas" + std::to_string(pages_.size()));
        pages_.push_back(page);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    };

    int x0 = 0, y0 = 0;
    if (w > pageSize_ || h > pageSize_) {
        // A glyph larger than a page gets a page of its own, closed to others.
        newPage(w, h);
        // Any further glyph now fails the height test below and opens a new page.
        shelfY_ = pageSize_;
    } else {
        // On a 64-texel page, 30-wide cells start at 0 and 30; the third would end at 90, so it
        // begins a new shelf under the tallest cell of this one.
        if (!pages_.empty() && shelfX_ + w > pageSize_) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (pages_.empty() || shelfY_ + h > pageSize_) newPage(pageSize_, pageSize_);
        x0 = shelfX_;
        y0 = shelfY_;
        shelfX_ += w;
        shelfHeight_ = std::max(shelfHeight_, h);
    }

    Texture& page = *pages_.back();
    auto& pixels = page.MutablePixels();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // The row stride is the page's own width, which differs from pageSize_ for an
            // oversized glyph.
            std::size_t dst = static_cast<std::size_t>(y0 + kPadding + y) * page.Width() + (x0 + kPadding + x);
            pixels[dst].a = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
        }
    }

    g.texture = pages_.back();
    g.width = bitmap.width;
    g.height = bitmap.height;
    float pw = static_cast<float>(page.Width()), ph = static_cast<float>(page.Height());
    // The padding stays outside the rectangle: a 10-wide glyph at x0 = 0 on a 1024 page spans
    // 1/1024 to 11/1024.
    g.uvMin = {(x0 + kPadding) / pw, (y0 + kPadding) / ph};
    g.uvMax = {(x0 + kPadding + bitmap.width) / pw, (y0 + kPadding + bitmap.height) / ph};
    return g;
}

}  // namespace engine
