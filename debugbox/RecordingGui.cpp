#include "debugbox/RecordingGui.h"

#include "debugbox/IDebugPanel.h"

namespace Pryglass::Box {

void RecordingGui::Draw(IDebugPanel& panel) {
    controls_.clear();
    depth_ = 0;
    auto* before = DebugGui::SetBackend(this);
    try {
        panel.OnDraw();
    } catch (...) {
        DebugGui::SetBackend(before);
        pressed_.reset();
        throw;
    }
    DebugGui::SetBackend(before);
    pressed_.reset();  // a press lasts one pass
}

std::optional<std::size_t> RecordingGui::Find(Kind kind, const std::string& text, int nth) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].kind == kind && controls_[i].text == text && nth-- == 0) return i;
    }
    return std::nullopt;
}

std::vector<std::string> RecordingGui::Texts(Kind kind) const {
    std::vector<std::string> texts;
    for (const auto& c : controls_) {
        if (c.kind == kind) texts.push_back(c.text);
    }
    return texts;
}

void RecordingGui::Press(std::size_t index) {
    if (index >= controls_.size()) return;
    pressed_ = controls_[index];
    pressedIndex_ = index;
}

bool RecordingGui::Click(IDebugPanel& panel, Kind kind, const std::string& text, int nth) {
    const auto index = Find(kind, text, nth);
    if (!index) return false;
    Press(*index);
    Draw(panel);
    return true;
}

bool RecordingGui::Add(Kind kind, std::string text, const GuiOptions& options, bool value) {
    if (kind == Kind::EndHorizontal || kind == Kind::EndVertical || kind == Kind::EndScrollView) --depth_;
    const bool hit = pressed_ && pressedIndex_ == controls_.size() && pressed_->kind == kind && pressed_->text == text;
    controls_.push_back({kind, std::move(text), options, value, depth_});
    if (kind == Kind::BeginHorizontal || kind == Kind::BeginVertical || kind == Kind::BeginScrollView) ++depth_;
    return hit;
}

void RecordingGui::Label(const std::string& text, const GuiOptions& options) { Add(Kind::Label, text, options); }
void RecordingGui::Box(const std::string& text, const GuiOptions& options) { Add(Kind::Box, text, options); }
bool RecordingGui::Button(const std::string& text, const GuiOptions& options) {
    return Add(Kind::Button, text, options);
}
bool RecordingGui::Toggle(bool value, const std::string& text, const GuiOptions& options) {
    return Add(Kind::Toggle, text, options, value) ? !value : value;
}
void RecordingGui::Space(float pixels) {
    GuiOptions options;
    options.width = pixels;
    Add(Kind::Space, {}, options);
}
void RecordingGui::BeginHorizontal() { Add(Kind::BeginHorizontal, {}); }
void RecordingGui::EndHorizontal() { Add(Kind::EndHorizontal, {}); }
void RecordingGui::BeginVertical(const std::string& style) { Add(Kind::BeginVertical, style); }
void RecordingGui::EndVertical() { Add(Kind::EndVertical, {}); }
engine::Vector2 RecordingGui::BeginScrollView(engine::Vector2 position, const GuiOptions& options) {
    Add(Kind::BeginScrollView, {}, options);
    return position;
}
void RecordingGui::EndScrollView() { Add(Kind::EndScrollView, {}); }

}  // namespace Pryglass::Box
