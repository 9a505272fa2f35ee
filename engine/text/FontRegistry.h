#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// The fonts by name and the glyph atlas they share. Built in:
// "DejaVuSans" (regular and bold, the default) falling back to
// "WenQuanYiMicroHei" for the characters it lacks (Chinese). Fonts live
// until the process ends, so a `const Font*` never dangles. Main thread only.
class FontRegistry {
public:
    static constexpr std::string_view kDejaVuSans = "DejaVuSans";
    static constexpr std::string_view kWenQuanYiMicroHei = "WenQuanYiMicroHei";

    static FontRegistry& Instance();

    // Adds a font; its fallbacks must be registered already. Throws on a
    // name taken or an unknown fallback. Files are opened on first use.
    const Font& Register(const std::string& name, const FontDescription& description);
    // None when no font has that name.
    const Font* Find(std::string_view name) const;
    // Throws std::out_of_range("Unknown font: NAME").
    const Font& Get(std::string_view name) const;
    const Font& Default() const { return *default_; }
    void SetDefault(std::string_view name) { default_ = &Get(name); }

    GlyphAtlas& Atlas() { return atlas_; }

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    ~FontRegistry();

private:
    FontRegistry();

    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;  // destroyed before the library
    const Font* default_ = nullptr;
    GlyphAtlas atlas_;
};

}  // namespace engine
