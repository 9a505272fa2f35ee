/*
 * Checks the privacy window from its links and buttons to the start-up question that opens it. The
 * fixture puts its own page addresses and version into the settings and registers a new
 * PrivacyModule, then records reported events as lines of text. Taps on a link go through the
 * camera and the event system, while button tests call the view's handler directly; both are
 * judged by the event reported and the address the web panel loaded.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalysisSetting.h"
#include "analytics/PrivacyModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/LevelFixture.h"
#include "game/services/UIPrivacyView.h"
#include "platform/android/WebPanel.h"
#include "support/ScreenshotCheck.h"

namespace {

using Corvelle::Analysis::AnalysisSetting;
using Corvelle::Analysis::PrivacyModule;

constexpr const char* kTerms = "https://www.quillmarsh.com/terms.html";
constexpr const char* kPolicy = "https://www.quillmarsh.com/privacy.html";

class UIPrivacyViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartServices();
        // The addresses and the version are in place before the module is created and InitAPI
        // runs, so the module starts with the test's values and not the stored ones.
        auto setting = AnalysisSetting::LoadSettings()->PrivacySetting;
        setting->TermsOfServiceUrl = kTerms;
        setting->PrivacyPolicyUrl = kPolicy;
        setting->PrivacyVersion = 1.1f;
        privacy_ = std::make_shared<PrivacyModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(privacy_);
        privacy_->InitAPI();
        eventHandle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            std::string line = name;
            for (const auto& [key, value] : params) {
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
            }
            events_.push_back(line);
        });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(eventHandle_);
        // Some tests end with the window still open, so it is closed here while the manager and
        // the services are still up.
        manager_->CloseWindow<UIPrivacy>();
        LevelFixture::TearDown();
    }

    std::shared_ptr<UIPrivacy> Open() {
        auto window = manager_->OpenWindow<UIPrivacy>();
        Frames(3);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_TRUE(window->IsInit());
        return window;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    int Taps() const { return Count("tos_click welcome") + Count("privacy_policy_click welcome"); }

    // A finger on the point of the text's local units, through the event system.
    void Tap(const std::shared_ptr<UIPrivacy>& window, engine::Vector2 local) {
        // Goes from the text's local units to world space and then through the UI camera to screen
        // pixels, so the tap has to pass the same hit test as a finger. The frames that follow let
        // the input be handled.
        auto* rect = window->View()->PrivacyText->GetRectTransform();
        const engine::Vector3 world = rect->TransformPoint({local.x, local.y, 0});
        engine::ScriptedInput::Tap(engine::RectTransformUtility::WorldToScreenPoint(manager_->UICamera(), world));
        Frames(3);
    }
    static engine::Vector2 Centre(const engine::Rect& r) { return r.center(); }

    std::shared_ptr<PrivacyModule> privacy_;
    std::vector<std::string> events_;
    engine::EventHandle eventHandle_ = 0;
};

TEST_F(UIPrivacyViewTest, EitherLineOfAWrappedNameOpensItsPageAndTheGapBetweenNothing) {
    auto window = Open();
    EXPECT_EQ(Count("privacy_pv"), 1);
    // The terms' name is long enough to run onto a second line.
    window->View()->PrivacyText->SetText(
        "Before you play, please read the <color=#2E9A4C>Terms of Service of the Quillmarsh word game</color>"
        " and then our <color=#2E9A4C>Privacy Policy</color>.");
    Frames(2);
    // The areas are read only after the new text has had its frames, since they depend on where
    // the lines wrap. They are in the text's local units, the ones Tap takes.
    const auto terms = window->TermsClickAreas();
    const auto policy = window->PrivacyClickAreas();
    ASSERT_EQ(terms.size(), 2u) << "the name wraps";
    ASSERT_FALSE(policy.empty());
    EXPECT_EQ(terms[1].x, 0.0f) << "the wrapped line starts at the left edge";
    EXPECT_LT(terms[0].y, terms[1].y) << "the last line comes first: it lies lower";

    for (std::size_t line = 0; line < terms.size(); ++line) {
        SCOPED_TRACE(line);
        // Both lines lead to the same address, so without a reset the second pass could succeed on
        // the page loaded by the first. The event count has no such reset, hence the comparison
        // with the count before the tap.
        platform::android::WebPanel::Reset();
        const int before = Count("tos_click welcome");
        Tap(window, Centre(terms[line]));
        EXPECT_EQ(Count("tos_click welcome"), before + 1);
        EXPECT_EQ(platform::android::WebPanel::LoadedUrl(), kTerms);
    }
    // Just after the terms' last character, on " and then our ": no name.
    const int before = Taps();
    Tap(window, {terms[0].xMax() + 20, terms[0].center().y});
    Tap(window, {300, -450});  // below the text, above the buttons
    // Taps adds both kinds of click, so a miss that opened the other page would show up here too.
    EXPECT_EQ(Taps(), before);

    Tap(window, Centre(policy[0]));
    EXPECT_EQ(Count("privacy_policy_click welcome"), 1);
    EXPECT_EQ(platform::android::WebPanel::LoadedUrl(), kPolicy);
}

TEST_F(UIPrivacyViewTest, TheTwoButtonsReportTheWelcomeSceneAndOpenTheirPages) {
    const struct {
        const char* button;
        const char* report;
        const char* page;
    } cases[] = {{"btn_TOS", "tos_click welcome", kTerms}, {"btn_PP", "privacy_policy_click welcome", kPolicy}};
    auto window = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        platform::android::WebPanel::Reset();
        window->View()->OnButtonClick(c.button);
        EXPECT_EQ(Count(c.report), 1);
        EXPECT_EQ(platform::android::WebPanel::LoadedUrl(), c.page);
    }
    // Reading the two pages is not an answer: the window goes on waiting for the continue button.
    EXPECT_FALSE(window->IsCountinue());
}

TEST_F(UIPrivacyViewTest, ContinueAcceptsOnceAndOnlyAfterTheCloseState) {
    auto window = Open();
    window->View()->OnButtonClick("btn_Close");
    ASSERT_NE(window->View()->Ani->CurrentClip(0), nullptr);
    EXPECT_EQ(window->View()->Ani->CurrentClip(0)->Name(), "UISetting_close");
    EXPECT_FLOAT_EQ(window->View()->Ani->CurrentClipLength(0), 0.3f);
    Frames(12);  // 0.2 s of the 0.3 s clip
    // A second click in the middle of the clip must be ignored. If it started the clip again, the
    // close would end at 0.2 + 0.3 = 0.5 s, and the check at 24 frames, 0.4 s, would fail. The 30
    // frames after that leave time for a second accept event to appear.
    window->View()->OnButtonClick("btn_Close");
    EXPECT_FALSE(window->IsCountinue());
    EXPECT_EQ(Count("privacy_accept_click"), 0);
    Frames(12);
    EXPECT_TRUE(window->IsCountinue());
    Frames(30);
    EXPECT_EQ(Count("privacy_accept_click"), 1);
}

TEST_F(UIPrivacyViewTest, StartUpAsksOnlyWhileTheCurrentVersionIsUnanswered) {
    const struct {
        const char* name;
        bool answerFirst;
        bool refused;
        bool opens;
    } cases[] = {
        {"unanswered", false, false, true},
        {"accepted", true, false, false},
        {"refused", true, true, false},
    };
    // The cases share one module and must run in this order. The first has no answer yet, so the
    // window opens and btn_Close accepts; the other two set an answer beforehand and must not open
    // it. That is why the count of privacy_pv stays at 1 to the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answerFirst) privacy_->SetPrivacyIsRefused(c.refused);
        auto task = GameApp::Instance().OpenUIPrivacy();
        Frames(3);
        auto window = manager_->GetWindow<UIPrivacy>();
        EXPECT_EQ(window != nullptr, c.opens);
        if (window) {
            window->View()->OnButtonClick("btn_Close");
            Frames(30);
        }
        // The start-up task has to finish on both paths, with the window closed or with none
        // shown.
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
        EXPECT_EQ(manager_->GetWindow<UIPrivacy>(), nullptr);
        EXPECT_EQ(privacy_->PrivacyIsRefused(), c.refused);
        EXPECT_EQ(Count("privacy_pv"), 1) << "only the unanswered start showed it";
    }
}

TEST_F(UIPrivacyViewTest, TheWindowAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto window = Open();
    Frames(30);
    auto shot = qmtest::SaveArtefactScreenshot(presenter, "privacy.png");
    ASSERT_NE(shot, nullptr);
    // The panel is light where the backdrop darkens the screen.
    EXPECT_GT(shot->GetPixel(540, 1000).r, 200);
    EXPECT_LT(shot->GetPixel(30, 30).r, 120);
}

}  // namespace
