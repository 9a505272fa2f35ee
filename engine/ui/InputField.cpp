#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/input/Clipboard.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `count` UTF-8 characters of `s`.
std::size_t Utf8Prefix(std::string_view s, int count) {
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return i;
}

int CharacterCount(std::string_view s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// What a one-line field may hold of typed or pasted text: line breaks and
// tabs become blanks (a Windows line break one blank), other controls and
// undecodable bytes are dropped.
std::string Printable(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(text, pos);
        if (c == '\r' && pos < text.size() && text[pos] == '\n') continue;
        if (c == '\n' || c == '\r' || c == '\t') {
            out += ' ';
        } else if (c == Utf8::ReplacementCharacter && text.substr(start, pos - start) != "\xEF\xBF\xBD") {
            continue;
        } else if (c >= 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F)) {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      IPointerClickHandler(other),
      IKeyboardHandler(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      caret_(other.caret_),
      caretByte_(other.caretByte_),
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

// A text set from outside puts the caret at its end.
void InputField::Apply(std::string text, bool notify) {
    if (characterLimit_ > 0) text.resize(Utf8Prefix(text, characterLimit_));
    bool changed = text != text_;
    text_ = std::move(text);
    caretByte_ = text_.size();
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
        caretByte_ = text_.size();
        Input::SetTextInputActive(true);
        PlaceCaret();
        OnFocusChanged.Invoke(true);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    if (GameObject* caret = caret_.Get()) caret->SetActive(false);
    OnEndEdit.Invoke(text_);
    OnFocusChanged.Invoke(false);
}

// Through the event system when it holds this field, so the deselect
// handlers hear of it as they do of a press elsewhere.
void InputField::EndEdit() {
    auto& events = EventSystem::Instance();
    if (events.CurrentSelectedGameObject() == GetGameObject()) {
        events.SetSelectedGameObject(nullptr);
    } else {
        DeactivateInputField();
    }
}

void InputField::InsertText(std::string_view utf8) {
    if (!focused_) return;
    std::string typed = Printable(utf8);
    if (characterLimit_ > 0) {
        const int room = std::max(0, characterLimit_ - CharacterCount(text_));
        typed.resize(Utf8Prefix(typed, room));
    }
    if (typed.empty()) return;
    const std::size_t caret = caretByte_ + typed.size();
    std::string text = text_;
    text.insert(caretByte_, typed);
    SetText(std::move(text));
    // A listener that changed the text again has the last word on the caret.
    if (text_.size() >= caret && (caret == text_.size() || !IsContinuation(text_[caret]))) caretByte_ = caret;
    PlaceCaret();
}

void InputField::Backspace() {
    if (!focused_ || caretByte_ == 0) return;
    std::size_t start = caretByte_ - 1;
    while (start > 0 && IsContinuation(text_[start])) --start;
    std::string text = text_;
    text.erase(start, caretByte_ - start);
    SetText(std::move(text));
    caretByte_ = std::min(start, text_.size());
    PlaceCaret();
}

void InputField::Delete() {
    if (!focused_ || caretByte_ >= text_.size()) return;
    const std::size_t at = caretByte_;
    std::string text = text_;
    text.erase(at, Utf8Prefix(std::string_view(text_).substr(at), 1));
    SetText(std::move(text));
    caretByte_ = std::min(at, text_.size());
    PlaceCaret();
}

int InputField::CaretPosition() const { return CharacterCount(std::string_view(text_).substr(0, caretByte_)); }

void InputField::SetCaretPosition(int characters) {
    caretByte_ = Utf8Prefix(text_, std::max(0, characters));
    PlaceCaret();
}

RectTransform* InputField::Caret() const {
    GameObject* caret = caret_.Get();
    return caret ? caret->GetRectTransform() : nullptr;
}

bool InputField::OnKeyPress(const KeySample& key) {
    if (!focused_) return false;
    const int caret = CaretPosition();
    switch (key.key) {
        case KeyCode::Backspace: Backspace(); break;
        case KeyCode::Delete: Delete(); break;
        case KeyCode::LeftArrow: SetCaretPosition(caret - 1); break;
        case KeyCode::RightArrow: SetCaretPosition(caret + 1); break;
        // One line: up and the page keys go to its start, down to its end.
        case KeyCode::UpArrow:
        case KeyCode::PageUp:
        case KeyCode::Home: SetCaretPosition(0); break;
        case KeyCode::DownArrow:
        case KeyCode::PageDown:
        case KeyCode::End: SetCaretPosition(CharacterCount(text_)); break;
        // Escape keeps what was typed: a player who steps out of the box
        // should not lose their text.
        case KeyCode::Return:
        case KeyCode::Escape: EndEdit(); break;
        case KeyCode::V:
            if (key.ctrl) InsertText(Clipboard::GetText());
            break;
        case KeyCode::C:
            if (key.ctrl) Clipboard::SetText(text_);
            break;
        default: break;
    }
    // A focused box owns the keyboard: no key reaches the game behind it.
    return true;
}

bool InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return false;
    InsertText(utf8);
    return true;
}

// The caret is a thin bar in the text's colour at the caret's character,
// as tall as its line, placed in the text's own space.
void InputField::PlaceCaret() {
    Text* text = textComponent_.Get();
    if (!focused_ || !text) return;
    if (!caret_) {
        GameObject* go = GameObject::CreateUI("Caret", text->GetTransform());
        auto* bar = go->AddComponent<Image>();
        bar->SetRaycastTarget(false);
        caret_ = go;
    }
    GameObject* go = caret_.Get();
    go->SetActive(true);
    if (auto* bar = go->GetComponent<Image>()) bar->SetColor(text->GetColor());

    RectTransform* textRect = text->GetRectTransform();
    RectTransform* rect = go->GetRectTransform();
    if (!textRect || !rect) return;
    const TextGenerator& gen = text->CachedTextGenerator();
    const float scale = gen.Settings().scaleFactor > 0 ? gen.Settings().scaleFactor : 1.0f;
    const auto& chars = gen.Characters();
    const auto& lines = gen.Lines();
    const int index = Utf8::Utf16Length(std::string_view(text_).substr(0, caretByte_));
    float lineHeight = static_cast<float>(text->FontSize());
    for (const UILineInfo& line : lines) {
        if (line.startCharIdx <= index && line.height > 0) lineHeight = line.height / scale;
    }
    Vector2 at;
    if (index < static_cast<int>(chars.size())) {
        at = chars[static_cast<std::size_t>(index)].cursorPos * (1.0f / scale);
    } else if (!chars.empty()) {
        const UICharInfo& last = chars.back();
        at = Vector2{last.cursorPos.x + last.charWidth, last.cursorPos.y} * (1.0f / scale);
    } else {
        // Nothing laid out: the empty line stands where the alignment puts it.
        const Rect r = textRect->GetRect();
        const int h = HorizontalAlignment(text->Alignment());
        const int v = VerticalAlignment(text->Alignment());
        at.x = h == 0 ? r.xMin() : h == 1 ? r.center().x : r.xMax();
        at.y = v == 0 ? r.yMax() : v == 1 ? r.center().y + lineHeight * 0.5f : r.yMin() + lineHeight;
    }
    const float width = std::max(2.0f, static_cast<float>(text->FontSize()) / 14.0f);
    rect->SetAnchorMin(textRect->Pivot());
    rect->SetAnchorMax(textRect->Pivot());
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({width, lineHeight});
    rect->SetAnchoredPosition(at);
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

// The layout can move the text after an edit (a first layout, a panel
// lifted above the keyboard), so the caret follows it each frame.
void InputField::LateUpdate() {
    if (focused_) PlaceCaret();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    textComponent_ = map.Remap(textComponent_.Get());
    placeholder_ = map.Remap(placeholder_.Get());
    // A caret outside the copied tree stays the original's.
    GameObject* caret = map.Remap(caret_.Get());
    caret_ = caret != caret_.Get() ? caret : nullptr;
}

}  // namespace engine
