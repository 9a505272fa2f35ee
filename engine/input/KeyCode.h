#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The keys the game and its tools read: the editing and moving keys, and
// the letters for shortcuts (Ctrl+C, Ctrl+V). Typed characters do not come
// as keys but as text (Input::PushText), so any layout and input method
// types what it shows.
enum class KeyCode {
    None,
    Backspace,
    Delete,
    Tab,
    Return,
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    PageUp,
    PageDown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// One key press (an auto-repeat is another press), with the modifiers held.
struct KeySample {
    KeyCode key = KeyCode::None;
    bool ctrl = false;
    bool shift = false;
    constexpr bool operator==(const KeySample&) const = default;
};

// "Backspace", "Delete", "Tab", "Enter", "Escape", "Left", "Right", "Up",
// "Down", "Home", "End", "PageUp", "PageDown" and the letters "A" to "Z",
// any case, each after optional "Ctrl+" and "Shift+"; none for another text.
std::optional<KeySample> ParseKeySample(std::string_view text);
std::string KeyName(KeyCode key);

}  // namespace engine
