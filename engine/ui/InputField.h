#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;
class RectTransform;

// A one-line text entry: the text shows in its text component, the
// placeholder while it is empty. A press focuses it (selects it) and turns
// the platform's text input on; a press elsewhere, Enter, Escape or
// DeactivateInputField ends the edit. While focused it takes the keyboard:
// typed text goes in at the caret (a bar drawn in the text's colour),
// Backspace and Delete remove a character, the arrows, Home, End, PageUp
// and PageDown move the caret, Ctrl+V pastes and Ctrl+C copies the text.
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
public:
    InputField() = default;
    InputField(const InputField& other);

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises OnValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // UTF-8 characters; 0 is no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);

    // Whether a phone hides its own input line above the on-screen keyboard;
    // there is no such line here, the flag is kept for the game to set.
    bool ShouldHideMobileInput() const { return shouldHideMobileInput_; }
    void SetShouldHideMobileInput(bool hide) { shouldHideMobileInput_ = hide; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Editing while focused, at the caret. Line breaks and tabs go in as
    // blanks; other control characters and broken UTF-8 are dropped. Text
    // past the character limit is not taken.
    void InsertText(std::string_view utf8);
    void Backspace();
    void Delete();
    // The caret, in characters from the start (0 to the text's length).
    int CaretPosition() const;
    void SetCaretPosition(int characters);
    // The caret's bar, while focused; none before the first focus.
    RectTransform* Caret() const;

    Event<const std::string&> OnValueChanged;
    // The text when an edit ends.
    Event<const std::string&> OnEndEdit;
    // Focus gained (true) and lost (false).
    Event<bool> OnFocusChanged;

    void OnPointerClick(PointerEventData& data) override;
    bool OnKeyPress(const KeySample& key) override;
    bool OnTextInput(std::string_view utf8) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Apply(std::string text, bool notify);
    void UpdateLabel();
    void EndEdit();
    void PlaceCaret();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<GameObject> caret_;
    std::size_t caretByte_ = 0;  // on a character boundary of text_
    bool focused_ = false;
    bool shouldHideMobileInput_ = false;
};

}  // namespace engine
