/*
 * Owns the FreeType library and the fonts registered by name, and has a default font from the
 * start. The constructor adds the built-in fonts through the same Register that other callers use.
 * Register turns fallback names into pointers at once, so a font can refer only to fonts added
 * before it and the chains cannot form a loop.
 */
#include "engine/text/FontRegistry.h"

#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

// The Debian packages fonts-dejavu-core and fonts-wqy-microhei.
constexpr const char* kDejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

FontRegistry& FontRegistry::Instance() {
    // Built on the first call; if the constructor throws, the next call tries again.
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() {
    if (FT_Error err = FT_Init_FreeType(&library_)) {
        throw std::runtime_error("Cannot start FreeType (error " + std::to_string(err) + ")");
    }
    // Registered first because the default font names it as a fallback.
    FontDescription wqy;
    wqy.regularPath = kWenQuanYi;
    Register(std::string(kWenQuanYiMicroHei), wqy);
    FontDescription dejavu;
    dejavu.regularPath = kDejaVuRegular;
    dejavu.boldPath = kDejaVuBold;
    dejavu.fallbacks = {std::string(kWenQuanYiMicroHei)};
    default_ = &Register(std::string(kDejaVuSans), dejavu);
}

FontRegistry::~FontRegistry() {
    // Closing a face needs a live library, and members are destroyed only after this body has run,
    // so the map is emptied by hand.
    fonts_.clear();
    FT_Done_FreeType(library_);
}

const Font& FontRegistry::Register(const std::string& name, const FontDescription& description) {
    if (fonts_.count(name)) throw std::invalid_argument("Font already registered: " + name);
    std::vector<const Font*> fallbacks;
    // Fallbacks are resolved before anything is inserted, so a throw leaves the registry as it
    // was.
    for (const auto& f : description.fallbacks) {
        const Font* fallback = Find(f);
        if (!fallback) throw std::invalid_argument("Unknown fallback font: " + f);
        fallbacks.push_back(fallback);
    }
    auto font = std::make_unique<Font>(name, library_, description, std::move(fallbacks));
    // The font lives on the heap, so this reference stays valid when the pointer moves into the
    // map.
    const Font& ref = *font;
    fonts_.emplace(name, std::move(font));
    return ref;
}

const Font* FontRegistry::Find(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

const Font& FontRegistry::Get(std::string_view name) const {
    const Font* f = Find(name);
    if (!f) throw std::out_of_range("Unknown font: " + std::string(name));
    return *f;
}

}  // namespace engine
