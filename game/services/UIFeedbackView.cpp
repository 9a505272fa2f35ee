/*
 * Takes a short text from the player, holds it to the length limit while it is typed, and sends it
 * as an analytics report on submit. Each change of the text trims it, then updates the counter and
 * the submit buttons. Focusing the box lifts the panel and leaving it puts the panel back, for
 * which OnBind must have stored the resting position first. Presses pass from the view to the
 * nested window, where submitting and closing both end in CloseWindow.
 */
#include "game/services/UIFeedbackView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "game/data/config/ConfigTables.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr int kPlaceholderText = 369;
constexpr int kTooLongText = 371;
constexpr int kCloseDelayMs = 200;

// A missing row gives an empty text instead of a failure.
std::string StringOf(int id) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    return it != strings.end() ? it->second.description : std::string();
}

// The longest start of `text` of at most `units` UTF-16 units that ends
// between two characters.
std::string Prefix(const std::string& text, int units) {
    std::size_t pos = 0;
    int counted = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = engine::Utf8::Next(text, next);
        const int width = c > 0xFFFF ? 2 : 1;
        // Characters above 0xFFFF take two UTF-16 units and are not split: with a limit of 100, 99
        // letters and an emoji would make 101, so the result stops after the 99 letters.
        if (counted + width > units) break;
        counted += width;
        pos = next;
    }
    return text.substr(0, pos);
}

// A screen coordinate as an int: truncated, with an infinite (or unknown)
// one as the smallest int.
int ScreenPixels(float value) {
    if (!std::isfinite(value)) return INT_MIN;
    // Converting an out-of-range float to int is undefined in C++, so both ends are cut off first.
    // The float literal rounds up to 2147483648, which is why the test includes equality.
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

// UIFeedback does not override Close, so this call does not come back to CloseWindow and its
// latch.
engine::Task<> CloseLater(std::weak_ptr<UI::UIWindow> window) {
    co_await engine::Delay(kCloseDelayMs);
    if (auto self = window.lock()) self->Close();
}

}  // namespace

void UIFeedbackView::RegisterMethods() {
    // The strings are the names by which the template's buttons call; the argument they pass is
    // ignored.
    RegisterMethod("OnClickSubmit", [this](const std::string&) { OnClickSubmit(); });
    RegisterMethod("OnClickMaskClose", [this](const std::string&) { OnClickMaskClose(); });
    RegisterMethod("OnClickClose", [this](const std::string&) { OnClickClose(); });
}

void UIFeedbackView::OnBind() {
    RefreshFeedbackNumber(0);
    if (FeedbackText) {
        // A placeholder that is not a text gives null here and keeps its own content.
        if (auto* placeholder = dynamic_cast<engine::Text*>(FeedbackText->Placeholder())) {
            placeholder->SetText(StringOf(kPlaceholderText));
        }
        // The box dies with the view, but may hear its last deselect while
        // the view is going: the handlers check that it is still there.
        engine::Ref<UIFeedbackView> self(this);
        FeedbackText->OnValueChanged.Add([self](const std::string&) {
            if (self) self->OnFeedbackTextChanged();
        });
        FeedbackText->OnSelectAction = [self] {
            if (self) self->OnFeedbackTextSelected();
        };
        FeedbackText->OnDeselectAction = [self] {
            if (self) self->AdjustWindowPosition(0);
        };
    }
    // The position every lift is compared with and every lowering returns to.
    if (ContentAreaTrans) _contentOriginalLocalPosition = ContentAreaTrans->LocalPosition();
}

void UIFeedbackView::OnClickSubmit() {
    if (auto* window = dynamic_cast<UIFeedback*>(Window())) window->ClickSubmit();
}

void UIFeedbackView::OnClickMaskClose() {
    if (auto* window = dynamic_cast<UIFeedback*>(Window())) window->OnClickClose(1);
}

void UIFeedbackView::OnClickClose() {
    if (auto* window = dynamic_cast<UIFeedback*>(Window())) window->OnClickClose(0);
}

void UIFeedbackView::RefreshFeedbackNumber(int count) {
    if (FeedbackNumberText) FeedbackNumberText->SetText(engine::Format("{0}/{1}", count, MaxLength));
}

void UIFeedbackView::RefreshSubmitState() {
    // Spaces alone count as text.
    const bool hasText = FeedbackText && !FeedbackText->GetText().empty();
    if (SubmitButton) SubmitButton->SetActive(hasText);
    if (DisableSubmitButton) DisableSubmitButton->SetActive(!hasText);
}

void UIFeedbackView::CloseAnimation() {
    if (Ani) Ani->Play("UISetting_close");
}

