/*
 * Forwards each drawing call to whichever back end is currently set and answers neutrally when
 * there is none. Those answers let a caller assign the result straight back to its state: values
 * return unchanged, buttons and keys read as not pressed. The back end is one global pointer with
 * no lock around it, swapped through SetBackend. Three text helpers split a control's label from
 * its name and shorten long text, and the clipboard call needs no back end.
 */
#include "debugbox/DebugGui.h"

#include "engine/input/Clipboard.h"

namespace Pryglass::Box {
namespace {

// Not owned: nothing here deletes it, so whoever sets a back end must take it out again before it
// dies.
IDebugGui* gBackend = nullptr;

}  // namespace

// "Delete##row3" shows "Delete" and is named "row3", so several rows can show the same text under
// different names. "##row3" shows nothing but still has a name.
std::string ShownText(const std::string& text) {
    const auto hashes = text.find("##");
    return hashes == std::string::npos ? text : text.substr(0, hashes);
}

std::string ControlName(const std::string& text) {
    const auto hashes = text.find("##");
    return hashes == std::string::npos ? text : text.substr(hashes + 2);
}

std::string Ellipsize(const std::string& text, int limit) {
    // A string never has more characters than bytes, so one that fits by bytes needs no counting.
    if (limit <= 0 || text.size() <= static_cast<std::size_t>(limit)) return text;
    // Count code points, cutting only between them.
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts in front of the first character past the limit. "héllo" with limit 3 is 6 bytes;
        // the fourth character starts at byte 4, giving "hél…". Text with many bytes but few
        // enough characters leaves the loop and is returned whole.
        if (seen++ == limit) return text.substr(0, i) + "…";
    }
    return text;
}

IDebugGui* DebugGui::Backend() { return gBackend; }

// Returning the previous pointer lets passes nest: keep the result and set it again when the inner
// pass ends.
IDebugGui* DebugGui::SetBackend(IDebugGui* backend) {
    auto* before = gBackend;
    gBackend = backend;
    return before;
}

engine::Rect DebugGui::BeginWindow(const GuiWindow& window) {
    return gBackend ? gBackend->BeginWindow(window) : window.rect;
}

void DebugGui::EndWindow() {
    if (gBackend) gBackend->EndWindow();
}

void DebugGui::FocusWindow(int id) {
    if (gBackend) gBackend->FocusWindow(id);
}

void DebugGui::BringWindowToFront(int id) {
    if (gBackend) gBackend->BringWindowToFront(id);
}

void DebugGui::Label(const std::string& text, const GuiOptions& options) {
    if (gBackend) gBackend->Label(text, options);
}

void DebugGui::Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options) {
    if (gBackend) gBackend->Label(rect, text, options);
}

void DebugGui::Box(const std::string& text, const GuiOptions& options) {
    if (gBackend) gBackend->Box(text, options);
}

bool DebugGui::Button(const std::string& text, const GuiOptions& options) {
    return gBackend && gBackend->Button(text, options);
}

bool DebugGui::Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options) {
    return gBackend && gBackend->Button(rect, text, options);
}

bool DebugGui::Toggle(bool value, const std::string& text, const GuiOptions& options) {
    // Without a back end the toggle keeps its value, so `x = Toggle(x, ...)` does not reset x.
    return gBackend ? gBackend->Toggle(value, text, options) : value;
}

int DebugGui::SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                            const GuiOptions& options) {
    return gBackend ? gBackend->SelectionGrid(selected, texts, columns, options) : selected;
}

std::string DebugGui::TextField(const std::string& text, const GuiOptions& options) {
    return gBackend ? gBackend->TextField(text, options) : text;
}

void DebugGui::Space(float pixels) {
    if (gBackend) gBackend->Space(pixels);
}

void DebugGui::FlexibleSpace() {
    if (gBackend) gBackend->FlexibleSpace();
}

void DebugGui::BeginHorizontal(const GuiOptions& options) {
    if (gBackend) gBackend->BeginHorizontal(options);
}

void DebugGui::EndHorizontal() {
    if (gBackend) gBackend->EndHorizontal();
}

// Shorthand for a column with nothing but a style; it goes through the overload below, so both
// reach the back end the same way.
void DebugGui::BeginVertical(const std::string& style) {
    GuiOptions options;
    options.style = style;
    BeginVertical(options);
}

void DebugGui::BeginVertical(const GuiOptions& options) {
    if (gBackend) gBackend->BeginVertical(options);
}

void DebugGui::EndVertical() {
    if (gBackend) gBackend->EndVertical();
}

engine::Vector2 DebugGui::BeginScrollView(engine::Vector2 position, const GuiOptions& options) {
    return gBackend ? gBackend->BeginScrollView(position, options) : position;
}

void DebugGui::EndScrollView() {
    if (gBackend) gBackend->EndScrollView();
}

engine::Rect DebugGui::GetRect(float width, float height, const GuiOptions& options) {
    // Without a layout there is no place to report, so the requested size comes back at the
    // origin.
    return gBackend ? gBackend->GetRect(width, height, options) : engine::Rect{0, 0, width, height};
}

std::optional<engine::Rect> DebugGui::VisibleRect() {
    return gBackend ? gBackend->VisibleRect() : std::nullopt;
}

bool DebugGui::PressedIn(const engine::Rect& rect) { return gBackend && gBackend->PressedIn(rect); }

bool DebugGui::KeyPressed(engine::KeyCode key) { return gBackend && gBackend->KeyPressed(key); }

// Read this before running a page and pass it to CloseScopes afterwards: with 2 scopes open before
// and 5 after a throw, CloseScopes(2) closes the three left behind.
std::size_t DebugGui::OpenScopes() { return gBackend ? gBackend->OpenScopes() : 0; }

void DebugGui::CloseScopes(std::size_t depth) {
    if (gBackend) gBackend->CloseScopes(depth);
}

void DebugGui::SetClipboard(const std::string& text) { engine::Clipboard::SetText(text); }

}  // namespace Pryglass::Box
