/*
 * Converts between key names as scripts write them and key codes, using one table for the named
 * keys and arithmetic for the letters.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// The size must match the number of entries: a spare one would have an empty name, which an empty
// text would match.
constexpr std::array<std::pair<KeyCode, std::string_view>, 13> kNamed{{
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Enter"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
}};

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // Something must follow the prefix, so a bare "Ctrl+" is left as it is and then matches no
    // key.
    if (text.size() <= prefix.size() || !Utf8::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

std::optional<KeySample> ParseKeySample(std::string_view text) {
    KeySample sample;
    // Takes the modifiers in either order, each at most once. "Shift+Ctrl+A" needs two passes; in
    // "Ctrl+Ctrl+A" the second prefix stays and the parse fails.
    for (bool more = true; more;) {
        more = false;
        if (!sample.ctrl && TakePrefix(text, "Ctrl+")) sample.ctrl = more = true;
        if (!sample.shift && TakePrefix(text, "Shift+")) sample.shift = more = true;
    }
    for (const auto& [key, name] : kNamed) {
        if (Utf8::EqualsIgnoreCase(text, name)) {
            sample.key = key;
            return sample;
        }
    }
    if (text.size() == 1) {
        const char c = Utf8::ToUpper(text)[0];
        if (c >= 'A' && c <= 'Z') {
            // Relies on the codes A to Z being consecutive: "c" becomes 'C', two past 'A', so the
            // code is A + 2.
            sample.key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
            return sample;
        }
    }
    return std::nullopt;
}

std::string KeyName(KeyCode key) {
    for (const auto& [k, name] : kNamed) {
        if (k == key) return std::string(name);
    }
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(KeyCode::A))));
    return "None";
}

}  // namespace engine
