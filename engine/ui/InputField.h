#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;

// A one-field text entry: the text shows in its text component, the
// placeholder while it is empty. A press focuses it (selects it); a press
// elsewhere, or DeactivateInputField, ends the edit. Typed text arrives
// through AppendText / Backspace (the platform's keyboard feeds them).
class InputField : public Selectable, public IPointerClickHandler {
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
    // Editing while focused.
    void AppendText(std::string_view utf8);
    void Backspace();

    Event<const std::string&> OnValueChanged;
    // The text when an edit ends.
    Event<const std::string&> OnEndEdit;
    // Focus gained (true) and lost (false).
    Event<bool> OnFocusChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Apply(std::string text, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    bool shouldHideMobileInput_ = false;
};

}  // namespace engine
