/*
 * Opens the dialogs reached from the home screen, presses their buttons and checks the texts, the
 * reported events, the opened links and the moment a window goes. A test sets the saved data
 * first, opens the dialog, acts on its view and then steps frames until the close state or a fade
 * has run. Reports gather in `reportLines_`, which the fixture empties after its own start and
 * several tests empty between rows. The link opener, the web panel, the app identifier and the
 * saved data are shared by the whole process, so the tests reset them, restore them or set them
 * again before use.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalysisSetting.h"
#include "analytics/PrivacyModule.h"
#include "engine/core/AppInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/LevelFixture.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"
#include "game/screens/SettingCtrl.h"
#include "game/screens/UIAboutView.h"
#include "game/screens/UIScoreView.h"
#include "game/screens/UISettingView.h"
#include "game/screens/UIStatisticsView.h"
#include "game/services/UIFeedbackView.h"
#include "game/ui/audio/AudioManager.h"
#include "platform/android/WebPanel.h"
#include "platform/system/UrlOpener.h"
#include "platform/sdk/ConsentInformation.h"

namespace {

using Corvelle::Analysis::DefaultPrivacyWeb;
using Corvelle::Analysis::PrivacyModule;

class HomeDialogsTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The base set-up runs first and may report events of its own. Clearing after it keeps
        // those out of the counts.
        reportLines_.clear();  // counted from here
        platform::UrlOpener::Reset();
    }
    void TearDown() override {
        // A failed assertion can leave a dialog open, so the five are looked up by name and closed
        // here. The 30 frames that follow let their close states finish before the base fixture is
        // torn down.
        for (auto* name : {"UISetting", "UIAbout", "UIStatistics", "UIScore", "UIFeedback"}) {
            if (auto w = manager_->GetWindow(name)) w->Close();
        }
        Frames(30);
        LevelFixture::TearDown();
    }

    bool Has(const std::string& prefix) const {
        // With a start position of 0, `rfind` can match nowhere but at the beginning, which makes
        // this a starts-with test. "switch_click vibration" therefore matches whatever value
        // follows it.
        return std::any_of(reportLines_.begin(), reportLines_.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
};

// ---- statistics ----

TEST_F(HomeDialogsTest, LevelRanksStartAtFiftyAndTopOutAtOnePercent) {
    auto& user = DataCenter::Instance().UserData();
    // The rows sit on both sides of a step: 49 and 50 for the first rank, 99 and 100 for the next,
    // 1699 and 1700 for the last. Below 50 the rank object is hidden, so its text is not compared.
    const struct {
        int levels;
        bool shown;
        const char* text;
    } cases[] = {{49, false, ""}, {50, true, "50%"}, {99, true, "50%"}, {100, true, "40%"}, {1699, true, "3%"}, {1700, true, "1%"}};
    for (const auto& c : cases) {
        user.PassedClassicLevelID = c.levels;
        auto window = OpenVisible<UIStatistics>();
        auto* view = window->View();
        EXPECT_EQ(view->LCObj->ActiveSelf(), c.shown) << c.levels;
        if (c.shown) {
            EXPECT_EQ(view->LCRangTxt->GetText(), c.text) << c.levels;
        }
        // The plain count is expected even at 49, where the rank beside it is hidden.
        EXPECT_EQ(view->LCTxt->GetText(), std::to_string(c.levels));
        manager_->CloseWindow<UIStatistics>();
    }
    // Pairs of neighbouring totals again. 459 words give 0, meaning no rank, and 460 give 50;
    // 19579 give 3 and 19580 give 1. The rank functions are static, so no window is needed.
    const std::tuple<std::uint32_t, int, std::uint32_t, int, int, int> ranks[] = {
        // words, rank, bonus words, rank, quotes, rank
        {459, 0, 99, 0, 9, 0}, {460, 50, 100, 50, 10, 50}, {19579, 3, 3399, 3, 44, 3}, {19580, 1, 3400, 1, 45, 1}};
    for (const auto& [tw, twRank, bw, bwRank, qc, qcRank] : ranks) {
        EXPECT_EQ(UIStatisticsView::WordRank(tw), twRank) << tw;
        EXPECT_EQ(UIStatisticsView::BonusWordRank(bw), bwRank) << bw;
        EXPECT_EQ(UIStatisticsView::QuoteRank(qc), qcRank) << qc;
    }
}

TEST_F(HomeDialogsTest, ANewPlayerHasNoRanksAndThePlaceInPlayCountsUntilTheLast) {
    auto window = OpenVisible<UIStatistics>();
    auto* view = window->View();
    for (auto* rank : {view->LCObj, view->TWObj, view->BWObj, view->QCObj}) EXPECT_FALSE(rank->ActiveSelf());
    const int bc = DataCenter::Instance().GetPU_BCData();
    // Five finished places show as 6, because the one in play counts too. Once 1900 levels are
    // passed nothing is in play, and the second half expects the bare count.
    EXPECT_EQ(view->PUTxt->GetText(), std::to_string(bc + 1));
    EXPECT_EQ(view->BCTxt->GetText(), std::to_string(bc));
    manager_->CloseWindow<UIStatistics>();

    // The first opening has reported its own totals. Without this clear the check at the end could
    // look at the wrong showing.
    reportLines_.clear();
    DataCenter::Instance().UserData().PassedClassicLevelID = 1900;
    window = OpenVisible<UIStatistics>();
    const int bcAtEnd = DataCenter::Instance().GetPU_BCData();
    EXPECT_EQ(window->View()->PUTxt->GetText(), std::to_string(bcAtEnd));
    // The eight totals in their order.
    auto& user = DataCenter::Instance().UserData();
    // Counts the unlocked entries from the front and stops at the first locked one. Unlocked,
    // unlocked, locked, unlocked gives 2, not 3.
    int cu = 0;
    for (const auto& country : DataCenter::Instance().BadgeDatas) {
        if (!country.isUnlock) break;
        ++cu;
    }
    // The final two numbers are the same value on purpose: at the end of the levels the place
    // count no longer runs one ahead of the finished ones.
    const std::string expected = "statistics_pv 1900 " + std::to_string(user.TotalWordsSum) + " " +
                                 std::to_string(user.TotalBounsWordsSum) + " " +
                                 std::to_string(DataCenter::Instance().QuoteDatas.size()) + " " +
                                 std::to_string(user.TotalTravel) + " " + std::to_string(cu) + " " +
                                 std::to_string(bcAtEnd) + " " + std::to_string(bcAtEnd);
    EXPECT_TRUE(Has(expected)) << expected;
}

TEST_F(HomeDialogsTest, TheMaskAndTheReturnButtonCloseWithTheirReports) {
    for (const auto& [button, report] : {std::pair{"Mask", "dlg_close blank_click"}, std::pair{"btn_Return", "dlg_close dlg_click"}}) {
        auto window = OpenVisible<UIStatistics>();
        window->View()->OnButtonClick(button);
        // A click while the dialog is closing is still reported, hence the count of 2, but it must
        // not start a second close or remove the window early.
        window->View()->OnButtonClick(button);  // during the close state
        EXPECT_EQ(ReportCount(report), 2);
        EXPECT_NE(manager_->GetWindow<UIStatistics>(), nullptr) << "the close state plays first";
        Frames(30);
        EXPECT_EQ(manager_->GetWindow<UIStatistics>(), nullptr) << button;
        reportLines_.clear();
    }
}

// ---- settings and about ----

TEST_F(HomeDialogsTest, ASwitchFlippedTwiceReportsBothStatesAndEndsAsItBegan) {
    auto window = OpenVisible<UISetting>();
    auto* music = window->View()->MusicCtrl;
    ASSERT_NE(music, nullptr);
    // The starting state is read rather than assumed, so every expectation below is written
    // relative to `was` and holds for music on or off.
    const bool was = AudioManager::Instance().IsMusicEnabled();
    EXPECT_EQ(music->_IsOn, was);
    // The track takes the "on" colour with the knob, not the knob alone.
    auto* fill = music->GetGameObject()->GetRectTransform()->Find("On")->GetGameObject()->GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->GetColor().a, was ? 1.0f : 0.0f);
    music->ChangeStatus();
    // The setting changes at once, while the colour needs the 20 frames that follow to reach its
    // new alpha.
    EXPECT_EQ(DataCenter::Instance().SettingData().MusicEnabled, !was);
    Frames(20);
    EXPECT_FLOAT_EQ(fill->GetColor().a, was ? 0.0f : 1.0f);
    music->ChangeStatus();
    Frames(20);
    EXPECT_FLOAT_EQ(fill->GetColor().a, was ? 1.0f : 0.0f);
    // The report carries the state after the click. Starting with music on, the two lines end in 0
    // and then 1.
    const std::vector<std::string> expected{std::string("switch_click music ") + (was ? "0" : "1"),
                                            std::string("switch_click music ") + (was ? "1" : "0")};
    // Other events may lie between the clicks. Filtering them out allows an exact comparison of
    // number and order.
    std::vector<std::string> switches;
    for (const auto& e : reportLines_) {
        if (e.rfind("switch_click", 0) == 0) switches.push_back(e);
    }
    EXPECT_EQ(switches, expected);
    EXPECT_EQ(AudioManager::Instance().IsMusicEnabled(), was);
    EXPECT_EQ(DataCenter::Instance().SettingData().MusicEnabled, was);

    window->View()->VibrationCtrl->ChangeStatus();
    EXPECT_TRUE(Has("switch_click vibration"));
    // The second flip puts vibration back to the state it had before the test.
    window->View()->VibrationCtrl->ChangeStatus();
}

TEST_F(HomeDialogsTest, ThePrivacyRowShowsOnlyWhenAskedForAndTheBackgroundFitsTheRows) {
    // Indexed by the bool of the loop: slot 0 holds the height without the privacy row, slot 1 the
    // height with it.
    float heights[2] = {};
    for (bool required : {false, true}) {
        // What the consent SDK found at its last update.
        qmtest::StandInAds ads;
        ads.PrivacyOptionsRequired = required;
        ads.Apply([this] { Step(); });
        auto window = OpenVisible<UISetting>();
        auto* view = window->View();
        EXPECT_EQ(view->PSObj->ActiveSelf(), required);
        // Comparing with the row container, not with a fixed number, keeps this valid when rows
        // are added. The last check then proves that the extra row really makes the dialog taller.
        EXPECT_FLOAT_EQ(view->BgRct->SizeDelta().y, view->VerRct->GetRect().height);
        heights[required] = view->BgRct->SizeDelta().y;
        manager_->CloseWindow<UISetting>();
    }
    EXPECT_LT(heights[0], heights[1]);
}

TEST_F(HomeDialogsTest, ContactUsWritesTheFeedbackMailEvenWithoutAClientId) {
    auto window = OpenVisible<UISetting>();
    // No device classes yet: the id cannot be read, the mail still goes.
    window->View()->OnButtonClick("btn_ContactUs");
    StartServices();
    window->View()->OnButtonClick("btn_ContactUs");
    EXPECT_EQ(ReportCount("contact_us_click"), 2);
    const auto urls = platform::UrlOpener::OpenedUrls();
    // Both clicks must have opened a mail link, the one before the services started as well as the
    // one after. A wrong count ends the test here.
    ASSERT_EQ(urls.size(), 2u);
    for (const auto& url : urls) {
        EXPECT_EQ(url.rfind("mailto:", 0), 0u);
        EXPECT_NE(url.find("Quillmarsh"), std::string::npos);
    }
}

TEST_F(HomeDialogsTest, AboutTakesThePlaceOfTheSettingsAndItsPagesHideTheBannerUntilClosed) {
    StartServices();
    auto setting = Corvelle::Analysis::AnalysisSetting::LoadSettings()->PrivacySetting;
    // The addresses go into the settings before `InitAPI`, and the loop further down compares the
    // loaded page with these same two.
    setting->TermsOfServiceUrl = "https://www.quillmarsh.com/terms.html";
    setting->PrivacyPolicyUrl = "https://www.quillmarsh.com/privacy.html";
    auto privacy = std::make_shared<PrivacyModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(privacy);
    privacy->InitAPI();

    auto settings = OpenVisible<UISetting>();
    settings->View()->OnButtonClick("btn_About");
    Frames(3);
    auto about = manager_->GetWindow<UIAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(manager_->GetWindow<UISetting>(), nullptr) << "the about dialog takes its place";
    EXPECT_EQ(about->View()->ProductNameTxt->GetText(), "Quillmarsh");
    EXPECT_EQ(about->View()->VersionTxt->GetText(), engine::AppInfo::Version());

    auto& ads = AdManager::Instance();
    DataCenter::Instance().UserData().PassedClassicLevelID = 5;  // past the levels without a banner
    for (const auto& [button, report, page] :
         {std::tuple{"btn_TOS", "tos_click setting", "https://www.quillmarsh.com/terms.html"},
          std::tuple{"btn_PP", "privacy_policy_click setting", "https://www.quillmarsh.com/privacy.html"}}) {
        SCOPED_TRACE(button);
        // The banner is put up anew for each button, since the checks are that the click hides it
        // and that closing the page returns it.
        ads.ShowBannerAd();
        // Clears the address left by the previous button, so a click that loads nothing cannot
        // pass on the old one.
        platform::android::WebPanel::Reset();
        about->View()->OnButtonClick(button);
        EXPECT_EQ(ReportCount(report), 1);
        EXPECT_FALSE(ads.IsBannerShow());
        EXPECT_EQ(platform::android::WebPanel::LoadedUrl(), page);
        auto* web = dynamic_cast<DefaultPrivacyWeb*>(privacy->LoadPrivacyWeb());
        ASSERT_NE(web, nullptr);
        // Plays the part of the player closing the page. The cast above is needed because this is
        // called on the concrete web class.
        web->OnWebClose();
        EXPECT_TRUE(ads.IsBannerShow()) << "closing the page brings the banner back";
    }
    about->View()->OnButtonClick("btn_Return");
    Frames(30);
    EXPECT_EQ(manager_->GetWindow<UIAbout>(), nullptr);
}

// ---- rate us ----

TEST_F(HomeDialogsTest, TheStarsDecideWhereTheRatingGoes) {
    // Five stars lead to the store page, four to neither place, three or fewer to the feedback
    // dialog. The row with 4 guards the gap between the two outcomes.
    const struct {
        int stars;
        bool store;
        bool feedback;
    } cases[] = {{5, true, false}, {4, false, false}, {3, false, true}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        platform::UrlOpener::Reset();
        auto window = OpenVisible<UIScore>();
        auto* view = window->View();
        // Before a star is chosen the disabled button stands in for the real one, and face 0 is
        // the one shown.
        EXPECT_FALSE(view->SubmitButton->ActiveSelf());
        EXPECT_TRUE(view->DisableSubmitButton->ActiveSelf());
        EXPECT_TRUE(view->SmileImgs[0]->ActiveSelf());
        view->OnClickStart(c.stars);
        EXPECT_TRUE(view->SubmitButton->ActiveSelf());
        // Stars fill up from the left, while exactly one of the six faces shows. With 4 chosen,
        // stars 0 to 3 are lit and star 4 is dark, and face 4 is active.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(view->StarImgs[i]->ActiveSelf(), i < c.stars) << i;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(view->SmileImgs[i]->ActiveSelf(), i == c.stars) << i;
        const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
        // The caption's table entry moves with the choice: four stars read entry 366, one star
        // reads 363.
        EXPECT_EQ(view->SmileText->GetText(), strings.at(362 + c.stars).description);
        view->OnClickSubmit();
        EXPECT_EQ(ReportCount("rate_submit_click " + std::to_string(c.stars)), 1);
        EXPECT_FALSE(view->StarButtons[0]->Interactable());
        const auto urls = platform::UrlOpener::OpenedUrls();
        // The empty test comes first so that `urls[0]` is never read from an empty list.
        EXPECT_EQ(!urls.empty() && urls[0] == UIScoreView::StorePageUrl(), c.store);
        EXPECT_EQ(manager_->GetWindow<UIFeedback>() != nullptr, c.feedback);
        Frames(20);
        EXPECT_EQ(manager_->GetWindow<UIScore>(), nullptr);
        // Left open, the feedback dialog of the row with 3 would satisfy the check of the row with
        // 1.
        if (auto feedback = manager_->GetWindow<UIFeedback>()) feedback->Close();
        Frames(30);
        reportLines_.clear();
    }
}

TEST_F(HomeDialogsTest, TheStorePageTakesTheAppIdAsOneValue) {
    const std::string kept = engine::AppInfo::Identifier();
    // Characters that have a meaning in an address must arrive escaped. A raw & would begin
    // another parameter and a raw # would cut the rest off, so they become %26 and %23.
    const std::pair<const char*, const char*> cases[] = {
        {"com.quillmarsh.wordsearch", "com.quillmarsh.wordsearch"},
        {"a&pkg=b#c d/e?", "a%26pkg%3Db%23c%20d%2Fe%3F"},
    };
    for (const auto& [id, shown] : cases) {
        engine::AppInfo::SetIdentifier(id);
        EXPECT_EQ(UIScoreView::StorePageUrl(), std::string("https://play.google.com/store/apps/details?id=") + shown);
    }
    // The identifier is global, and later tests would otherwise see the made-up one.
    engine::AppInfo::SetIdentifier(kept);
}

TEST_F(HomeDialogsTest, DuringTheCloseASecondSubmitDoesNothingAndATapOnlyReports) {
    auto window = OpenVisible<UIScore>();
    auto* view = window->View();
    view->OnClickStart(4);
    view->OnClickStart(4);  // the same again changes nothing
    EXPECT_EQ(window->StarIdx(), 4);
    view->OnClickSubmit();
    Frames(6);  // 0.1 s of the 0.2 s close
    view->OnClickSubmit();
    // The tap on the mask is reported although the dialog is already closing, whereas the second
    // submit above leaves no report.
    view->OnClickMaskClose();
    EXPECT_EQ(ReportCount("rate_submit_click 4"), 1);
    EXPECT_EQ(ReportCount("dlg_close blank_click"), 1);
    EXPECT_NE(manager_->GetWindow<UIScore>(), nullptr);
    // Together with the 6 frames before, 18 have passed, more than the 12 that a 0.2 s close takes
    // at 60 frames a second.
    Frames(12);
    EXPECT_EQ(manager_->GetWindow<UIScore>(), nullptr);
    Frames(30);  // nothing closes twice
    EXPECT_EQ(ReportCount("rate_us_pv"), 1);
}

}  // namespace
