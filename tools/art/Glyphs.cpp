/*
 * Renders text and icon glyphs with SDL_ttf and turns each into a white texture whose alpha is the
 * glyph's coverage. Icon and Text take a font from a cache keyed by path and pixel size, render
 * with it and hand the surface to Crop, which frees it. Fonts stay open until the destructor runs.
 */
#include "tools/art/Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace art {
namespace {

// The ink of a rendered surface as a white coverage picture, cropped.
engine::Texture Crop(SDL_Surface* rendered, const std::string& what) {
    // Icon and Text pass their render result straight in, so a failed render is caught here, while
    // the library's error text is still current.
    if (!rendered) throw std::runtime_error("cannot render " + what + ": " + TTF_GetError());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) throw std::runtime_error("cannot convert " + what);
    // The box starts inside out. Any inked pixel sets x1 to 0 or more, so a negative x1 after the
    // scan means no ink.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    // RGBA32 keeps alpha as the fourth byte on any byte order. Rows step by pitch, since they may
    // be padded.
    auto alpha = [s](int x, int y) { return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]; };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alpha(x, y) == 0) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        SDL_FreeSurface(s);
        throw std::runtime_error(what + " has no ink");
    }
    engine::Texture t(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) t.SetPixel(x - x0, y - y0, {255, 255, 255, alpha(x, y)});
    }
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

const char* Glyphs::IconFontPath() { return "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"; }
const char* Glyphs::TextFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

Glyphs::Glyphs() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

Glyphs::~Glyphs() {
    // Fonts must be closed while the library is still up, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* Glyphs::Font(const char* path, int pixels) {
    // A first request inserts a null entry. If opening fails it stays null, and the next call
    // tries again.
    auto& font = fonts_[{path, pixels}];
    if (!font) {
        // 72 dpi: points are pixels.
        font = TTF_OpenFontDPI(path, pixels, 72, 72);
        if (!font) throw std::runtime_error(std::string("cannot open ") + path + ": " + TTF_GetError());
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
    return font;
}

engine::Texture Glyphs::Icon(char32_t codepoint, int pixels) {
    const SDL_Color white{255, 255, 255, 255};
    return Crop(TTF_RenderGlyph32_Blended(Font(IconFontPath(), pixels), static_cast<Uint32>(codepoint), white),
                "icon glyph " + std::to_string(static_cast<unsigned>(codepoint)));
}

engine::Texture Glyphs::Text(const std::string& text, int pixels) {
    const SDL_Color white{255, 255, 255, 255};
    return Crop(TTF_RenderUTF8_Blended(Font(TextFontPath(), pixels), text.c_str(), white), "text \"" + text + "\"");
}

}  // namespace art
