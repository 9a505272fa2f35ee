/*
 * Drives the window that offers coins for watching an ad, from opening through the watch, the
 * grant and the coin flight to the close. The tests click buttons by name through the view, step
 * frames until a state is reached, then compare the coin balance, the opener's counter, the
 * recorded reports and the ad plug-in's call log. The balance and the counter are checked apart,
 * because the balance changes at once and the counter follows as the coins land. The last test
 * renders the offer and the loading window and samples pixels.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "support/ScreenshotCheck.h"
#include "game/services/AdManager.h"
#include "game/services/UIAdCoinView.h"
#include "game/services/UIAdLoadView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/VesmerMediation.h"
#include "platform/android/adplugin/AdPluginScenario.h"

using Tarnwick::Api::VesmerMediation;

namespace {

class UIAdCoinViewTest : public qmtest::LevelFixture {
protected:
    // Ads are started and given two frames before the listener is added, so reports made during
    // that start are not in events_.
    void SetUp() override {
        LevelFixture::SetUp();
        StartAds();
        SetAdReady(true);
        Frames(2);
        eventHandle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    // The listener captures this, so it is removed before the long run of frames and before the
    // fixture is torn down.
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(eventHandle_);
        Frames(2 * 60);  // a toast's wait ends, so none outlives the test
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    void SetAdReady(bool ready) { UseAds(ready); }

    // The opener's screen with its coin counter, as a level or home view has.
    UICoinComponent* MakeCounter() {
        opener_ = engine::GameObject::CreateUI("Opener", manager_->UIRoot());
        auto* go = engine::GameObject::CreateUI("CoinDisplay", opener_->GetTransform());
        // Kept inactive while the component is added and wired, so that by the time the object is
        // activated its name, text and icon are all set.
        go->SetActive(false);
        auto* counter = go->AddComponent<UICoinComponent>();
        counter->UniqueName = "CoinDisplayInLevel";
        counter->CoinText = engine::GameObject::CreateUI("Num", go->GetTransform())->AddComponent<engine::Text>();
        counter->CoinImageTrans = engine::GameObject::CreateUI("Icon", go->GetTransform())->GetComponent<engine::RectTransform>();
        go->SetActive(true);
        return counter;
    }

    // Opens the window with the sources the reports are checked against: classic_hint_lack returns
    // in the coin_change line and classic_hint_get in the page view. The counter may be null. The
    // sources are set before any frame runs, because the page view is reported during the three
    // frames here.
    std::shared_ptr<UIAdCoin> Open(UICoinComponent* counter) {
        auto window = manager_->OpenWindow<UIAdCoin>();
        window->SetFromSource("classic_hint_coins", "classic_hint_lack");
        window->SetFromPvSource("classic_hint_get");
        window->SetUICoinComponent(counter);
        Frames(3);
        EXPECT_TRUE(window->IsVisible());
        return window;
    }

    // Runs frames until `done` holds, at most `limit`.
    void RunUntil(const std::function<bool()>& done, int limit = 15 * 60) {
        // The condition is tested before each step, so no frame runs if it already holds. Reaching
        // the limit is silent, so callers check the state again afterwards. The default limit is
        // 900 steps.
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // Calls the view's handler directly, so no pointer position or hit test is involved.
    void Click(const std::shared_ptr<UIAdCoin>& window, const std::string& button) { window->View()->OnButtonClick(button); }
    // Counts whole-line matches; a report with further parameters is a different line.
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    static int Coins() { return DataCenter::Instance().Coin(); }
    bool Open() const { return manager_->GetWindow<UIAdCoin>() != nullptr; }

    // The plug-in's calls and callbacks of that name for one unit, oldest first.
    std::vector<nlohmann::json> PluginEntries(const std::string& name, const std::string& unit) const {
        // Reads the plug-in's log afresh on each call; a log that can't be opened gives an empty
        // list. The unit is looked for in the second argument, then in the first, since entries
        // that carry a client id have it ahead of the unit.
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions turns a malformed or half-written line into a non-object,
            // which the next check skips.
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || (json.value("call", "") != name && json.value("callback", "") != name)) continue;
            if (json["args"].is_array() && json["args"].size() >= 2 && json["args"][1] == unit) out.push_back(json);
            else if (json["args"].is_array() && !json["args"].empty() && json["args"][0] == unit) out.push_back(json);
        }
        return out;
    }

    engine::GameObject* opener_ = nullptr;
    std::vector<std::string> events_;
    engine::EventHandle eventHandle_ = 0;
};

TEST_F(UIAdCoinViewTest, ShowsTheOfferAndReportsItsPageWhenVisible) {
    auto window = Open(nullptr);
    EXPECT_EQ(window->View()->CoinTxt->GetText(), "x50");
    auto offer = GameFramework::Config::ConfigTables::Instance().StringTableDict().at(64).description;
    // The expected tip is built from the string table with 50 filled in, so a reworded text does
    // not break the test.
    EXPECT_EQ(window->View()->CoinTipTxt->GetText(), engine::Format(offer, 50));
    EXPECT_EQ(Count("more_coins_pv classic_hint_get"), 1);
}

TEST_F(UIAdCoinViewTest, TwoWatchesGrantOneHundredCoinsEachWithItsFlight) {
    auto* counter = MakeCounter();
    // Noted before the window opens, because opening moves the counter under the window's root.
    auto* home = counter->GetTransform()->Parent();
    const int before = Coins();
    auto window = Open(counter);
    EXPECT_EQ(counter->GetTransform()->Parent(), window->View()->ViewRoot()) << "the balance shows above the window";

    for (int watch = 1; watch <= 2; ++watch) {
        Click(window, "btn_Watch");
        // The flight starts only after the ad has run and the reward has come back, so the click
        // alone is not enough.
        RunUntil([&] { return window->AnimationPlaying(); }, 60);
        ASSERT_TRUE(window->AnimationPlaying()) << watch;
        // The balance is credited before the coins land. In the second watch it is already before
        // + 100 while the counter still shows before + 50, and the two meet when the flight ends.
        EXPECT_EQ(Coins(), before + 50 * watch);
        EXPECT_EQ(counter->CoinNumber(), before + 50 * (watch - 1)) << "the counter counts up as coins land";

        Click(window, "Mask");  // ignored during the flight
        Frames(2);
        EXPECT_TRUE(Open());
        RunUntil([&] { return !window->AnimationPlaying(); });
        EXPECT_EQ(counter->CoinNumber(), before + 50 * watch);
    }
    EXPECT_EQ(Count("coin_change classic_hint_lack 50"), 2);
    EXPECT_EQ(Count("watch_click"), 2);
    // The Mask clicks made during both flights must not have reported a close.
    EXPECT_EQ(Count("dlg_close blank_click"), 0);

    Click(window, "Mask");
    // Reporting the close and sending the counter home both happen in the click itself, while the
    // window goes some frames later.
    EXPECT_EQ(Count("dlg_close blank_click"), 1);
    EXPECT_EQ(counter->GetTransform()->Parent(), home);
    RunUntil([&] { return !Open(); }, 30);
    EXPECT_FALSE(Open()) << "closed 0.2 s after the close state";
    EXPECT_EQ(counter->GetTransform()->Parent(), home);
}

TEST_F(UIAdCoinViewTest, AWatchFilledByTheLowerUnitGrantsTheCoinsAndLoadsTheNext) {
    constexpr const char* kFirst = "ca-app-pub-0000111122223333/3000000001";
    constexpr const char* kSecond = "ca-app-pub-0000111122223333/3000000002";
    // The rewarded placement fills from its second unit only.
    UseAds(false);
    platform::android::AdPluginScenario scenario;
    // The first unit fails and the second fills, so a reward can come only by falling through to
    // the second.
    scenario.Units[kFirst].Loads = {platform::android::AdPluginScenario::Load::Failed()};
    scenario.Units[kSecond].Loads = {platform::android::AdPluginScenario::Load::Filled(1.0)};
    scenario.Units[kSecond].Show.ShowMs = 100;
    qmtest::StandInAds ads;
    ads.AdReady = true;
    ads.Custom = scenario;
    UseAds(ads, {Tarnwick::Api::AdFormat::Reward});

    const int before = Coins();
    auto window = Open(nullptr);
    Click(window, "btn_Watch");
    RunUntil([&] { return Coins() != before; }, 120);
    EXPECT_EQ(Coins(), before + 50);
    // Must hold before the next line takes element 0, since an empty list would be read out of
    // range.
    ASSERT_EQ(PluginEntries("Client_Show", kSecond).size(), 1u);
    // The first argument of Client_Show identifies the client, which ties the later destroy to
    // this very ad and not to another client of the same unit.
    const auto shownClient = PluginEntries("Client_Show", kSecond)[0]["args"][0].get<std::int64_t>();
    // If no close was logged, at() throws and the test fails here.
    const double closedAt = PluginEntries("OnAdClosed", kSecond).at(0)["time"].get<double>();
    // Gives the destroy and the next load a few frames to follow the close.
    Frames(5);
    int destroyed = 0;
    for (const auto& e : PluginEntries("Client_Destroy", kSecond)) destroyed += e["args"][0] == shownClient;
    EXPECT_EQ(destroyed, 1) << "the shown ad's client, once";
    int later = 0;
    // The first unit was also loaded, and failed, before the show; comparing times leaves that
    // load out and counts only a new round.
    for (const auto& e : PluginEntries("Client_Load", kFirst)) later += e["time"].get<double>() >= closedAt;
    EXPECT_GE(later, 1) << "the next load starts after the close";
}

TEST_F(UIAdCoinViewTest, TheReturnButtonClosesWithItsOwnReport) {
    auto window = Open(nullptr);
    Click(window, "btn_Return");
    // The close animation is still running, so a second report here would raise the count to 2.
    Click(window, "btn_Return");  // already closing
    EXPECT_EQ(Count("dlg_close dlg_click"), 1);
    RunUntil([&] { return !Open(); }, 30);
    EXPECT_FALSE(Open());
}

// The grant must not depend on the flight: with a null counter the coins are credited and the
// effect window is never opened.
TEST_F(UIAdCoinViewTest, WithoutACounterTheCoinsComeWithoutAFlight) {
    const int before = Coins();
    auto window = Open(nullptr);
    Click(window, "btn_Watch");
    Frames(10);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_FALSE(window->AnimationPlaying());
    EXPECT_EQ(manager_->GetWindow<UICoinEffect>(), nullptr);
}

TEST_F(UIAdCoinViewTest, WithNoAdTheWindowStaysOpenWithOnlyTheToast) {
    SetAdReady(false);
    auto* counter = MakeCounter();
    const int before = Coins();
    auto window = Open(counter);
    Click(window, "btn_Watch");
    // Six seconds of frames, long enough for the request to give up and the toast to appear.
    Frames(6 * 60);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(window->AnimationPlaying());
    std::string toast;
    // Keeps the text of the last toast found; with no toast the string stays empty and the
    // comparison fails.
    for (auto* t : ToastManager::Instance().Root()->GetComponentsInChildren<UIToast>()) toast = t->TipText->GetText();
    EXPECT_EQ(toast, GameFramework::Config::ConfigTables::Instance().StringTableDict().at(66).description);
    // The window is still open, so the counter has not been sent home.
    EXPECT_EQ(counter->GetTransform()->Parent(), window->View()->ViewRoot());
}

TEST_F(UIAdCoinViewTest, ClosedByTheUIManagerDuringAFlightTheCounterGoesHome) {
    auto* counter = MakeCounter();
    auto* home = counter->GetTransform()->Parent();
    // Becomes false if the component is destroyed, so the test can check it before using the raw
    // pointer again.
    engine::Ref<UICoinComponent> alive = counter;
    auto window = Open(counter);
    Click(window, "btn_Watch");
    RunUntil([&] { return window->AnimationPlaying(); }, 60);
    ASSERT_TRUE(window->AnimationPlaying());
    // Closes without any button click, so returning the counter can't rely on the click handler,
    // and it happens while coins are still in flight.
    manager_->CloseWindow<UIAdCoin>();  // as the level flow does when it leaves
    Frames(2);
    ASSERT_TRUE(alive) << "the opener's counter outlives the window";
    EXPECT_EQ(counter->GetTransform()->Parent(), home);
    // The coin effect is a window of its own and may outlast this one. Once it is gone or hidden
    // the counter must match the balance, not stop at a half-counted number.
    RunUntil([&] { return manager_->GetWindow<UICoinEffect>() == nullptr || !manager_->GetWindow<UICoinEffect>()->IsShown(); });
    EXPECT_EQ(counter->CoinNumber(), Coins());
}

TEST_F(UIAdCoinViewTest, TheOfferAndTheLoadingWindowAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    // Two frames run before each shot, so that the picture shows the current state of the windows.
    auto shoot = [&](const std::string& name) {
        Frames(2);
        auto shot = qmtest::SaveArtefactScreenshot(presenter, name);
        EXPECT_NE(shot, nullptr);
        return shot;
    };
    auto window = Open(MakeCounter());
    Frames(30);
    auto offer = shoot("ad_coin.png");
    // The panel is light where the backdrop darkens the screen.
    EXPECT_GT(offer->GetPixel(540, 1300).r, 200);
    EXPECT_LT(offer->GetPixel(30, 30).r, 50);
    // Closed before the next shot, which would otherwise show the offer as well.
    manager_->CloseWindow<UIAdCoin>();

    SetAdReady(false);
    // With no ad ready the request stays pending, which keeps the loading window up for the 30
    // frames before the shot.
    AdManager::Instance().ShowRewardAd("bonus_words_double", nullptr, AdManager::RewardAdTimeOut);
    Frames(30);
    ASSERT_NE(manager_->GetWindow<UIAdLoad>(), nullptr);
    auto loading = shoot("ad_load.png");
    // The busy indicator turns at the centre, light on the dark backdrop.
    int brightest = 0;
    // Takes the brightest green value in a 160 by 160 square around the centre of the 1080 by 2135
    // screen (x 460 to 619, y 987 to 1146). The indicator turns, so one fixed pixel could be dark
    // in this frame.
    for (int y = 1067 - 80; y < 1067 + 80; ++y)
        for (int x = 540 - 80; x < 540 + 80; ++x) brightest = std::max<int>(brightest, loading->GetPixel(x, y).g);
    EXPECT_GT(brightest, 230);
    EXPECT_LT(loading->GetPixel(30, 30).g, 50);
}

}  // namespace
