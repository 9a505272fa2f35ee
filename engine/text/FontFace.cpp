/*
 * Reads glyph indexes, metrics and bitmaps from one font file through FreeType. The other methods
 * reach the file through Face(), which opens it once, so a failure to open is thrown from
 * whichever of them needs it first. Lookups of indexes, advances and kerning are cached here,
 * while Rasterize renders anew on every call. Advance and Rasterize both load into the face's
 * single glyph slot, so each load replaces the glyph before it.
 */
#include "engine/text/FontFace.h"

#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace engine {

namespace {

std::runtime_error FreeTypeError(const std::string& what, const std::string& path, FT_Error err) {
    return std::runtime_error(what + " " + path + " (FreeType error " + std::to_string(err) + ")");
}

}  // namespace

FontFace::FontFace(FT_LibraryRec_* library, std::string path, int faceIndex)
    : library_(library), path_(std::move(path)), faceIndex_(faceIndex) {}

FontFace::~FontFace() {
    // Null when no metric or glyph was ever asked for; the library must still be alive here.
    if (face_) FT_Done_Face(face_);
}

FT_FaceRec_* FontFace::Face() {
    if (face_) return face_;
    FT_Face face = nullptr;
    // A failure leaves face_ null, so the next call tries the file again.
    if (FT_Error err = FT_New_Face(library_, path_.c_str(), faceIndex_, &face)) {
        throw FreeTypeError("Cannot open font", path_, err);
    }
    // A face with bitmaps only has no outlines to scale. It is closed here because face_ does not
    // hold it yet and the destructor would miss it.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        throw std::runtime_error("Font is not scalable: " + path_);
    }
    face_ = face;
    hasKerning_ = FT_HAS_KERNING(face);
    return face_;
}

std::string FontFace::FamilyName() {
    const char* name = Face()->family_name;
    // FreeType leaves the name null when the file gives none.
    return name ? name : "";
}

int FontFace::UnitsPerEm() { return Face()->units_per_EM; }
int FontFace::Ascender() { return Face()->ascender; }
int FontFace::Descender() { return Face()->descender; }
int FontFace::LineHeight() { return Face()->height; }

std::uint32_t FontFace::GlyphIndex(char32_t c) {
    auto it = glyphIndexes_.find(c);
    if (it != glyphIndexes_.end()) return it->second;
    std::uint32_t index = FT_Get_Char_Index(Face(), c);
    // Index 0 is stored too, so a character the face lacks is looked up only once.
    glyphIndexes_.emplace(c, index);
    return index;
}

int FontFace::Advance(std::uint32_t glyph) {
    auto it = advances_.find(glyph);
    if (it != advances_.end()) return it->second;
    FT_Face face = Face();
    int advance = 0;
    // Without scaling, the advance comes back in font units; a glyph that fails to load is
    // remembered with advance 0.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        advance = static_cast<int>(face->glyph->advance.x);
    }
    advances_.emplace(glyph, advance);
    return advance;
}

int FontFace::Kerning(std::uint32_t left, std::uint32_t right) {
    // Called for its side effect: hasKerning_ is only meaningful once the face is open.
    Face();
    if (!hasKerning_) return 0;
    // The left glyph fills the high half, so the pairs (3, 5) and (5, 3) get different keys.
    std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &k) != 0) k.x = 0;
    int value = static_cast<int>(k.x);
    kerning_.emplace(key, value);
    return value;
}

GlyphBitmap FontFace::Rasterize(std::uint32_t glyph, float pixelSize, bool syntheticBold, bool syntheticItalic) {
    FT_Face face = Face();
    GlyphBitmap out;
    // FreeType takes sizes in 1/64 units: 12.5 pixels become 800. At 72 dpi a point equals a
    // pixel, and the minimum of 1 keeps zero from reaching it.
    long size64 = std::max(1L, std::lround(pixelSize * 64.0f));
    if (size64 != sizeSet_) {
        if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) {
            // No valid size equals -1, so the next call sets the size again instead of relying on
            // a failed one.
            sizeSet_ = -1;
            return out;
        }
        sizeSet_ = size64;
    }
    // Unhinted outlines keep the shapes true to the unscaled metrics the
    // layout uses.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return out;
    FT_GlyphSlot slot = face->glyph;
    // Slant and widening work on outlines only; a glyph in another format is rendered as it is.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (syntheticItalic) {
            // In 16.16 fixed point, 0x366A is about 0.2126, so a point 10 pixels above the
            // baseline moves about 2.1 pixels right.
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (syntheticBold) {
            // At 48 pixels the extra is 2 pixels, or 128 in 1/64 units; the zero vertical strength
            // keeps the glyph's height.
            FT_Pos strength = std::lround(SyntheticBoldExtra(pixelSize) * 64.0f);
            FT_Outline_EmboldenXY(&slot->outline, strength, 0);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return out;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    // With 17 grey levels the highest value is 16, so a sample of 8 becomes 8 * 255 / 16 = 127;
    // the usual 256 levels are copied unchanged.
    int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* row = bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch
                                                 : bm.buffer + static_cast<std::ptrdiff_t>(out.height - 1 - y) * -bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                static_cast<std::uint8_t>(levels == 255 ? row[x] : row[x] * 255 / levels);
        }
    }
    return out;
}

}  // namespace engine
