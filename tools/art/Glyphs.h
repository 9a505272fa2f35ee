#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace art {

// Text and icon glyphs rendered through SDL2_ttf as coverage (alpha) maps
// cropped to their ink, so they can be centred by what shows.
class Glyphs {
public:
    Glyphs();
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // One character of the icon font, `pixels` high in em.
    engine::Texture Icon(char32_t codepoint, int pixels);
    // A line of UTF-8 text in the bold text face.
    engine::Texture Text(const std::string& text, int pixels);

    static const char* IconFontPath();
    static const char* TextFontPath();

private:
    TTF_Font* Font(const char* path, int pixels);
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace art
