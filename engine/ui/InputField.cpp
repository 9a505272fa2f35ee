#include "engine/ui/InputField.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Byte length of the first `count` UTF-8 characters of `s`.
std::size_t Utf8Prefix(const std::string& s, int count) {
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      IPointerClickHandler(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      shouldHideMobileInput_(other.shouldHideMobileInput_) {}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Apply(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit_ > 0) text.resize(Utf8Prefix(text, characterLimit_));
    bool changed = text != text_;
    text_ = std::move(text);
    UpdateLabel();
    if (changed && notify) OnValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Instance().SetSelectedGameObject(GetGameObject());
    if (!focused_) {
        focused_ = true;
        OnFocusChanged.Invoke(true);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    OnEndEdit.Invoke(text_);
    OnFocusChanged.Invoke(false);
}

void InputField::AppendText(std::string_view utf8) {
    if (!focused_) return;
    SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    SetText(text_.substr(0, i));
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    Selectable::OnDeselect(data);
    DeactivateInputField();
}

void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
    if (EventSystem::Instance().CurrentSelectedGameObject() == GetGameObject()) {
        EventSystem::Instance().SetSelectedGameObject(nullptr);
    }
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent_ = map.Remap(textComponent_.Get());
    placeholder_ = map.Remap(placeholder_.Get());
}

}  // namespace engine
