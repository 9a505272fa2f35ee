#include "debugbox/DebugGui.h"

namespace Pryglass::Box {
namespace {

IDebugGui* gBackend = nullptr;

}  // namespace

IDebugGui* DebugGui::Backend() { return gBackend; }

IDebugGui* DebugGui::SetBackend(IDebugGui* backend) {
    auto* before = gBackend;
    gBackend = backend;
    return before;
}

void DebugGui::Label(const std::string& text, const GuiOptions& options) {
    if (gBackend) gBackend->Label(text, options);
}

void DebugGui::Box(const std::string& text, const GuiOptions& options) {
    if (gBackend) gBackend->Box(text, options);
}

bool DebugGui::Button(const std::string& text, const GuiOptions& options) {
    return gBackend && gBackend->Button(text, options);
}

bool DebugGui::Toggle(bool value, const std::string& text, const GuiOptions& options) {
    return gBackend ? gBackend->Toggle(value, text, options) : value;
}

void DebugGui::Space(float pixels) {
    if (gBackend) gBackend->Space(pixels);
}

void DebugGui::BeginHorizontal() {
    if (gBackend) gBackend->BeginHorizontal();
}

void DebugGui::EndHorizontal() {
    if (gBackend) gBackend->EndHorizontal();
}

void DebugGui::BeginVertical(const std::string& style) {
    if (gBackend) gBackend->BeginVertical(style);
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

}  // namespace Pryglass::Box
