/*
 * Drives the level screen and its found-word badge through simulated swipes and checks what a
 * player would see, hear and have reported. The shared fixture subscribes to the analytics
 * singleton and keeps each event it receives, while helpers turn grid lines into swipes and read
 * sounds, toasts and tutorials from other singletons. A test usually sets saved progress, enters a
 * level, swipes, steps frames and then compares state. The order matters: progress must be set
 * before the level is entered, and the view exists only after that. Waiting is counted in frames,
 * 60 to the second.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>


#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/config/EffectManager.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/levels/LevelFileCodec.h"
#include "engine/ui/Selectable.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/guide/GuideButtonCtrl.h"
#include "game/features/guide/GuideMgr.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/screens/UIGameStartEffectView.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"

namespace {

using qmtest::LevelFixture;
using GameFramework::Config::ConfigTables;

// The level screen answering swipes as the player makes them.
class UILevelMainViewFeedbackTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The handler captures this, and the reporter is a singleton that outlives the test, so
        // TearDown has to remove it before the fixture is destroyed.
        handle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& p) { sent_.push_back({name, p}); });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        Frames(3 * 60);  // flights and toasts end
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    std::shared_ptr<UILevelMain> Window() { return manager_->GetWindow<UILevelMain>(); }
    // Dereferences without a check, so a level must have been entered first. The reference
    // outlives the temporary shared_ptr only because the manager still holds the window; don't
    // keep it past ExitLevel.
    UILevelMainView& View() { return *Window()->View(); }

    // Replays stored line number index with the letters the map has on it, exactly as a correct
    // swipe. Nothing stops the same index being used twice, which is how the repeat case is made.
    void Answer(LevelManager& level, std::size_t index) {
        const auto& map = *level.GetWordMap();
        const auto& line = map.Lines[index];
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line), 0.2);
    }

    // Picks the first word that is in the bonus dictionary and is not an answer of this map. The
    // word need not be on the grid, because Swipe takes the line and the letters separately. The
    // same map gives the same word each time, so a test needing two different words has to collect
    // its own.
    static std::string BonusWordFor(const WordMap& map) {
        const auto& lexicon = ConfigTables::Instance().BonusWordDictionary();
        for (const char* w : {"table", "house", "river", "apple", "stone", "cloud", "bread", "garden", "window", "yellow"}) {
            if (lexicon.Contains(w) && std::find(map.AnswerWords.begin(), map.AnswerWords.end(), w) == map.AnswerWords.end()) return w;
        }
        ADD_FAILURE() << "no bonus word";
        return {};
    }

    // A three-cell line that lies on no answer line.
    static WordLine NonAnswerLine(const WordMap& map) {
        // The bound x + 2 < Column keeps the third cell inside the row: with 8 columns x runs from
        // 0 to 5. Callers swipe made-up words along the result, so the line itself must not match
        // an answer.
        for (int y = 0; y < map.Row; ++y) {
            for (int x = 0; x + 2 < map.Column; ++x) {
                WordLine line({x, y}, {x + 2, y});
                if (!map.GetAnswerWordLine(line)) return line;
            }
        }
        ADD_FAILURE() << "every row segment is an answer";
        return {};
    }

    struct Sent {
        std::string name;
        BiParams params;
    };
    // Returns copies in the order sent, so a result taken earlier does not change when later
    // swipes add events.
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (const auto& s : sent_) {
            if (s.name == name) out.push_back(s);
        }
        return out;
    }
    // Takes the first parameter with this key. A missing key fails the test but lets it run on
    // with -1; a value of another type makes std::get throw.
    static std::int64_t Int(const Sent& s, const std::string& key) {
        for (const auto& [k, v] : s.params) {
            if (k == key) return std::get<std::int64_t>(v);
        }
        ADD_FAILURE() << "no " << key;
        return -1;
    }
    static std::string Str(const Sent& s, const std::string& key) {
        for (const auto& [k, v] : s.params) {
            if (k == key) return std::get<std::string>(v);
        }
        ADD_FAILURE() << "no " << key;
        return {};
    }
    // Looks through the names the audio manager holds. Tests that care about one moment call
    // StopAllSound just before it, so that sounds of earlier swipes don't count.
    static bool Played(const std::string& sound) {
        const auto& names = AudioManager::Instance().SoundNames();
        return std::find(names.begin(), names.end(), sound) != names.end();
    }
    // Reads the first toast under the root and leaves the loop at once; with no root or no toast
    // the result is an empty string.
    static std::string ToastText() {
        auto* root = ToastManager::Instance().Root();
        if (!root) return "";
        for (auto* toast : root->GetComponentsInChildren<UIToast>()) return toast->TipText->GetText();
        return "";
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step. Running into the limit is silent: callers must check the condition
    // again themselves.
    void RunUntil(const std::function<bool()>& done, int limit = 10 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }

    // A tutorial ends as a player ends it once its step is up: by pressing
    // the button it lifts, or the one that says the step was read.
    void PressGuidedButton() {
        // The step must be showing and input enabled before the press; the guide can be up while
        // input is still blocked.
        RunUntil([this] {
            const auto& g = GuideMgr::Instance().GuideUI();
            return g && g->IsShowGuide && manager_->IsInputEnabled();
        }, 5 * 60);
        const auto& guide = GuideMgr::Instance().GuideUI();
        // A failed ASSERT in a helper returns from the helper only, so the calling test carries on
        // after it.
        ASSERT_TRUE(guide && guide->CurrentStep());
        auto* ctrl = guide->CurrentStep()->GetComponentInChildren<GuideButtonCtrl>();
        if (ctrl) {
            ASSERT_TRUE(ctrl->LiftedButton());
            ctrl->LiftedButton()->Press();
        } else {
            // A step to read: its "Got it".
            auto* next = guide->CurrentStep()->GetTransform()->Find("btn_Next");
            ASSERT_NE(next, nullptr);
            next->GetGameObject()->GetComponent<engine::Button>()->Press();
        }
        RunUntil([] { return !GuideMgr::Instance().IsGuiding(); }, 3 * 60);
        EXPECT_FALSE(GuideMgr::Instance().IsGuiding());
    }

    // Filled from SetUp onwards and never cleared, so the counts tests expect are totals for the
    // whole test, including events from entering the level.
    std::vector<Sent> sent_;
    engine::EventHandle handle_ = 0;
};

// Answer 0 starts nothing, answer 1 turns the combo on at 1, the bonus word leaves it alone and
// answer 2 raises it to 2. The wrong word then ends it, and only then is combo_off sent.
TEST_F(UILevelMainViewFeedbackTest, TheComboStartsAtTheSecondAnswerAndABrokenOneReportsItsBonusWords) {
    auto& level = Enter(15);
    const auto& map = *level.GetWordMap();
    // Three lines get answered, so a fourth is needed to keep the level from being won in the
    // middle of the combo.
    ASSERT_GE(map.Lines.size(), 4u);
    auto* combo = View().ComboAni;
    ASSERT_NE(combo, nullptr);

    Answer(level, 0);
    EXPECT_FALSE(Window()->IsComboPlaying());
    EXPECT_TRUE(Named("combo_on").empty());
    Answer(level, 1);
    EXPECT_TRUE(Window()->IsComboPlaying());
    EXPECT_EQ(combo->GetInteger("combo"), 1);
    EXPECT_EQ(Named("combo_on").size(), 1u);
    Swipe(level, NonAnswerLine(map), BonusWordFor(map), 0.2);  // a bonus word keeps it
    auto* burst = View().ComboZha;
    ASSERT_NE(burst, nullptr);
    Answer(level, 2);
    EXPECT_EQ(combo->GetInteger("combo"), 2);
    const auto bursting = burst->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(bursting.IsName("Combo_boom_Ani"));
    // The state name alone would also match a burst still running from the answer before. A
    // normalized time near zero shows that it was restarted.
    EXPECT_LT(bursting.normalizedTime, 0.1f) << "the burst starts again";
    EXPECT_EQ(Named("combo_on").size(), 1u);

    Swipe(level, NonAnswerLine(map), "QZX", 0.2);
    EXPECT_FALSE(Window()->IsComboPlaying());
    EXPECT_EQ(combo->GetInteger("combo"), 0);
    const auto off = Named("combo_off");
    ASSERT_EQ(off.size(), 1u);
    // The expected counts match what was swiped after the combo came on at answer 1: one answer
    // (index 2) and one bonus word.
    EXPECT_EQ(Int(off[0], "combo_target_num"), 1);
    EXPECT_EQ(Int(off[0], "combo_bonus_num"), 1);
    EXPECT_EQ(Int(off[0], "is_game_win"), 0);
}

TEST_F(UILevelMainViewFeedbackTest, ShortInvalidSwipesAndRepeatsKeepTheCombo) {
    // Past level 1's tutorial: failures count only outside a guide.
    for (int i = 0; i < 3; ++i) DataCenter::Instance().GuideSaveData().SetCompletedStep(1);
    auto& level = Enter(15);
    const auto& map = *level.GetWordMap();
    auto* prompter = View().Prompter();
    Answer(level, 0);
    Answer(level, 1);
    ASSERT_TRUE(Window()->IsComboPlaying());
    auto& audio = AudioManager::Instance();

    // One letter: no sound, the combo holds, a failure for the twister tip.
    audio.StopAllSound();
    prompter->IsTestOpen = true;  // failures count while the twister tip is in use
    // Later checks are relative to this baseline. The one-letter swipe adds one, and the repeated
    // answer must leave the count at that same fails + 1.
    const int fails = prompter->FailCount();
    const auto cell = NonAnswerLine(map).EndPoint1;
    // Both ends are the same cell, and the word is the single letter the map has there.
    Swipe(level, WordLine(cell, cell), std::string(1, map.GetMapCharsByWordLine(WordLine(cell, cell))[0]), 0.2);
    EXPECT_TRUE(audio.SoundNames().empty());
    EXPECT_TRUE(Window()->IsComboPlaying());
    EXPECT_EQ(prompter->FailCount(), fails + 1);

    // A found answer again: "se_no_word", the combo holds, no failure.
    audio.StopAllSound();
    Answer(level, 0);
    EXPECT_TRUE(Played("se_no_word"));
    EXPECT_TRUE(Window()->IsComboPlaying());
    EXPECT_EQ(prompter->FailCount(), fails + 1);

    // A bonus word found again: its toast.
    const std::string bonus = BonusWordFor(map);
    Swipe(level, NonAnswerLine(map), bonus, 0.2);
    // A second passes between the two swipes, so the toast read below is checked against the
    // repeat rather than in the rush of the first find.
    Frames(60);
    Swipe(level, NonAnswerLine(map), bonus, 0.2);
    Frames(2);
    EXPECT_EQ(ToastText(), StringOf(238));
    EXPECT_TRUE(Played("se_repeat_word"));
}

// The first shipped classic level from 2 on whose hidden word has `letters`
// letters; 0 when there is none.
int LevelWithHiddenWord(int letters, std::string& word) {
    // Reads the level files directly, without entering a level, and stops at the first match. The
    // word is written only on success, so callers must check for a result above 0 before using it.
    for (int id = 2; id <= 300; ++id) {
        auto map = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText(LevelDataManager::GetClassicLevelWordMapConfig(id)));
        for (const auto& hidden : map.HiddenWords) {
            if (static_cast<int>(hidden.size()) == letters) {
                word = hidden;
                return id;
            }
        }
    }
    return 0;
}

// A five-letter hidden word pays 5 - 1 = 4 coins. The saved total rises at once, while the number
// on screen follows one coin at a time.
TEST_F(UILevelMainViewFeedbackTest, AHiddenWordPaysItsLettersLessOneAndTheDisplayCountsEachCoin) {
    std::string word;
    const int id = LevelWithHiddenWord(5, word);
    ASSERT_GT(id, 0);
    DataCenter::Instance().PassClassicLevel(id - 1);
    auto& level = Enter(id);
    const auto& map = *level.GetWordMap();
    const auto it = std::find(map.AnswerWords.begin(), map.AnswerWords.end(), word);
    ASSERT_NE(it, map.AnswerWords.end());
    // The position in AnswerWords is used as an index into Lines, so the two lists must run in the
    // same order.
    const auto index = static_cast<std::size_t>(it - map.AnswerWords.begin());
    auto* display = View().CoinComponent;
    const int before = DataCenter::Instance().Coin();
    std::vector<int> shown;
    Answer(level, index);
    EXPECT_EQ(DataCenter::Instance().Coin(), before + 4);
    const auto change = Named("coin_change");
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(Str(change.back(), "scene"), "classic_hidden_word");
    EXPECT_EQ(Int(change.back(), "num"), 4);
    EXPECT_EQ(display->CoinNumber(), before) << "the display waits for the coins";
    for (int i = 0; i < 4 * 60; ++i) {
        Step();
        // Records a value only when it differs from the last one. Starting from 100 coins the list
        // must be 100, 101, 102, 103, 104; two coins landing in the same frame would skip a value
        // and fail the comparison.
        if (shown.empty() || shown.back() != display->CoinNumber()) shown.push_back(display->CoinNumber());
    }
    EXPECT_EQ(shown, (std::vector<int>{before, before + 1, before + 2, before + 3, before + 4}));
}

TEST_F(UILevelMainViewFeedbackTest, AHintedHiddenWordPaysNothing) {
    std::string word;
    const int id = LevelWithHiddenWord(5, word);
    ASSERT_GT(id, 0);
    DataCenter::Instance().PassClassicLevel(id - 1);
    auto& level = Enter(id);
    const auto& map = *level.GetWordMap();
    const auto index = static_cast<std::size_t>(std::find(map.AnswerWords.begin(), map.AnswerWords.end(), word) - map.AnswerWords.begin());
    // Also catches a word that isn't found: std::find then gives the end, and the index equals the
    // number of answer words.
    ASSERT_LT(index, map.Lines.size());
    // Hint until the hidden word is among the hinted.
    auto hinted = [&] {
        for (const auto& line : level.GetHintAnswerLines()) {
            if (line.IsSameLine(map.Lines[index])) return true;
        }
        return false;
    };
    // The level chooses which word each hint uncovers, so hints are repeated, at most 20 times,
    // until the wanted line is among them.
    for (int i = 0; i < 20 && !hinted(); ++i) level.FindOnePromptWordForHint("hint");
    ASSERT_TRUE(hinted());
    const int before = DataCenter::Instance().Coin();
    Answer(level, index);
    // As long as the wait in the paying test, so coins that were merely late would be noticed.
    Frames(4 * 60);
    EXPECT_EQ(DataCenter::Instance().Coin(), before);
}

TEST_F(UILevelMainViewFeedbackTest, ABonusWordThatFillsTheJarOpensItWhenItsLettersArrive) {
    // Each bonus word adds one to the score, so a single word takes it from 19 to 20 and fills the
    // jar.
    DataCenter::Instance().UserData().BonusScore = 19;
    auto& level = Enter(15);
    const auto& map = *level.GetWordMap();
    Swipe(level, NonAnswerLine(map), BonusWordFor(map), 0.2);
    EXPECT_EQ(manager_->GetWindow<UIBonusWord>(), nullptr) << "not before the letters land";
    RunUntil([&] { return manager_->GetWindow<UIBonusWord>() != nullptr; }, 120);
    auto jar = manager_->GetWindow<UIBonusWord>();
    ASSERT_NE(jar, nullptr);
    // The window can exist before it is visible; the page-view event is counted only once it is.
    RunUntil([&] { return jar->IsVisible(); }, 60);
    const auto pv = Named("bonus_words_pv");
    ASSERT_EQ(pv.size(), 1u);
    bool automatic = false;
    // The key is compared first, so std::get<std::string> is reached only for "type"; on a
    // parameter holding a number it would throw.
    for (const auto& [k, v] : pv[0].params) automatic = automatic || (k == "type" && std::get<std::string>(v) == "auto");
    EXPECT_TRUE(automatic);
}

// From a score of 3, the text still reads 3 after the first word. The second swipe brings the
// first word's refresh forward, and by then both words are in the score, so the text jumps to 5
// without stopping at 4.
TEST_F(UILevelMainViewFeedbackTest, ASecondBonusWordLandsTheFirstAtOnce) {
    DataCenter::Instance().UserData().BonusScore = 3;
    auto& level = Enter(15);
    const auto& map = *level.GetWordMap();
    auto* score = View().BonusWordScoreText;
    const auto& lexicon = ConfigTables::Instance().BonusWordDictionary();
    std::vector<std::string> words;
    // Collects every usable word instead of calling BonusWordFor, which would return the same one
    // twice and turn the second swipe into a repeat.
    for (const char* w : {"table", "house", "river", "apple", "stone", "cloud", "bread", "garden", "window", "yellow"}) {
        if (lexicon.Contains(w) && std::find(map.AnswerWords.begin(), map.AnswerWords.end(), w) == map.AnswerWords.end()) words.push_back(w);
    }
    ASSERT_GE(words.size(), 2u);
    Swipe(level, NonAnswerLine(map), words[0], 0.1);
    EXPECT_EQ(score->GetText(), "3") << "the count waits for the letters";
    AudioManager::Instance().StopAllSound();
    Swipe(level, NonAnswerLine(map), words[1], 0.1);
    EXPECT_EQ(score->GetText(), "5") << "the first word's refresh runs at the second";
    EXPECT_TRUE(Played("se_bonus_word"));
}

// Needs both the unlock and a classic level: unlocked classic shows the counter, locked classic
// and unlocked daily don't. The cases share one fixture, so each sets the unlock flag again and
// leaves the level before the next begins.
TEST_F(UILevelMainViewFeedbackTest, TheTravelKeyCounterShowsOnlyOnLevelsWithKeys) {
    struct Case {
        bool unlocked;
        LevelMode mode;
        bool shown;
    };
    for (const Case& c : {Case{true, LevelMode::Classic, true}, Case{false, LevelMode::Classic, false},
                          Case{true, LevelMode::DailyChallenge, false}}) {
        SCOPED_TRACE(c.shown);
        DataCenter::Instance().PassClassicLevel(1);
        DataCenter::Instance().UserData().SetMegaUnlock(c.unlocked);
        auto& level = Enter(c.mode == LevelMode::Classic ? 2 : 1, c.mode);
        // Level 2's tutorial, the first time, and daily level 1's: the
        // counter shows once they end.
        if (c.unlocked) PressGuidedButton();
        Frames(60);
        auto* counter = View().TravelKeyObj;
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->GetGameObject()->ActiveSelf(), c.shown);
        if (c.shown) {
            const int total = level.GetTravelKeyCountInLevel();
            EXPECT_EQ(View().TravelKeyText->GetText(), "0/" + std::to_string(total));
            // The count reads in the top bar, not under the prompt panel drawn after it.
            engine::Vector3 text[4], panel[4];
            View().TravelKeyText->GetRectTransform()->GetWorldCorners(text);
            View().Prompter()->GetRectTransform()->GetWorldCorners(panel);
            // Corner 0 is the bottom left and corner 1 the top left, so the text's lower edge has
            // to lie above the panel's upper edge.
            EXPECT_GT(text[0].y, panel[1].y);
            const auto keys = level.GetTravelKeyWords();
            const auto& map = *level.GetWordMap();
            for (std::size_t i = 0; i < map.Lines.size(); ++i) {
                // The lookup gives a pointer that may be null, so it is tested before the words
                // are compared. Only the line of the first key word is answered, which is why the
                // counter should stop at 1.
                const std::string* prompt = map.GetPromptWordByWordLine(map.Lines[i]);
                if (prompt && *prompt == keys.front()) Answer(level, i);
            }
            // Waits for any change from "0/n" rather than for "1/n", so a wrong new value shows up
            // in the comparison that follows.
            RunUntil([&] { return View().TravelKeyText->GetText() != "0/" + std::to_string(total); }, 4 * 60);
            EXPECT_EQ(View().TravelKeyText->GetText(), "1/" + std::to_string(total));
        }
        // The level is left inside the loop, with two frames to settle, so that the next case
        // enters from a clean state.
        GameApp::Instance().ExitLevel();
        Frames(2);
    }
}

TEST_F(UILevelMainViewFeedbackTest, ADailyWinBeforeTheStreakWindowPlaysItsOwnSound) {
    auto& data = DataCenter::Instance();
    data.PassClassicLevel(14);
    // The streak feature is unlocked and today has no win yet, which makes this win the one that
    // brings up the streak window. IsHasWs confirms that below.
    data.UserData().IsWinStreakUnLock = true;
    data.IsWinningToday = false;
    auto& level = Enter(1, LevelMode::DailyChallenge);
    const auto& map = *level.GetWordMap();
    AudioManager::Instance().StopAllSound();
    for (std::size_t i = 0; i < map.Lines.size(); ++i) Answer(level, i);
    RunUntilSettle(level);
    ASSERT_EQ(level.LevelStatus(), LevelStatus::Settle);
    EXPECT_TRUE(level.IsHasWs());
    EXPECT_TRUE(Played("se_daily_game_win1"));
    // The two sound names differ only in the final 1, and Played compares whole names, so the
    // ordinary win sound is ruled out separately.
    EXPECT_FALSE(Played("se_daily_game_win"));
}

// A closing animation that fails must not leave the player on a dead
// screen: the level goes on to its settle view.
TEST_F(UILevelMainViewFeedbackTest, AWinAnimationThatFailsStillLetsTheLevelGoOn) {
    DataCenter::Instance().PassClassicLevel(1);
    auto& level = Enter(2);
    View().UIAnimation = nullptr;  // a template without its close animation
    const auto& map = *level.GetWordMap();
    for (std::size_t i = 0; i < map.Lines.size(); ++i) Answer(level, i);
    RunUntilSettle(level);
    EXPECT_EQ(level.LevelStatus(), LevelStatus::Settle);
    // The status reaches Settle before the window need be open, so the window gets up to 120
    // frames of its own.
    RunUntil([&] { return manager_->GetWindow<UISettle>() != nullptr; }, 120);
    EXPECT_NE(manager_->GetWindow<UISettle>(), nullptr);
}

TEST_F(UILevelMainViewFeedbackTest, AWinAnimationCancelledByTheNextLevelStartLeavesTheFlagDown) {
    Enter(15);
    auto& view = View();
    auto finished = view.PlaySuccessAnimation();
    view.ClearAllAnimation();  // as the next level start does
    // The uninterrupted run below finishes within the same 180 frames, so a flag still down here
    // comes from the cancelling and not from too short a wait.
    Frames(3 * 60);
    EXPECT_FALSE(view.IsSuccessAnimationFinished());
    auto played = view.PlaySuccessAnimation();
    Frames(3 * 60);
    EXPECT_TRUE(view.IsSuccessAnimationFinished());
    EXPECT_TRUE(played.IsCompleted());
}

TEST_F(UILevelMainViewFeedbackTest, TheKeyIconTellsThePrompterWhereTheTutorialKeyFlies) {
    DataCenter::Instance().PassClassicLevel(1);
    DataCenter::Instance().UserData().SetMegaUnlock(true);
    Enter(2);  // a level with a travel key shows the icon
    Frames(2);
    auto* prompter = View().Prompter();
    const auto icon = View().TravelKeyRt->Position();
    // Taken when the icon starts, while the counter's show animation may still scale it a little.
    EXPECT_NEAR(prompter->GuideKeyWorldPos.x, icon.x, 2.0f);
    EXPECT_NEAR(prompter->GuideKeyWorldPos.y, icon.y, 2.0f);
    // Rules out a match in which both points are simply at zero.
    EXPECT_GT(prompter->GuideKeyWorldPos.y, 0.0f);
}

// ---- the found-word counter

class UIAnswerWordFoundTest : public UILevelMainViewFeedbackTest {
protected:
    // Opens the badge's window and waits until it is visible. A level must have been entered
    // before, since the badge is placed against the prompt panel.
    std::shared_ptr<UIAnswerWordFound> Counter() {
        auto counter = manager_->OpenWindow<UIAnswerWordFound>();
        RunUntil([&] { return counter->IsVisible(); }, 60);
        return counter;
    }
};

// The checks follow AnimState through its values: 0 while appearing, 1 while staying, 2 while
// disappearing and -1 when gone. A second answer during state 0 must change the number without
// starting the sequence again.
TEST_F(UIAnswerWordFoundTest, TwoAnswersInQuickSuccessionPopTheBadgeOnceThenItGoes) {
    Enter(15);
    auto counter = Counter();
    auto* view = counter->View();
    ASSERT_NE(view, nullptr);
    const auto& profile = EffectManager::Instance().Profile();
    // The number has to change while the badge is still appearing. With a delay longer than the
    // appearance, the steps below would test a different situation.
    ASSERT_LT(profile.TpFeedback_ScoreChangeDelay, view->AppearDuration());
    counter->SetNewScore(1, false);
    EXPECT_EQ(view->AnimState(), 0);
    Step(0.1);
    counter->SetNewScore(2, false);
    EXPECT_EQ(view->AnimState(), 0) << "still appearing: no new pop";
    EXPECT_NE(view->ScoreText->GetText(), "2");
    RunUntil([&] { return view->ScoreText->GetText() == "2"; }, 60);
    EXPECT_EQ(view->ScoreText->GetText(), "2");
    RunUntil([&] { return view->AnimState() == 1; }, 120);
    int disappeared = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        const int was = view->AnimState();
        Step();
        // Counts entries into state 2, not frames spent in it. If each of the two answers had its
        // own timer for closing the badge, the sum could reach 2.
        disappeared += was != 2 && view->AnimState() == 2;
    }
    EXPECT_EQ(disappeared, 1);
    EXPECT_EQ(view->AnimState(), -1);
    EXPECT_FALSE(counter->IsShown());
}

// With true as the second argument the badge doesn't time out: after three seconds it is still in
// state 1. It goes only when its marks have flown.
TEST_F(UIAnswerWordFoundTest, TheLastAnswersBadgeStaysAndItsMarksCountDown) {
    Enter(15);
    auto counter = Counter();
    auto* view = counter->View();
    counter->SetNewScore(3, true);
    Frames(3 * 60);
    EXPECT_EQ(view->AnimState(), 1);
    EXPECT_TRUE(counter->IsShown());
    EXPECT_EQ(view->ScoreText->GetText(), "3");

    std::vector<std::string> counts;
    int perMark = 0, ends = 0;
    counter->PlayHintFlyAnimation({540, 300}, [&] { ++perMark; }, [&] { ++ends; });
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        const auto text = view->ScoreText->GetText();
        if (counts.empty() || counts.back() != text) counts.push_back(text);
    }
    // There is no leading "3": the first mark leaves within the first step, so the first text
    // recorded is already 2. Each of the three marks calls the first callback once, and the end
    // callback comes once for them all.
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(perMark, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view->AnimState(), -1);
}

// The badge pops up at the prompt panel's top edge beside the panel's title,
// clear of it and of the level's title above, and clear of the settle
// screen's title picture, under which it stays while its marks fly.
TEST_F(UIAnswerWordFoundTest, TheBadgeCoversNoTitle) {
    struct Box {
        float left, bottom, right, top;
    };
    // Two opposite corners are enough to describe a rectangle that isn't rotated.
    auto world = [](engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    // Where a centred title's letters are, not its whole box.
    auto letters = [&](engine::Text* text) {
        Box b = world(text->GetRectTransform());
        // Cuts the width down to the text around the box's middle: a box from 0 to 600 with a
        // preferred width of 200 gives 200 to 400. The height stays that of the whole box.
        const float middle = (b.left + b.right) / 2, half = text->PreferredWidth() / 2;
        return Box{middle - half, b.bottom, middle + half, b.top};
    };
    // Two boxes are apart if one lies wholly to a side of the other, or above or below it. Edges
    // that just touch count as apart.
    auto apart = [](Box a, Box b) { return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom; };
    Enter(17);  // a long title, "Fairy Tales"
    auto counter = Counter();
    // Passing true keeps the badge up, so it can't time out while the three titles are compared.
    counter->SetNewScore(1, true);
    Frames(60);
    const Box badge = world(counter->View()->HintTrans);
    const Box panel = world(View().Prompter()->GetRectTransform());
    // The position is asserted first, because a badge somewhere else entirely would pass the
    // overlap checks without proving anything.
    ASSERT_NEAR(badge.top, panel.top - 30, 2.0f) << "placed at the prompt panel's top edge";
    EXPECT_TRUE(apart(badge, letters(View().Prompter()->TitleText.Get()))) << "the prompt panel's title";
    EXPECT_TRUE(apart(badge, letters(View().LevelTitleText))) << "the level's title";
    auto settle = manager_->OpenWindow<UISettle>();
    RunUntil([&] { return settle->IsVisible(); }, 60);
    ASSERT_NE(settle->View(), nullptr);
    EXPECT_TRUE(apart(badge, world(settle->View()->TitleRct))) << "the settle screen's title";
    manager_->CloseWindow<UISettle>();
    Frames(2);
}

// No score was set, so there are no marks to fly. The end callback must still come, and before any
// frame is stepped, or whoever waits for the flight would wait on.
TEST_F(UIAnswerWordFoundTest, AFlightWithNoCountOnlyEnds) {
    Enter(15);
    auto counter = Counter();
    int perMark = 0, ends = 0;
    counter->PlayHintFlyAnimation({540, 300}, [&] { ++perMark; }, [&] { ++ends; });
    EXPECT_EQ(perMark, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(UIAnswerWordFoundTest, ControlPointsAreTheTopCornersOfTheTrapezoid) {
    const auto& p = EffectManager::Instance().Profile();
    const float h = p.TpFeedback_TrapezoidHeight, k = p.TpFeedback_TrapezoidTrapezoidUpperLengthScale;
    struct Case {
        engine::Vector2 start, end;
    };
    // Covers both horizontal directions, a vertical and a slanted base. The last has sides 300 and
    // 400, so its length is exactly 500.
    for (const Case& c : {Case{{0, 0}, {400, 0}}, Case{{400, 0}, {0, 0}}, Case{{100, 100}, {100, 500}}, Case{{0, 0}, {300, 400}}}) {
        // By hand: the base's direction from end to start, the trapezoid
        // raised on its left (counter-clockwise) side as seen from the end.
        const float dx = c.start.x - c.end.x, dy = c.start.y - c.end.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        const float ux = dx / len, uy = dy / len;
        // The part of the base left over on each side of the centred top: with a length of 500 and
        // k of 0.5 the top is 250 and each side 125.
        const float half = (len - len * k) / 2;
        const auto [first, second] = UIAnswerWordFoundView::CalculateControlPoint(c.start, c.end);
        // Both corners lie h from the base line and half (or half + top) along it.
        auto distance = [&](engine::Vector2 q) { return std::abs((q.x - c.end.x) * uy - (q.y - c.end.y) * ux); };
        auto along = [&](engine::Vector2 q) { return (q.x - c.end.x) * ux + (q.y - c.end.y) * uy; };
        // The distance is taken without its sign, so these two lines check the height only; the
        // side on which the top lies shows in the hand-worked case below.
        EXPECT_NEAR(distance(first), h, 1e-3);
        EXPECT_NEAR(distance(second), h, 1e-3);
        EXPECT_NEAR(along(second), half, 1e-3);
        // The pair is ordered from the start: the first corner is the one farther from the end.
        // For length 500 and k 0.5 the second lies 125 along from the end and the first 375.
        EXPECT_NEAR(along(first), half + len * k, 1e-3);
    }
    // One by hand: from (0, 0) to (400, 0) with h 50 and k 0.5, a = pi,
    // top 200, half 100, theta = -acos(100 / sqrt(12500)): the top runs from
    // x 100 to 300 at y -50.
    if (h == 50 && k == 0.5f) {
        // The height and scale come from the effect profile, so these fixed numbers hold only for
        // the values tested in the condition. Negative y confirms the side.
        const auto [first, second] = UIAnswerWordFoundView::CalculateControlPoint({0, 0}, {400, 0});
        EXPECT_NEAR(first.x, 100, 1e-3);
        EXPECT_NEAR(first.y, -50, 1e-3);
        EXPECT_NEAR(second.x, 300, 1e-3);
        EXPECT_NEAR(second.y, -50, 1e-3);
    }
}

// ---- the game-start banner

TEST_F(UILevelMainViewFeedbackTest, ARhymeLevelsBannerNamesItsKindAndClosesAfterItsState) {
    int rhyme = 0;
    // Stops at the first rhyme level because the condition tests the result as well. Starting at 2
    // means there is always an earlier level to mark as passed.
    for (int id = 2; id <= 300 && rhyme == 0; ++id) {
        auto map = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText(LevelDataManager::GetClassicLevelWordMapConfig(id)));
        if (map.SearchType == Gridquest::LevelDataStructure::GridquestType::Rhyme) rhyme = id;
    }
    ASSERT_GT(rhyme, 0);
    DataCenter::Instance().PassClassicLevel(rhyme - 1);
    GameApp::Instance().GotoLevel(rhyme, LevelMode::Classic);
    std::shared_ptr<UIGameStartEffect> banner;
    // Fetches the window anew each frame, because it doesn't exist until some time after
    // GotoLevel. Waiting for it to be visible also gives the duration below its starting point.
    RunUntil([&] {
        banner = manager_->GetWindow<UIGameStartEffect>();
        return banner && banner->IsVisible();
    }, 300);
    ASSERT_TRUE(banner && banner->IsVisible());
    auto* view = banner->View();
    EXPECT_EQ(view->Title->GetText(), StringOf(102));
    const float duration = view->GetDuration();
    EXPECT_GT(duration, 0.0f);
    // Checks six frames either side of the end: a banner of 2 seconds must be there after 114
    // frames and gone after 126.
    Frames(static_cast<int>(duration * 60) - 6);
    EXPECT_NE(manager_->GetWindow<UIGameStartEffect>(), nullptr);
    Frames(12);
    // Asks the manager again, since the shared_ptr held here keeps the object alive even after the
    // window is closed.
    EXPECT_EQ(manager_->GetWindow<UIGameStartEffect>(), nullptr);
}

}  // namespace
