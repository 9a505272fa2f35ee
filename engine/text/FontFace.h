#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// Coverage of one rasterised glyph: row 0 is the top row; `left` and `top`
// place the bitmap's top-left corner from the pen on the baseline (y up).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// One face of a font file over FreeType, opened on first use so that a
// missing file is reported where it is needed. Metrics are in font units
// (unscaled, unhinted), so layout at any size is a multiplication and gives
// the same numbers on every machine. Main thread only, as the UI.
class FontFace {
public:
    FontFace(FT_LibraryRec_* library, std::string path, int faceIndex);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }
    std::string FamilyName();

    int UnitsPerEm();
    int Ascender();    // above the baseline, positive
    int Descender();   // below the baseline, negative
    int LineHeight();  // baseline to baseline

    // 0 when the face has no glyph for the character.
    std::uint32_t GlyphIndex(char32_t c);
    int Advance(std::uint32_t glyph);
    int Kerning(std::uint32_t left, std::uint32_t right);

    // Renders the glyph at a pixel size (em height in pixels). Synthetic
    // bold widens the outline by SyntheticBoldExtra(pixelSize); synthetic
    // italic slants it. Empty when FreeType cannot render it at that size.
    GlyphBitmap Rasterize(std::uint32_t glyph, float pixelSize, bool syntheticBold, bool syntheticItalic);
    static float SyntheticBoldExtra(float pixelSize) { return pixelSize / 24.0f; }

private:
    FT_FaceRec_* Face();

    FT_LibraryRec_* library_;
    std::string path_;
    int faceIndex_;
    FT_FaceRec_* face_ = nullptr;
    bool hasKerning_ = false;
    long sizeSet_ = -1;  // 26.6 pixel size last given to FreeType
    std::unordered_map<char32_t, std::uint32_t> glyphIndexes_;
    std::unordered_map<std::uint32_t, int> advances_;
    std::unordered_map<std::uint64_t, int> kerning_;
};

}  // namespace engine
