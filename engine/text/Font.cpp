/*
 * Maps a character and style to the face that draws it, and remembers the answer. Resolve tries
 * its cache first; on a miss ResolveChain walks this font and then its fallbacks depth first,
 * asking ResolveOwn of each for a face that has the glyph. A style the chosen face lacks is marked
 * for synthesis.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// The values serve both as bit flags and as indexes into faces_: bold italic is 1 | 2 = 3.
enum Style { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

}  // namespace

Font::Font(std::string name, FT_LibraryRec_* library, const FontDescription& d, std::vector<const Font*> fallbacks)
    : name_(std::move(name)), fallbacks_(std::move(fallbacks)) {
    if (d.regularPath.empty()) throw std::invalid_argument("Font " + name_ + " has no regular face");
    const std::string* paths[4] = {&d.regularPath, &d.boldPath, &d.italicPath, &d.boldItalicPath};
    // A style without a path keeps a null face, which ResolveOwn skips.
    for (int s = 0; s < 4; ++s) {
        if (!paths[s]->empty()) faces_[s] = std::make_unique<FontFace>(library, *paths[s], d.faceIndex);
    }
}

ResolvedGlyph Font::ResolveOwn(char32_t c, bool bold, bool italic) const {
    // The nearest face the family has, and what it lacks of the style.
    int want = (bold ? kBold : 0) | (italic ? kItalic : 0);
    int candidates[4];
    int n = 0;
    candidates[n++] = want;
    // Bold italic tries 3, 1, 2, 0, so a real bold is preferred to a real italic; plain bold tries
    // 1, 0.
    if (want == kBoldItalic) candidates[n++] = kBold, candidates[n++] = kItalic;
    if (want != kRegular) candidates[n++] = kRegular;
    for (int k = 0; k < n; ++k) {
        FontFace* face = faces_[candidates[k]].get();
        if (!face) continue;
        std::uint32_t glyph = face->GlyphIndex(c);
        if (glyph == 0) continue;
        ResolvedGlyph r;
        r.face = face;
        r.glyph = glyph;
        // Bold italic drawn by the bold face needs only the slant synthesised.
        r.syntheticBold = bold && !(candidates[k] & kBold);
        r.syntheticItalic = italic && !(candidates[k] & kItalic);
        r.found = true;
        return r;
    }
    return {};
}

ResolvedGlyph Font::ResolveChain(char32_t c, bool bold, bool italic, std::vector<const Font*>& seen) const {
    // The list is shared by the whole walk, so a font reachable by several paths is asked once.
    if (std::find(seen.begin(), seen.end(), this) != seen.end()) return {};
    seen.push_back(this);
    ResolvedGlyph r = ResolveOwn(c, bold, italic);
    if (r.found) return r;
    for (const Font* f : fallbacks_) {
        r = f->ResolveChain(c, bold, italic, seen);
        if (r.found) return r;
    }
    return {};
}

ResolvedGlyph Font::Resolve(char32_t c, bool bold, bool italic) const {
    // The two low bits hold the style: 'A' (65) in bold gives 65 * 4 + 1 = 261.
    std::uint32_t key = (static_cast<std::uint32_t>(c) << 2) | (bold ? 1u : 0u) | (italic ? 2u : 0u);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    std::vector<const Font*> seen;
    ResolvedGlyph r = ResolveChain(c, bold, italic, seen);
    // A failed search is cached as well, with found left false, so the chain is not walked again
    // for it.
    if (!r.found) {
        r.face = &Regular();
        r.glyph = 0;
        r.syntheticBold = bold;
        r.syntheticItalic = italic;
    }
    cache_.emplace(key, r);
    return r;
}

}  // namespace engine
