#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

// The files of one font family. Only the regular face is required; a
// missing bold or italic face is synthesised from the one below it.
struct FontDescription {
    std::string regularPath;
    std::string boldPath;
    std::string italicPath;
    std::string boldItalicPath;
    int faceIndex = 0;                   // for collections (.ttc)
    std::vector<std::string> fallbacks;  // registered font names, tried in order
};

// Which face draws a character, and what must be synthesised.
struct ResolvedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    bool found = false;  // false: no font of the chain has it (drawn as the missing-glyph box)
};

// A named font family: its faces per style and the fonts that supply the
// characters it lacks (Chinese for a Latin font). Line metrics are the
// regular face's, whichever face draws a character, so a line's height
// does not change with the fallback.
class Font {
public:
    Font(std::string name, FT_LibraryRec_* library, const FontDescription& description, std::vector<const Font*> fallbacks);

    const std::string& Name() const { return name_; }
    const std::vector<const Font*>& Fallbacks() const { return fallbacks_; }

    // The face and glyph for a character in a style, falling back along
    // the chain; a style face lacking it yields to the regular face (with
    // synthesis) before the fallbacks.
    ResolvedGlyph Resolve(char32_t c, bool bold, bool italic) const;

    FontFace& Regular() const { return *faces_[0]; }
    // In units of the regular face.
    int UnitsPerEm() const { return Regular().UnitsPerEm(); }
    int Ascender() const { return Regular().Ascender(); }
    int LineHeight() const { return Regular().LineHeight(); }

private:
    ResolvedGlyph ResolveOwn(char32_t c, bool bold, bool italic) const;
    ResolvedGlyph ResolveChain(char32_t c, bool bold, bool italic, std::vector<const Font*>& seen) const;

    std::string name_;
    std::unique_ptr<FontFace> faces_[4];  // regular, bold, italic, bold italic
    std::vector<const Font*> fallbacks_;
    mutable std::unordered_map<std::uint32_t, ResolvedGlyph> cache_;
};

}  // namespace engine