void UIFeedbackView::OnFeedbackTextChanged() {
    if (!FeedbackText) return;
    const std::string& text = FeedbackText->GetText();
    if (engine::Utf8::Utf16Length(text) > MaxLength) {
        // Set without notifying, or this handler would be entered again from inside itself.
        FeedbackText->SetTextWithoutNotify(Prefix(text, MaxLength));
        const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
        // The text is cut every time, but the toast appears at most once in 1.5 seconds of real
        // time. The last time starts at -1.5, so even a toast at time 0 is allowed.
        if (now - _lastShowTime >= MessageInterval) {
            ToastManager::Instance().ShowToast(StringOf(kTooLongText));
            _lastShowTime = now;
        }
    }
    // Read again, because the text may just have been cut.
    RefreshFeedbackNumber(engine::Utf8::Utf16Length(FeedbackText->GetText()));
    RefreshSubmitState();
}

void UIFeedbackView::OnFeedbackTextSelected() {
    const int k = ScreenPixels(engine::TouchScreenKeyboard::Area().y);
    // Zero, negative and non-finite readings all fall through to the fixed height below.
    if (k > 0) {
        AdjustWindowPosition(k);
        return;
    }
    // Remembered so that the 0 sent on deselect differs from it; otherwise AdjustWindowPosition
    // would return early and leave the panel raised.
    _keyboardHeight = FallbackKeyboardHeight;
    if (ContentAreaTrans) {
        const engine::Vector3 now = ContentAreaTrans->LocalPosition();
        ContentAreaTrans->SetLocalPosition({now.x, static_cast<float>(FallbackKeyboardHeight), now.z});
    }
}

void UIFeedbackView::AdjustWindowPosition(int keyboardHeight) {
    // A repeated height changes nothing, and a 0 while the panel is down is ignored.
    if (keyboardHeight == _keyboardHeight) return;
    if (keyboardHeight <= 0) {
        _keyboardHeight = 0;
        if (ContentAreaTrans) ContentAreaTrans->SetLocalPosition(_contentOriginalLocalPosition);
        return;
    }
    _keyboardHeight = keyboardHeight;
    auto* ui = UI::UIManager::Instance();
    if (!ContentAreaTrans || !ViewRoot() || !ui) return;
    // Screen y grows upward: with a screen 1920 high and an argument of 1100 the point lies at
    // 820. It is then converted to the root's local space.
    const engine::Vector2 screenPoint{0.0f, static_cast<float>(engine::Screen::Height() - keyboardHeight)};
    engine::Vector2 p;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRoot(), screenPoint, ui->UICamera(), p)) return;
    const float rootHeight = ViewRoot()->GetRect().height;
    const float panelHeight = ContentAreaTrans->GetRect().height;
    // For a panel with a central pivot this puts the lower edge 150 units below the point. With
    // p.y 100 and a panel height of 600, t is 100 + 300 - 150 = 250. In a root 1920 high the cap
    // below is 960 - 300 = 660, so 250 stands.
    float t = p.y + panelHeight * 0.5f - 150.0f;
    t = std::min(t, rootHeight * 0.5f - panelHeight * 0.5f);
    // A target at or below the resting place is ignored, so a keyboard never pushes the panel
    // down.
    if (_contentOriginalLocalPosition.y < t) {
        ContentAreaTrans->SetLocalPosition({_contentOriginalLocalPosition.x, t, _contentOriginalLocalPosition.z});
    }
}

void UIFeedbackView::UIFeedback::OnVisible() {
    AudioManager::Instance().PlaySound("se_dialog_show", true);
    auto* view = View();
    if (view && view->FeedbackText && engine::AppInfo::Platform() == engine::RuntimePlatform::Android) {
        view->FeedbackText->SetShouldHideMobileInput(false);
    }
    BiReport::Instance().ReportFeedbackPv();
    // Sets the empty-box state by hand, as no text change has called RefreshSubmitState yet.
    if (view && view->SubmitButton) view->SubmitButton->SetActive(false);
    if (view && view->DisableSubmitButton) view->DisableSubmitButton->SetActive(true);
}

void UIFeedbackView::UIFeedback::ClickSubmit() {
    if (_isClosing) return;
    auto* view = View();
    if (view && view->SubmitButton) {
        if (auto* button = view->SubmitButton->GetComponent<engine::Button>()) button->SetInteractable(false);
    }
    // The text is read before closing starts, while the view still exists. Without a view or box
    // an empty string is sent.
    BiReport::Instance().ReportFeedbackSend(view && view->FeedbackText ? view->FeedbackText->GetText() : std::string());
    CloseWindow();
}

void UIFeedbackView::UIFeedback::OnClickClose(int type) {
    BiReport::Instance().ReportDlgClose(type);
    CloseWindow();
}

void UIFeedbackView::UIFeedback::CloseWindow() {
    if (_isClosing) return;
    // Set before anything else, so a second call during the delay neither replays the sound nor
    // starts another wait.
    _isClosing = true;
    AudioManager::Instance().PlaySound("se_dialog_close", true);
    if (auto* view = View()) view->CloseAnimation();
    CloseLater(weak_from_this()).Forget();
}
