/*
 * Drives the feedback dialog in a live window manager: text goes into the box, clicks go through
 * the event system, frames are stepped, and results are read from the view, the toasts and the
 * reported events. The fixture's listeners gather events and closes during one test, and its
 * helpers count them. Timing is in frames at 60 per second, so tests step past an animation or
 * toast before they look. The report, toast manager and keyboard area outlive a test, so teardown
 * detaches or resets them.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Selectable.h"
#include "game/LevelFixture.h"
#include "game/services/UIFeedbackView.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"
#include "support/ScreenshotCheck.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class UIFeedbackViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::TouchScreenKeyboard::SetArea({});
        // Flattens an event to its name and its string parameters, parted by spaces, so that a
        // test can compare one line such as "dlg_close blank_click". Parameters of other types are
        // left out.
        eventHandle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            std::string line = name;
            for (const auto& [key, value] : params) {
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
            }
            events_.push_back(line);
        });
        closedHandle_ = manager_->OnWindowClosedEvent.Add([this](UI::UIWindow* w) {
            if (dynamic_cast<UIFeedback*>(w)) ++closed_;
        });
    }
    void TearDown() override {
        // Both callbacks capture this fixture, so they come off before the last frames run and
        // before the fixture is destroyed.
        manager_->OnWindowClosedEvent.Remove(closedHandle_);
        BiReport::Instance().OnEvent.Remove(eventHandle_);
        engine::TouchScreenKeyboard::SetArea({});
        Frames(2 * 60);  // a toast's wait ends, so none outlives the test
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    std::shared_ptr<UIFeedback> Open() {
        auto window = manager_->OpenWindow<UIFeedback>();
        Frames(3);
        EXPECT_TRUE(window->IsVisible());
        return window;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    // Matches the prefix, so a send counts whatever its text was; Count needs the whole line to be
    // equal.
    int Sends() const {
        return static_cast<int>(
            std::count_if(events_.begin(), events_.end(), [](const std::string& e) { return e.rfind("feedback_send", 0) == 0; }));
    }
    bool IsOpen() const { return manager_->GetWindow<UIFeedback>() != nullptr; }
    static std::string Counter(UIFeedbackView* v) { return v->FeedbackNumberText->GetText(); }
    // The toasts with the "cut" message that came up over `frames` frames.
    int CutMessagesOver(int frames) {
        // Counts rising edges: a toast adds one on the first frame it is seen and nothing while it
        // stays up. The last state is kept in a member, so a toast still showing when one call
        // ends is not counted again by the next.
        int shown = 0;
        bool& was = cutShowing_;
        for (int i = 0; i < frames; ++i) {
            Step();
            bool now = false;
            for (auto* t : ToastManager::Instance().Root()->GetComponentsInChildren<UIToast>()) {
                now = now || t->TipText->GetText() == StringOf(371);
            }
            if (now && !was) ++shown;
            was = now;
        }
        return shown;
    }

    std::vector<std::string> events_;
    engine::EventHandle eventHandle_ = 0, closedHandle_ = 0;
    int closed_ = 0;
    bool cutShowing_ = false;
};

TEST_F(UIFeedbackViewTest, AnEmptyBoxCountsZeroAndShowsOnlyTheGreyedSubmit) {
    auto window = Open();
    auto* view = window->View();
    EXPECT_EQ(Count("feedback_pv"), 1);
    EXPECT_EQ(Counter(view), "0/100");
    EXPECT_FALSE(view->SubmitButton->ActiveSelf());
    EXPECT_TRUE(view->DisableSubmitButton->ActiveSelf());
    EXPECT_EQ(static_cast<engine::Text*>(view->FeedbackText->Placeholder())->GetText(), StringOf(369));

    view->FeedbackText->SetText("G");
    EXPECT_EQ(Counter(view), "1/100");
    EXPECT_TRUE(view->SubmitButton->ActiveSelf());
    EXPECT_FALSE(view->DisableSubmitButton->ActiveSelf());
    view->FeedbackText->SetText("");
    EXPECT_EQ(Counter(view), "0/100");
    EXPECT_FALSE(view->SubmitButton->ActiveSelf());
}

// The limit is in UTF-16 units, not bytes. The Chinese character is one unit, so 100 of them stay.
// In the last case 99 letters and an emoji of two units would make 101, so the emoji goes whole,
// the letters after it go too, and the counter reads "99/100".
TEST_F(UIFeedbackViewTest, TextPastTheLimitIsCutBetweenCharactersToOneHundredUnits) {
    const struct {
        const char* name;
        std::string text;
        std::string kept;
    } cases[] = {
        {"150 letters", std::string(150, 'a'), std::string(100, 'a')},
        {"Chinese", Repeat("\u5b57", 150), Repeat("\u5b57", 100)},
        {"an emoji across the limit", std::string(99, 'a') + "\U0001F600bb", std::string(99, 'a')},
    };
    auto window = Open();
    auto* view = window->View();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->FeedbackText->SetText("");
        view->FeedbackText->SetText(c.text);
        EXPECT_EQ(view->FeedbackText->GetText(), c.kept);
        EXPECT_EQ(Counter(view), std::to_string(engine::Utf8::Utf16Length(c.kept)) + "/100");
    }
}

TEST_F(UIFeedbackViewTest, TheCutMessageComesAtMostOnceInOneAndAHalfSeconds) {
    auto window = Open();
    auto* box = window->View()->FeedbackText;
    // The first cut is at frame 0 and shows a toast, the second at frame 30 is within 1.5 s and
    // silent, and the third at frame 120 may show one again. The silent cut still trims the text
    // to 100.
    box->SetText(std::string(150, 'a'));
    EXPECT_EQ(CutMessagesOver(30), 1);
    EXPECT_EQ(Counter(window->View()), "100/100");
    box->SetText(box->GetText() + "bbb");  // 0.5 s later
    EXPECT_EQ(CutMessagesOver(90), 0);
    EXPECT_EQ(box->GetText(), std::string(100, 'a'));
    box->SetText(box->GetText() + "c");  // 2 s after the first, its toast gone
    EXPECT_EQ(CutMessagesOver(30), 1);
}

TEST_F(UIFeedbackViewTest, ASubmitSendsTheTextOnceAndClosesOnceAfterItsCloseState) {
    auto window = Open();
    auto* view = window->View();
    view->FeedbackText->SetText("Love it & more levels?");
    ASSERT_TRUE(engine::EventSystem::Instance().Click(view->SubmitButton));
    EXPECT_EQ(Count("feedback_send Love it & more levels?"), 1);
    EXPECT_FALSE(view->SubmitButton->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(window->IsClosing());

    // Calls the handler directly, past the disabled button, then clicks the mask while the window
    // is closing. Neither may send again or close twice, though the mask click is still reported.
    window->ClickSubmit();
    engine::GameObject* mask = view->GetTransform()->Find("Mask")->GetGameObject();
    ASSERT_TRUE(engine::EventSystem::Instance().Click(mask));
    EXPECT_EQ(Sends(), 1);
    EXPECT_EQ(Count("dlg_close blank_click"), 1);
    // 6 frames are 0.1 s, inside the close; 12 more make 0.3 s, past its end. The 30 after that
    // give a second close time to show up in closed_.
    Frames(6);
    EXPECT_TRUE(IsOpen()) << "the 0.2 s close has not ended";
    Frames(12);
    EXPECT_FALSE(IsOpen());
    Frames(30);
    EXPECT_EQ(closed_, 1);
}

TEST_F(UIFeedbackViewTest, TypedTextFillsTheBoxAndTheSubmitSendsIt) {
    auto window = Open();
    auto* view = window->View();
    const engine::Vector3 home = view->ContentAreaTrans->LocalPosition();
    // Backspace leaves "Great gam" and the last step adds "e!", which makes 11 characters. The
    // home position is read before this, because typing focuses the box and lifts the panel.
    engine::ScriptRunner script(engine::InputScript::Parse("1 type InputBox Great gamx\n2 key Backspace\n3 type InputBox e!"));
    Frames(3);
    EXPECT_TRUE(view->FeedbackText->IsFocused());
    EXPECT_FLOAT_EQ(view->ContentAreaTrans->LocalPosition().y, 400.0f) << "the tap lifted the panel";
    EXPECT_EQ(view->FeedbackText->GetText(), "Great game!");
    EXPECT_EQ(Counter(view), "11/100");
    EXPECT_TRUE(view->SubmitButton->ActiveSelf());

    engine::Input::PushKey({engine::KeyCode::Return});
    Frames(1);
    EXPECT_FALSE(view->FeedbackText->IsFocused());
    EXPECT_EQ(view->ContentAreaTrans->LocalPosition(), home) << "the edit ended: the panel is back";
    ASSERT_TRUE(engine::EventSystem::Instance().Click(view->SubmitButton));
    EXPECT_EQ(Count("feedback_send Great game!"), 1);
}

TEST_F(UIFeedbackViewTest, TheCloseButtonAndTheMaskReportTheirKind) {
    const struct {
        const char* button;
        const char* report;
    } cases[] = {{"btn_Return", "dlg_close dlg_click"}, {"Mask", "dlg_close blank_click"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto window = Open();
        // The target may be a direct child of the view or lie under ContentArea, so the plain name
        // is tried first and the longer path second.
        auto* target = window->View()->GetTransform()->Find(c.button);
        if (!target) target = window->View()->GetTransform()->Find(std::string("ContentArea/") + c.button);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(engine::EventSystem::Instance().Click(target->GetGameObject()));
        EXPECT_EQ(Count(c.report), 1);
        Frames(20);
        EXPECT_FALSE(IsOpen());
    }
    EXPECT_EQ(Sends(), 0);
}

TEST_F(UIFeedbackViewTest, TheFocusLiftsThePanelOverTheKeyboardAndItsLossPutsItBack) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        float keyboardY;
        float panelY;
    } cases[] = {
        {"no keyboard height", 0.0f, 400.0f},
        {"an infinite area", inf, 400.0f},
        // 2135 - 800 - 1067.5 + 450 - 150
        {"a keyboard of 800", 800.0f, 567.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Open();
        auto* view = window->View();
        const engine::Vector3 home = view->ContentAreaTrans->LocalPosition();
        EXPECT_EQ(home, view->ContentOriginalLocalPosition());
        // Only the area's y varies while its height stays 900, so the expected 567.5 comes from y
        // = 800. A zero or infinite y gives no usable keyboard height, and the panel goes to 400
        // instead.
        engine::TouchScreenKeyboard::SetArea({0, c.keyboardY, 1080, 900});
        ASSERT_TRUE(engine::EventSystem::Instance().Click(view->FeedbackText->GetGameObject()));
        EXPECT_FLOAT_EQ(view->ContentAreaTrans->LocalPosition().y, c.panelY);
        EXPECT_EQ(view->ContentAreaTrans->LocalPosition().x, home.x);
        engine::EventSystem::Instance().SetSelectedGameObject(nullptr);
        EXPECT_EQ(view->ContentAreaTrans->LocalPosition(), home);
        EXPECT_EQ(view->KeyboardHeight(), 0);
        manager_->CloseWindow<UIFeedback>();
        Frames(2);
    }
}

TEST_F(UIFeedbackViewTest, AGivenKeyboardHeightMovesThePanelOnlyUpAndNeverPastTheTop) {
    // On the 1080 x 2135 design the view is 2135 high and the panel 900.
    const struct {
        const char* name;
        int height;
        float panelY;
    } cases[] = {
        {"lifted", 800, 567.5f},
        {"would pass the top", 50, 1067.5f - 450.0f},
        {"a keyboard below the panel leaves it where it is", 2000, 1067.5f - 450.0f},
        {"gone", 0, 0.0f},
        {"below the panel at home", 2000, 0.0f},
    };
    auto window = Open();
    auto* view = window->View();
    // The cases share one view and depend on their order. By the sum that gives 567.5 for 800, a
    // height of 50 would give 1317.5 and is capped at 617.5; 2000 would give -632.5, lower than
    // the panel already is, so it stays. Zero brings it home, and from there 2000 changes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->AdjustWindowPosition(c.height);
        EXPECT_FLOAT_EQ(view->ContentAreaTrans->LocalPosition().y, c.panelY);
    }
    view->AdjustWindowPosition(800);
    // Moves the panel by hand as a marker: if the second call worked the position out again, the
    // panel would be at 567.5 and not 10.
    view->ContentAreaTrans->SetLocalPosition({0, 10, 0});
    view->AdjustWindowPosition(800);
    EXPECT_FLOAT_EQ(view->ContentAreaTrans->LocalPosition().y, 10.0f) << "the same height again does nothing";
}

TEST_F(UIFeedbackViewTest, TheDialogAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto window = Open();
    Frames(30);
    (void)qmtest::SaveArtefactScreenshot(presenter, "feedback_empty.png");
    engine::ScriptRunner script(
        engine::InputScript::Parse("1 type InputBox The daily quotes are lovely. More levels with long words, please!"));
    Frames(3);
    auto shot = qmtest::SaveArtefactScreenshot(presenter, "feedback_typed.png");
    ASSERT_NE(shot, nullptr);
    // Loose bounds on one colour channel, not exact colours, so small changes in shading do not
    // fail the test.
    EXPECT_GT(shot->GetPixel(540, 900).g, 150) << "the panel, lifted while the box has the focus, is light";
    EXPECT_LT(shot->GetPixel(30, 30).r, 60) << "the backdrop darkens the screen";
}

}  // namespace
