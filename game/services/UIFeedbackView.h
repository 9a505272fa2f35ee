#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/CuntomInputField.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The feedback dialog: one box of at most 100 characters whose text the
// submit button sends as an analytics event. No mail is written from here.
class UIFeedbackView : public UI::UIView {
public:
    // UTF-16 units, as the box's length is counted.
    static constexpr int MaxLength = 100;
    static constexpr float MessageInterval = 1.5f;
    // Where the panel goes when the keyboard tells no height.
    static constexpr int FallbackKeyboardHeight = 400;

    engine::Animator* Ani = nullptr;
    engine::GameObject* SubmitButton = nullptr;
    engine::GameObject* DisableSubmitButton = nullptr;
    CuntomInputField* FeedbackText = nullptr;
    engine::Text* FeedbackNumberText = nullptr;
    engine::RectTransform* ContentAreaTrans = nullptr;

    void OnBind() override;

    // What the template's buttons call.
    void OnClickSubmit();
    void OnClickMaskClose();
    void OnClickClose();

    // The counter "count/100".
    void RefreshFeedbackNumber(int count);
    // The active submit button while the box holds text, the greyed one
    // while it is empty.
    void RefreshSubmitState();
    void CloseAnimation();
    // Lifts the panel above a keyboard of that many screen pixels, never
    // past the view's top; 0 or less puts it back.
    void AdjustWindowPosition(int keyboardHeight);

    int KeyboardHeight() const { return _keyboardHeight; }
    engine::Vector3 ContentOriginalLocalPosition() const { return _contentOriginalLocalPosition; }

protected:
    void RegisterMethods() override;

private:
    void OnFeedbackTextChanged();
    void OnFeedbackTextSelected();

    engine::Vector3 _contentOriginalLocalPosition{};
    int _keyboardHeight = 0;
    float _lastShowTime = -MessageInterval;

public:
    class UIFeedback : public UI::UIViewWindow<UIFeedbackView> {
    public:
        void ClickSubmit();
        // 1: the mask behind the dialog, 0: its close button.
        void OnClickClose(int type);
        // The close state plays and the window closes 0.2 s later, once.
        void CloseWindow();

        bool IsClosing() const { return _isClosing; }

    protected:
        void OnVisible() override;

    private:
        bool _isClosing = false;
    };
};

using UIFeedback = UIFeedbackView::UIFeedback;
