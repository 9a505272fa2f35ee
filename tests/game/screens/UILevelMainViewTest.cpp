/*
 * Plays the level screen through its button ids and checks what each tap does to the boosters in
 * stock, the coins, the board and the open windows. The fixture records the events that BiReport
 * sends during a test, so both the game state and what was reported can be compared. A typical
 * test sets the counters in UserData, enters a level, taps, and then reads the level and
 * DataCenter back. Clicks pass a gate of half a second, which is why the taps are spaced in game
 * time. Several managers used here are singletons that outlast a test, so tests that change them
 * put them back at their end.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/screens/UIBackgroundView.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/GlobalTimer.h"
#include "game/data/records/UserData.h"
#include "game/data/records/SettingData.h"
#include "core/haptics/VibrationModule.h"
#include "core/haptics/VibrationSettings.h"
#include "core/settings/SettingStore.h"
#include "engine/core/DateTime.h"
#include "game/features/ActivityManager.h"
#include "game/features/UIDailyView.h"
#include "game/ui/audio/VibrationManager.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/VibrateClient.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/boosters/LevelItemCtrl.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UILevelMainView.h"
#include "game/services/UIAdCoinView.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"
#include "mediation/api/VesmerMediation.h"

namespace {

using qmtest::LevelFixture;

// One reported event, held by value so that it can be read long after the callback has returned.
struct Sent {
    std::string name;
    BiParams params;
};

// The level screen's controls, tapped as the player taps them.
class UILevelMainViewTest : public LevelFixture {
protected:
    // The base comes first, so events raised while it sets the game up are not recorded.
    void SetUp() override {
        LevelFixture::SetUp();
        // The handler captures this fixture and BiReport outlives it, so the handle is kept for
        // TearDown to remove.
        sentHandle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& p) { sent_.push_back({name, p}); });
    }
    // Runs in the reverse order of SetUp: once the handler is gone, nothing the base does while
    // closing down can reach sent_.
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(sentHandle_);
        LevelFixture::TearDown();
    }

    std::shared_ptr<UILevelMain> Window() { return manager_->GetWindow<UILevelMain>(); }
    // Needs an open level window, since it dereferences the result of GetWindow. After leaving a
    // level, ask manager_ instead.
    UILevelMainView& View() { return *Window()->View(); }

    // A tap past the click gate.
    void Tap(const std::string& button) {
        // 0.6 s is longer than the gate's half second, so a click just before this one cannot
        // swallow it.
        Step(0.6);
        View().OnButtonClick(button);
        Step();
    }

    // A null pointer counts as not shown, and so does an active object under an inactive parent,
    // because the whole hierarchy is asked.
    static bool Shown(engine::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    static bool Shown(engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

    // Returns copies in the order of sending, so back() is the latest event of that name. The
    // result is empty if there was none, which callers assert before using back().
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (const auto& s : sent_) {
            if (s.name == name) out.push_back(s);
        }
        return out;
    }

    // The first matching key wins. A missing key gives a default BiValue, on which std::get throws
    // if it does not hold the type asked for.
    static BiValue Param(const Sent& s, const std::string& key) {
        for (const auto& [k, v] : s.params) {
            if (k == key) return v;
        }
        return BiValue{};
    }

    // Grows from SetUp to TearDown; a test clears it to count from a chosen moment.
    std::vector<Sent> sent_;
    engine::EventHandle sentHandle_ = 0;
};

// Walks one row for each stage of the game and compares visibility control by control, then the
// title and the page event, which depend on the mode.
TEST_F(UILevelMainViewTest, EachLevelShowsTheControlsItHasReached) {
    // One flag can stand for two controls: extras covers rotate and return, hint covers the hint
    // booster and the ad coin button.
    struct Case {
        int level;
        LevelMode mode;
        bool coin, extras, hint, fan, dian;
    };
    // Level 4 brings coins, extras and hint, level 7 adds the fan and level 15 the lightning. The
    // daily row is level 1 again but expects everything, so there the mode decides and not the
    // number.
    const Case cases[] = {
        {1, LevelMode::Classic, false, false, false, false, false},
        {4, LevelMode::Classic, true, true, true, false, false},
        {7, LevelMode::Classic, true, true, true, true, false},
        {15, LevelMode::Classic, true, true, true, true, true},
        {1, LevelMode::DailyChallenge, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this, the page event of an earlier row would satisfy the check of a later one.
        sent_.clear();
        Enter(c.level, c.mode);
        auto& v = View();
        EXPECT_EQ(Shown(v.CoinComponent), c.coin);
        EXPECT_EQ(Shown(v.RotateObj), c.extras);
        EXPECT_EQ(Shown(v.ReturnObj), c.extras);
        EXPECT_EQ(Shown(v.HintCtrl), c.hint);
        EXPECT_EQ(Shown(v.AdCoinObj), c.hint);
        EXPECT_EQ(Shown(v.FanCtrl), c.fan);
        EXPECT_EQ(Shown(v.DianCtrl), c.dian);
        ASSERT_NE(v.LevelTitleText, nullptr);
        if (c.mode == LevelMode::DailyChallenge) {
            EXPECT_EQ(v.LevelTitleText->GetText(), GlobalTimer::GetDailyLevelTimeStr());
            EXPECT_FALSE(Named("daily_gaming_pv").empty());
        } else {
            // Looks only for the number inside the title, so the wording around it may change.
            EXPECT_NE(v.LevelTitleText->GetText().find(std::to_string(c.level)), std::string::npos);
            EXPECT_FALSE(Named("classic_gaming_pv").empty());
        }
        // Leaves the level and lets two frames pass, so the next row starts from a freshly entered
        // level.
        GameApp::Instance().ExitLevel();
        Frames(2);
    }
}

// Traces the order of payment. The free use gives one line and leaves two owned hints, the next
// two taps take those with the coins still at 1000, and the fourth tap costs 200, leaving 800
// coins and four lines.
TEST_F(UILevelMainViewTest, TheHintSpendsTheFreeUseThenTheOwnedOnesThenCoins) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeHintItemUsed = false;
    user.HintItemCount = 0;
    user.CoinCount = 1000;
    auto& level = Enter(15);
    const auto hinted = [&] { return level.GetHintAnswerLines().size(); };

    Tap("FreeHint");
    EXPECT_TRUE(user.FreeHintItemUsed);
    EXPECT_EQ(user.HintItemCount, 2);
    EXPECT_EQ(hinted(), 1u);
    Tap("OwnedHint");
    // This is not the id that was tapped for the owned hint before, yet it takes the last owned
    // one: the stock decides how a hint is paid, not the id.
    Tap("Hint");
    EXPECT_EQ(user.HintItemCount, 0);
    EXPECT_EQ(DataCenter::Instance().Coin(), 1000);
    Tap("Hint");
    EXPECT_EQ(hinted(), 4u);
    EXPECT_EQ(DataCenter::Instance().Coin(), 800);
    // Reads the last coin change, since others may come before it. A spend is reported as a
    // negative number.
    auto spends = Named("coin_change");
    ASSERT_FALSE(spends.empty());
    EXPECT_EQ(std::get<std::string>(Param(spends.back(), "scene")), "hint_use");
    EXPECT_EQ(std::get<std::int64_t>(Param(spends.back(), "num")), -200);
}

// 199 is one coin short of the price of 200, the closest case that must be refused.
TEST_F(UILevelMainViewTest, AHintThePlayerCannotPayForOffersCoinsAndChangesNothing) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeHintItemUsed = true;
    user.HintItemCount = 0;
    user.CoinCount = 199;
    auto& level = Enter(15);
    Tap("Hint");
    EXPECT_TRUE(level.GetHintAnswerLines().empty());
    EXPECT_EQ(DataCenter::Instance().Coin(), 199);
    ASSERT_NE(manager_->GetWindow<UIAdCoin>(), nullptr);
    const auto pv = Named("more_coins_pv");
    ASSERT_FALSE(pv.empty());
    EXPECT_EQ(std::get<std::string>(Param(pv.back(), "type")), "classic_hint_get");
}

// A booster that has something to do but cannot be paid for offers coins
// for an ad, with no toast and nothing spent; one with nothing to do says
// so, however few coins there are.
TEST_F(UILevelMainViewTest, ABoosterThePlayerCannotPayForOffersCoinsWithoutAToast) {
    // No toast of an earlier test in this process still holds the queue.
    ToastManager::Instance().Deinit();
    StartAds();
    UseAds(true);
    // Texts of the toasts now on show. Without a root there can be none, so the list is empty.
    const auto toasts = [] {
        std::vector<std::string> out;
        if (auto* root = ToastManager::Instance().Root()) {
            for (auto* toast : root->GetComponentsInChildren<UIToast>()) out.push_back(toast->TipText->GetText());
        }
        return out;
    };
    struct Case {
        const char* button;
        // Differs from the button id: the lightning, "Dian", is reported as "blast".
        const char* name;  // of the ad-coin sources
        int price;
    };
    auto& user = DataCenter::Instance().UserData();
    // Each booster is tried with one coin too few: 199, 299 and 399.
    for (const Case& c : {Case{"Hint", "hint", 200}, Case{"Fan", "fan", 300}, Case{"Dian", "blast", 400}}) {
        SCOPED_TRACE(c.button);
        // With the free uses gone and the stock empty, coins are the only way left to pay.
        user.FreeHintItemUsed = user.FreeFanItemUsed = user.FreeDianItemUsed = true;
        user.HintItemCount = user.FanItemCount = user.DianItemCount = 0;
        user.CoinCount = c.price - 1;
        auto& level = Enter(15);
        // Cleared after Enter, so the count of exactly one offer below belongs to the tap alone.
        sent_.clear();
        Tap(c.button);
        EXPECT_TRUE(toasts().empty());
        auto offer = manager_->GetWindow<UIAdCoin>();
        ASSERT_NE(offer, nullptr);
        const auto pv = Named("more_coins_pv");
        ASSERT_EQ(pv.size(), 1u);
        EXPECT_EQ(std::get<std::string>(Param(pv[0], "type")), std::string("classic_") + c.name + "_get");
        EXPECT_EQ(DataCenter::Instance().Coin(), c.price - 1);
        EXPECT_TRUE(level.GetHintAnswerLines().empty());
        EXPECT_TRUE(level.GetFanCharIndexes().empty());
        // The coins the ad gives count for the booster that lacked them.
        offer->WatchAD();
        // Ends as soon as the balance moves. The limit of 600 steps turns a reward that never
        // comes into a failed check instead of a hang.
        for (int i = 0; i < 10 * 60 && DataCenter::Instance().Coin() == c.price - 1; ++i) Step();
        const auto coins = Named("coin_change");
        ASSERT_FALSE(coins.empty());
        EXPECT_EQ(std::get<std::string>(Param(coins.back(), "scene")), std::string("classic_") + c.name + "_lack");
        // The coin animation has to finish before the window is closed and the level left.
        for (int i = 0; i < 15 * 60 && offer->AnimationPlaying(); ++i) Step();
        offer->CloseWindow();
        GameApp::Instance().ExitLevel();
        Frames(30);
    }
    // Nothing to blow away: the fan says so and offers nothing.
    user.FreeFanItemUsed = true;
    // A stock of nine covers the five taps allowed below, so no coins are needed while the letters
    // are blown away.
    user.FanItemCount = 9;
    user.CoinCount = 0;
    auto& level = Enter(15);
    for (int i = 0; i < 5 && level.HasAnyConfusedWordCharToFan(); ++i) Tap("Fan");
    ASSERT_FALSE(level.HasAnyConfusedWordCharToFan());
    // Now the fan can be paid for neither from stock nor with coins. The toast and the missing
    // offer show that having nothing to do is tested before the price.
    user.FanItemCount = 0;
    Frames(4 * 60);  // earlier toasts go
    Tap("Fan");
    // Compares the whole list, so a second toast would fail as well.
    EXPECT_EQ(toasts(), std::vector<std::string>{StringOf(462)});
    EXPECT_EQ(manager_->GetWindow<UIAdCoin>(), nullptr);
    // Lets the toast run out and empties the manager, so that no toast is carried into the next
    // test.
    Frames(4 * 60);
    ToastManager::Instance().Deinit();
}

// Calls OnButtonClick directly, because Tap would step past the gate. The second click comes 0.2 s
// after the first, so there is one line and the stock goes from 5 to 4, not 3.
TEST_F(UILevelMainViewTest, ASecondTapWithinHalfASecondIsIgnored) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeHintItemUsed = true;
    user.HintItemCount = 5;
    auto& level = Enter(15);
    Step(0.6);
    View().OnButtonClick("Hint");
    Step(0.2);
    View().OnButtonClick("Hint");
    EXPECT_EQ(level.GetHintAnswerLines().size(), 1u);
    EXPECT_EQ(user.HintItemCount, 4);
}

TEST_F(UILevelMainViewTest, RotatingDuringTheHalfTurnDoesNothingMore) {
    auto& level = Enter(15);
    Step(0.6);
    View().OnButtonClick("Rotate");
    // Read after the first click, so this is already the turned state that the second call must
    // leave alone.
    const bool reversed = level.IsWordBoardReversed();
    EXPECT_TRUE(View().Board()->IsReversing());
    sent_.clear();
    // Goes to the window and not through the view's click, so the click gate cannot be what
    // refuses it; the running turn must.
    Window()->OnClickReverseButton();
    EXPECT_EQ(level.IsWordBoardReversed(), reversed);
    EXPECT_TRUE(Named("item_use").empty());
}

TEST_F(UILevelMainViewTest, FanningWithNothingLeftSpendsNothing) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeFanItemUsed = true;
    user.FanItemCount = 9;
    auto& level = Enter(15);
    // How many taps clear the board depends on the level. Five is the limit, and the assertion
    // after the loop catches a board that needs more.
    for (int i = 0; i < 5 && level.HasAnyConfusedWordCharToFan(); ++i) Tap("Fan");
    ASSERT_FALSE(level.HasAnyConfusedWordCharToFan());
    // Taken only now, since the loop used up an unknown part of the nine.
    const int left = user.FanItemCount;
    EXPECT_FALSE(View().FanCtrl->MaskObj.Get() == nullptr);
    Tap("Fan");
    EXPECT_EQ(user.FanItemCount, left);
    Frames(20, 0.5);  // the toast goes
}

// Hints are tapped until two words are left, for example 8 of 10, and one lightning must then show
// both for a single use, taking the stock from 2 to 1.
TEST_F(UILevelMainViewTest, LightningShowsTheLastTwoWordsAndSpendsOneUse) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeDianItemUsed = true;
    user.DianItemCount = 2;
    user.FreeHintItemUsed = true;
    // Large enough that the hints before the lightning do not run out.
    user.HintItemCount = 50;
    auto& level = Enter(15);
    const std::size_t answers = level.GetWordMap()->Lines.size();
    while (level.GetHintAnswerLines().size() + 2 < answers) Tap("Hint");
    Tap("Dian");
    // The answers are complete one step after the tap, while the animation may go on; its end is
    // awaited separately below.
    EXPECT_EQ(level.GetHintAnswerLines().size(), answers);
    EXPECT_EQ(user.DianItemCount, 1);
    EXPECT_FALSE(level.HasAnyPromptWordToHint());
    for (int i = 0; i < 120 && Window()->IsDianPlaying(); ++i) Step();
    EXPECT_FALSE(Window()->IsDianPlaying());
}

// Both buttons open the same window, and only the reported type tells which of them the player
// used.
TEST_F(UILevelMainViewTest, TheCoinButtonsOpenTheOfferWithTheirSources) {
    struct Case {
        const char* button;
        const char* pv;
    };
    for (const Case& c : {Case{"Coin", "classic_coins_get"}, Case{"AdCoin", "classic_video"}}) {
        SCOPED_TRACE(c.button);
        Enter(15);
        sent_.clear();
        Tap(c.button);
        ASSERT_NE(manager_->GetWindow<UIAdCoin>(), nullptr);
        const auto pv = Named("more_coins_pv");
        ASSERT_FALSE(pv.empty());
        EXPECT_EQ(std::get<std::string>(Param(pv.back(), "type")), c.pv);
        GameApp::Instance().ExitLevel();
        Frames(2);
    }
}

// "SkinnedButton" is the id of the back button. The level window must be gone and not just covered
// by the home view.
TEST_F(UILevelMainViewTest, TheBackButtonLeavesForTheHomeView) {
    Enter(15);
    Tap("SkinnedButton");
    Frames(2);
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UILevelMain>(), nullptr);
    const auto quit = Named("game_quit");
    ASSERT_FALSE(quit.empty());
    EXPECT_EQ(std::get<std::string>(Param(quit.back(), "scene")), "page_back");
}

// Back at the home, the next level plays on its own board: the session the
// back button left is the current one again.
TEST_F(UILevelMainViewTest, ALevelEnteredAfterTheBackButtonShowsItsBoard) {
    Enter(15);
    Tap("SkinnedButton");
    Frames(2);
    auto& level = Enter(16);
    // Compares addresses: the current session has to be the very object Enter returned, not one
    // left from level 15.
    EXPECT_EQ(LevelManager::Instance(), &level);
    ASSERT_NE(Window(), nullptr);
    auto* board = View().Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->CurrentWordMap().has_value());
    // Reads the letters along level 16's first line from the board's map and from the level's own;
    // they agree only if the board shows that line.
    EXPECT_EQ(board->CurrentWordMap()->GetMapCharsByWordLine(level.GetWordMap()->Lines[0]),
              level.GetWordMap()->GetMapCharsByWordLine(level.GetWordMap()->Lines[0]));
}

// The same button as in a classic level, but the mode sends the player to the daily view, and the
// home must not open on the way.
TEST_F(UILevelMainViewTest, InTheDailyChallengeTheBackButtonLeavesForTheDailyView) {
    Enter(1, LevelMode::DailyChallenge);
    Tap("SkinnedButton");
    Frames(2);
    EXPECT_NE(manager_->GetWindow<UIDaily>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UILevelMain>(), nullptr);
}

TEST_F(UILevelMainViewTest, EachSelectedLetterPlaysItsLinkSoundWithAMediumPulse) {
    using platform::android::VibrateClient;
    // The settings, the module and the player's own switch are all in place before
    // VibrationManager is initialised, since Init takes up the module registered with GameContext.
    VibrateClient::Register();
    VibrateClient::SetHasVibrator(true);
    Plinthar::GameServices::SettingStore::RegisterSettings(Plinthar::Kit::Vibrate::VibrationSettings::Shipped());
    auto module = std::make_shared<Plinthar::Kit::Vibrate::VibrationModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(module);
    module->InitAPI();
    DataCenter::Instance().SettingData().VibrationEnabled = true;
    VibrationManager::Instance().Init();
    Enter(15);
    auto& audio = AudioManager::Instance();
    // The sound follows the count but stays between 1 and 10: 0 and 1 both play the first, 2 the
    // second, and 12 the tenth.
    for (const auto& [count, sound] : {std::pair{0, "se_link_1"}, {1, "se_link_1"}, {2, "se_link_2"}, {12, "se_link_10"}}) {
        SCOPED_TRACE(count);
        // Sounds and calls are emptied for each count, because the checks below compare complete
        // lists.
        audio.StopAllSound();
        VibrateClient::Clear();
        Window()->SelectChar(count);
        EXPECT_EQ(audio.SoundNames(), std::vector<std::string>{sound});
        // The expected call into Java carries the mode as a 32-bit integer. A second pulse for the
        // same letter would also fail the comparison.
        const platform::android::JavaCall medium{platform::android::JavaCallKind::Static, VibrateClient::ClassName, "HapticFeedback",
                                                 {static_cast<std::int32_t>(VibrationManager::HapticMode::Medium)}};
        EXPECT_EQ(VibrateClient::Calls(), std::vector<platform::android::JavaCall>{medium});
    }
    // The reset has to precede Init, which would otherwise find the registered module again and
    // keep it for later tests.
    Plinthar::GameServices::GameContext::Reset();
    VibrationManager::Instance().Init();  // lets go of the module
    platform::android::AndroidBridge::Reset();
}

TEST_F(UILevelMainViewTest, WithNoWordLeftToHintTheHintAndLightningGrey) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeHintItemUsed = true;
    user.HintItemCount = 50;
    auto& level = Enter(15);
    // A control with no mask object counts as not greyed.
    const auto greyed = [](LevelItemCtrl* ctrl) { return ctrl->MaskObj.Get() && ctrl->MaskObj->ActiveSelf(); };
    EXPECT_FALSE(greyed(View().HintCtrl));
    EXPECT_FALSE(greyed(View().DianCtrl));
    // Each tap uses one of the 50 hints, so the stock outlasts the 20 taps allowed here.
    for (int i = 0; i < 20 && level.HasAnyPromptWordToHint(); ++i) Tap("Hint");
    ASSERT_FALSE(level.HasAnyPromptWordToHint());
    EXPECT_TRUE(greyed(View().HintCtrl));
    EXPECT_TRUE(greyed(View().DianCtrl));
    // The fan works on letters and not on words, so running out of words to hint leaves it usable.
    EXPECT_FALSE(greyed(View().FanCtrl)) << "letters are still left to fan";
    const int left = user.HintItemCount;
    Tap("Hint");
    EXPECT_EQ(user.HintItemCount, left);
    Frames(20, 0.5);  // the toast goes
}

// The word brain's buffs: the buy buff halves the price under its own
// reason, the use buff hints two words a tap.
TEST_F(UILevelMainViewTest, WordBrainBuffsHalveTheHintPriceAndDoubleTheHint) {
    // The experiment group is chosen before ActivityManager is initialised, and the assertion
    // confirms that the activity really runs.
    StartServices({{"word_brain_list", Plinthar::ExperimentGroup::B}});
    ActivityManager::Instance().Init();
    ASSERT_TRUE(ActivityManager::Instance().IsWordBrainActive());
    auto& user = DataCenter::Instance().UserData();
    user.FreeHintItemUsed = true;
    user.HintItemCount = 0;
    user.CoinCount = 1000;
    // A tick is 100 ns, so an hour is 3600 times 10,000,000 ticks.
    const auto inAnHour = engine::DateTime::Now().Ticks() + 36'000'000'000LL;
    user.SetWordBrainItemCountdown(WordBrainRewardType::HintBuy, inAnHour);
    auto& level = Enter(15);

    // With the buy buff alone the price is 200 / 2 = 100, so 1000 coins become 900 and one line is
    // shown.
    Tap("Hint");
    EXPECT_EQ(level.GetHintAnswerLines().size(), 1u);
    EXPECT_EQ(DataCenter::Instance().Coin(), 900);
    auto spends = Named("coin_change");
    ASSERT_FALSE(spends.empty());
    EXPECT_EQ(std::get<std::string>(Param(spends.back(), "scene")), "word_brain_hint_coins");
    EXPECT_EQ(std::get<std::int64_t>(Param(spends.back(), "num")), -100);

    // A countdown of 0 ends the buy buff, so the next tap shows the use buff alone: full price,
    // 900 - 200 = 700, and two more lines, 1 + 2 = 3.
    user.SetWordBrainItemCountdown(WordBrainRewardType::HintBuy, 0);
    user.SetWordBrainItemCountdown(WordBrainRewardType::HintUse, inAnHour);
    Tap("Hint");
    EXPECT_EQ(level.GetHintAnswerLines().size(), 3u);
    EXPECT_EQ(DataCenter::Instance().Coin(), 700);
    EXPECT_EQ(std::get<std::string>(Param(Named("coin_change").back(), "scene")), "hint_use");
}

// The window hidden at the win serves the next level; a lightning cut short
// there must not keep lightning from starting again.
TEST_F(UILevelMainViewTest, ALightningStillPlayingAtTheWinDoesNotBlockTheNextLevel) {
    auto& user = DataCenter::Instance().UserData();
    user.FreeDianItemUsed = true;
    user.DianItemCount = 5;
    auto& level = Enter(15);
    Tap("Dian");
    // Without a lightning still running here, the rest of the test would prove nothing.
    ASSERT_TRUE(Window()->IsDianPlaying());
    const auto& map = *level.GetWordMap();
    // Plays the whole map, including the words the lightning has already shown, to reach the win.
    for (const auto& line : map.Lines) Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
    RunUntilSettle(level);
    ASSERT_EQ(level.LevelStatus(), LevelStatus::Settle);
    auto& next = Enter(16);
    // Entering the next level must clear both the playing state and the queue of words; either one
    // left over could hold back the next lightning.
    EXPECT_FALSE(Window()->IsDianPlaying());
    EXPECT_EQ(Window()->PendingDianWords(), 0u);
    Tap("Dian");
    EXPECT_TRUE(Window()->IsDianPlaying());
    EXPECT_FALSE(next.GetHintAnswerLines().empty());
    for (int i = 0; i < 120 && Window()->IsDianPlaying(); ++i) Step();
}

// Kept as artefacts of the run, for a reader to look at.
TEST_F(UILevelMainViewTest, TheFirstLevelAndALaterOneAreDrawnWithTheirControls) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto background = manager_->OpenWindow<UIBackground>();
    // The background has to be visible before the first picture, or the level would be drawn
    // without it.
    for (int i = 0; i < 60 && !background->IsVisible(); ++i) Step();
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    DataCenter::Instance().PassClassicLevel(14);
    // These are the two ends of the controls table: level 1 has none of the boosters, level 15 has
    // all of them.
    for (int id : {1, 15}) {
        Enter(id);
        Frames(30);
        const auto file = dir / ("level_main_" + std::to_string(id) + ".png");
        presenter.SaveScreenshot(file);
        // Proves only that a picture of some size was written, not that it looks right.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        GameApp::Instance().ExitLevel();
        Frames(2);
    }
}

}  // namespace
