/*
 * Plays the tutorials on real level, settle and daily screens and checks when each one shows, what
 * it lets through and how it ends. Tests move the player with Reach, open a level with Enter, wait
 * with WaitShown and answer words by swiping them on the board. The shown guide comes from
 * GuideMgr and the finished steps from GuideSaveData, which survives Restart, so entering again
 * resumes from the save. Several tests open the guide window by hand to reach ids and steps the
 * level flow wouldn't give. The last ones measure controls and bubbles on the screen.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/LocalizationManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/services/SROptions.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/LevelData.h"
#include "game/data/records/UserData.h"
#include "game/features/guide/GuideButtonCtrl.h"
#include "game/features/travel/UITravelRewardView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/HandCtrl.h"
#include "game/features/guide/Hole.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/features/guide/TipAdapt.h"
#include "game/features/mega/UIMegaView.h"
#include "game/features/UIBonusWordView.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"
#include "game/puzzle/prompter/UITwisterTipView.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "platform/DeviceLocale.h"

namespace {

using Type = GuideMgr::GuideType;

class GuideMgrTest : public qmtest::LevelFixture {
protected:
    // The version is fixed because some guides depend on it. Tests that need an older one set it
    // themselves.
    void SetUp() override {
        LevelFixture::SetUp();
        engine::AppInfo::SetVersion("1.1.6");
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    // The listener captures this fixture, so it goes before the base takes the game down.
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        LevelFixture::TearDown();
    }

    static GuideMgr& Guide() { return GuideMgr::Instance(); }
    static GuideSaveData& Saves() { return DataCenter::Instance().GuideSaveData(); }

    // Stops silently at the limit, six seconds by default, so the caller must check the outcome.
    void RunUntil(const std::function<bool()>& done, int limit = 6 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // The guide's step up and the screen taking touches again.
    bool WaitShown(int step = -1) {
        // With -1 any step will do. Input is waited for as well, because a swipe made while the
        // screen is still locked would be lost.
        RunUntil([&] {
            const auto& g = Guide().GuideUI();
            return g && g->IsShowGuide && (step < 0 || g->Step == step) && manager_->IsInputEnabled();
        });
        // The window is fetched again because it may have changed or closed while frames ran.
        // Input isn't part of the result, so a shown guide with touches still off returns true
        // after the full wait.
        const auto& g = Guide().GuideUI();
        return g && g->IsShowGuide && (step < 0 || g->Step == step);
    }
    // Reads the word's ends and letters from the loaded map, so it works on whichever board is
    // open. The index must be below the number of lines, as it isn't checked.
    void Answer(LevelManager& level, std::size_t index) {
        const auto& map = *level.GetWordMap();
        const auto& line = map.Lines[index];
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line), 0.2);
    }
    // Matches the start of a line, so "guide_dismiss" counts dismissals of each kind and
    // "guide_dismiss play_guide_third" just the one.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    // The classic level the player is at.
    static void Reach(int level) {
        // The player is at the level after the last passed one, so reaching 15 passes 14. Level 1
        // needs nothing passed.
        if (level > 1) DataCenter::Instance().PassClassicLevel(level - 1);
    }
    // Leaves the level before the guide is taken down, with frames after each for the windows to
    // go. The saves are kept, which is what makes the next Enter a resume.
    void Restart() {
        GameApp::Instance().ExitLevel();
        Frames(2);
        Guide().Deinit();
        Frames(2);
    }
    // Null while the level window or its view isn't there, as between levels.
    WordBoardRenderer* Board() const {
        auto w = manager_->GetWindow<UILevelMain>();
        return w && w->View() ? w->View()->Board() : nullptr;
    }

    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

// The two guides are recorded differently. Level 1 saves each finished step and resumes after it,
// while level 2 counts as seen once it opens.
TEST_F(GuideMgrTest, LevelOneResumesAtItsFirstUnfinishedStepAndLevelTwoIsRecordedAtOpening) {
    auto& level = Enter(1);
    ASSERT_TRUE(Guide().IsGuiding());
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(Guide().GuideUI()->ShowId, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        Answer(level, i);
        // Only the first answer is followed by a wait, for the second word's step. The save is
        // then checked straight after the second answer, before step 2 has come up.
        if (i == 0) {
            ASSERT_TRUE(WaitShown(1));
        }
    }
    // The save holds the index of the last finished step, so 1 after two words, and the next visit
    // starts at step 2.
    EXPECT_EQ(Saves().GetCurrentStep(1), 1);
    Restart();

    auto& again = Enter(1);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Guide().GuideUI()->Step, 2);
    Answer(again, 2);
    RunUntil([] { return !Guide().IsGuiding(); });
    EXPECT_TRUE(Guide().HasBeenGuided(Type::Level, 1, LevelMode::Classic));
    EXPECT_EQ(Saves().GetCurrentStep(1), 2);
    Restart();

    // Level 1 passed: the next level's guide, never level 1's again.
    Enter(2);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Guide().GuideUI()->ShowId, 1);
    EXPECT_EQ(Saves().GetCurrentStep(2), 0);  // recorded as it opened
    Restart();
    Enter(2);
    // Level 2 was left without being finished, yet its guide stays away because opening it was
    // enough.
    EXPECT_FALSE(Guide().IsGuiding());
}

// The debug pass ends level 1 without its words being found. The guide must go in the same call,
// before any frame, or it would lie over the settle screen.
TEST_F(GuideMgrTest, TheDebugPassTakesLevelOnesTutorialOffTheSettleScreen) {
    Enter(1);
    ASSERT_TRUE(WaitShown(0));
    SROptions options;
    options.GameSettle();
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_EQ(Guide().GuideUI(), nullptr);
    RunUntil([] { return GameApp::Instance().IsInSettle(); });
    EXPECT_TRUE(GameApp::Instance().IsInSettle());
    EXPECT_EQ(Guide().GuideUI(), nullptr) << "nothing brings it back over the settle screen";
}

// Two questions are kept apart: GetGuideId says which guide belongs to a level, with -1 for none,
// and IsGuideLevel says whether it's in use. Level 41 has guide 4 but is off for this group, and
// daily level 5 has guide 14 although only daily level 1 shows it.
TEST_F(GuideMgrTest, TheCatalogueByLevelAndExperimentGroup) {
    struct Case {
        int level;
        LevelMode mode;
        int id;
    };
    for (const Case& c : {Case{1, LevelMode::Classic, 0}, {2, LevelMode::Classic, 1}, {3, LevelMode::Classic, -1},
                          {4, LevelMode::Classic, 2}, {7, LevelMode::Classic, 18}, {11, LevelMode::Classic, 3},
                          {15, LevelMode::Classic, 19}, {35, LevelMode::Classic, 10}, {41, LevelMode::Classic, 4},
                          {51, LevelMode::Classic, 5}, {61, LevelMode::Classic, 6}, {16, LevelMode::Classic, -1},
                          {1, LevelMode::DailyChallenge, 14}, {5, LevelMode::DailyChallenge, 14}}) {
        EXPECT_EQ(GuideMgr::GetGuideId(c.level, c.mode), c.id) << c.level;
    }
    EXPECT_EQ(GuideMgr::GetStepCount(1, LevelMode::Classic), 3);
    EXPECT_EQ(GuideMgr::GetStepCount(2, LevelMode::Classic), 1);
    EXPECT_EQ(Guide().GetHoleWord(41), "DARK");
    EXPECT_EQ(Guide().GetHoleWord(51), "HOPE");
    EXPECT_EQ(Guide().GetHoleWord(61), "CHOP");
    // A level without a hole word gives an empty string.
    EXPECT_EQ(Guide().GetHoleWord(40), "");
    // The twister levels' guides are off in the clamped group; daily only at 1.
    EXPECT_FALSE(Guide().IsGuideLevel(41, LevelMode::Classic));
    EXPECT_TRUE(Guide().IsGuideLevel(1, LevelMode::DailyChallenge));
    EXPECT_FALSE(Guide().IsGuideLevel(2, LevelMode::DailyChallenge));
}

// One tutorial has two possible levels: 11 in India and 35 elsewhere. Both levels are checked for
// both countries, so showing it twice or not at all would fail.
TEST_F(GuideMgrTest, LevelElevenOrThirtyFiveByTheCountry) {
    StartServices();
    for (bool india : {false, true}) {
        SCOPED_TRACE(india);
        platform::DeviceLocale::SetCountryOverride(india ? "IN" : "US");
        // The country is cached, so the cache is cleared after the override and before the groups
        // are worked out again. In another order the groups would still follow the old country.
        LocalizationManager::ResetCache();
        ABTestManager::Instance().InitAsync().Forget();
        // InitAsync isn't awaited, so a few frames give it time to finish.
        Frames(3);
        EXPECT_EQ(Guide().IsGuideLevel(11, LevelMode::Classic), india);
        EXPECT_EQ(Guide().IsGuideLevel(35, LevelMode::Classic), !india);
    }
    platform::DeviceLocale::SetCountryOverride("US");
    LocalizationManager::ResetCache();
    ABTestManager::Instance().InitAsync().Forget();
    Frames(3);
    Reach(35);
    Enter(35);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Guide().GuideUI()->ShowId, 10);
    // The override is shared state, so it's lifted and the cache cleared for the tests that
    // follow.
    platform::DeviceLocale::SetCountryOverride(std::nullopt);
    LocalizationManager::ResetCache();
}

TEST_F(GuideMgrTest, DailyLevelOneShowsItsRuleOnceAndAnOldSaveMarksItSeen) {
    Enter(1, LevelMode::DailyChallenge);
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(Guide().GuideUI()->ShowId, 14);
    EXPECT_EQ(Count("guide_show"), 1);
    // The prompt-word hole: 28 wider than its word in daily mode.
    auto* hole = Guide().GuideUI()->CurrentStep()->GetComponentInChildren<SmallHole>();
    ASSERT_NE(hole, nullptr);
    // The hole is sized from the drawn word, so the same rectangle is fetched from the prompter
    // for comparison.
    auto* word = manager_->GetWindow<UILevelMain>()->View()->Prompter()->GetPromptRenderRect(hole->Word);
    ASSERT_NE(word, nullptr);
    EXPECT_FLOAT_EQ(hole->GetRectTransform()->SizeDelta().x, word->SizeDelta().x + SmallHole::ADD_DAILY_WIDTH);
    Restart();

    // Resumed from a save of 1.0.5: done without showing.
    DataCenter::Instance().DailyChallengeLevelData().SetVersion("1.0.5");
    // The daily level saved by the first visit is resumed here, now carrying the old version.
    Enter(1, LevelMode::DailyChallenge);
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_TRUE(Saves().IsDailyGuide);
}

// First come the conditions for the guide inside a level: it stays away in version 1.1.3, and on a
// level that is resumed instead of started. Then come the conditions on the settle screen, which
// depend on the keys.
TEST_F(GuideMgrTest, TheMegaGuidesByLevelVersionAndUnspentKeys) {
    Reach(14);
    engine::AppInfo::SetVersion("1.1.3");
    Enter(14);
    Frames(2);
    // Another guide may be up at this level, so only one of the mega type counts against the test.
    EXPECT_FALSE(Guide().IsGuiding() && Guide().Type() == Type::Mega);
    Restart();
    engine::AppInfo::SetVersion("1.1.6");
    Reach(15);
    Enter(15);
    Restart();
    Enter(15);  // resumed, not new
    Frames(2);
    EXPECT_FALSE(Guide().IsGuiding() && Guide().Type() == Type::Mega);
    Restart();

    struct Case {
        int spent, owned;
        bool shown;
    };
    // The number of unspent keys alone doesn't decide: 2 left after spending 1 shows the guide,
    // while 9 left after spending 8 doesn't.
    for (const Case& c : {Case{1, 3, true}, {8, 17, false}, {0, 1, false}, {18, 38, true}}) {
        SCOPED_TRACE(c.spent);
        auto& user = DataCenter::Instance().UserData();
        user.SetTotalTravelKeysExpend(c.spent);
        user.SetTotalTravelKeys(c.owned);
        EXPECT_EQ(Guide().JudgeAndShowMegaForSettle(), c.shown);
        // Closed so that the next case starts without a guide already running.
        if (Guide().IsGuiding()) Guide().CloseGuide(false);
    }
}

// The same call picks guide 9 for the home's button and guide 8 for the settle screen's, according
// to which screen is open. Neither home nor settle is open at first, and the home's is taken.
TEST_F(GuideMgrTest, TheDailyButtonGuideBySettleOrHomeAndTheBonusGuideByLevel) {
    Reach(25);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForDaily());
    RunUntil([] { return Guide().GuideUI() != nullptr; });
    ASSERT_TRUE(Guide().GuideUI());
    EXPECT_EQ(Guide().GuideUI()->ShowId, 9);
    // The guide ends by itself within a second when its button can't be found, but it has reported
    // its showing by then.
    RunUntil([] { return !Guide().IsGuiding(); }, 60);  // the home is closed: its button is not found
    EXPECT_EQ(Count("daily_guide_show home"), 1);
    Frames(2);

    // The guide has been marked as seen, so the mark is taken back to have it judged a second
    // time.
    Saves().IsDailyButton = false;
    manager_->OpenWindow<UISettle>();
    Frames(2);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForDaily());
    RunUntil([] { return Guide().GuideUI() != nullptr; });
    ASSERT_TRUE(Guide().GuideUI());
    EXPECT_EQ(Guide().GuideUI()->ShowId, 8);
    RunUntil([this] { return Count("daily_guide_show") == 2; }, 60);
    EXPECT_EQ(Count("daily_guide_show classic_success"), 1);
    if (Guide().IsGuiding()) Guide().CloseGuide(false);
    // A reward window may have opened with the settle screen. It's closed if so, to keep it out of
    // the bonus guide's part.
    if (manager_->GetWindow<UITravelReward>()) manager_->CloseWindow<UITravelReward>();
    manager_->CloseWindow<UISettle>();
    Frames(2);

    EXPECT_TRUE(Guide().JudgeAndShowGuideForBonusWords());
    RunUntil([] { return Guide().GuideUI() != nullptr; });
    Frames(3);
    EXPECT_EQ(Count("bonus_guide_show level 25"), 1);
    EXPECT_TRUE(Saves().IsBonusWords);
    Guide().CloseGuide(false);
    // Seen once, the guide isn't offered again, even though it was closed and not finished.
    EXPECT_FALSE(Guide().JudgeAndShowGuideForBonusWords());
}

// A type without a rule counts as guided, so nothing tries to show it. The second check makes sure
// this isn't the answer for types that do have a rule and are merely unseen.
TEST_F(GuideMgrTest, AnUnknownTypeIsLoggedAndCountsAsGuided) {
    qmtest::LogCapture logs;
    EXPECT_TRUE(Guide().HasBeenGuided(Type::WordBrain, 1, LevelMode::Classic));
    EXPECT_TRUE(logs.Contains("尚未实现该类型：type == WordBrain"));
    EXPECT_FALSE(Guide().HasBeenGuided(Type::BonusWords, 1, LevelMode::Classic));
}

TEST_F(GuideMgrTest, TheTouchFilterLetsTheHoleThroughAndProjectsOntoItsWord) {
    auto& level = Enter(1);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(WaitShown(0));
    // The ends of the first word are turned into screen points, because the filter works in screen
    // coordinates.
    const auto& line = level.GetWordMap()->Lines[0];
    const auto a = board->ContentToScreen(board->CellCenter(line.EndPoint1));
    const auto b = board->ContentToScreen(board->CellCenter(line.EndPoint2));
    const auto mid = (a + b) * 0.5f;
    EXPECT_TRUE(Guide().CheckGuideClick(mid.x, mid.y));
    EXPECT_TRUE(Guide().MouseDonk());
    // Kept for the failure message: it lists what lies under the point in the corner.
    const auto names = engine::EventSystem::Instance().RaycastAllNames({40, 40});
    EXPECT_FALSE(Guide().CheckGuideClick(40, 40)) << ::testing::PrintToString(names);  // on the shade
    // MouseDonk follows the latest check and is false after the touch on the shade, while HasDonk
    // stays true.
    EXPECT_FALSE(Guide().MouseDonk());
    EXPECT_TRUE(Guide().HasDonk());
    // A point beside the word lands on its segment, clamped at the ends.
    const auto side = Guide().GetMousePositionProjection(mid.x + 200, mid.y);
    // A point moved 200 sideways comes back to the middle because this word runs straight up and
    // down.
    EXPECT_NEAR(side.x, mid.x, 0.5f);
    EXPECT_NEAR(side.y, mid.y, 0.5f);
    // Starts at a and goes on away from b by three word lengths. The nearest point of the segment
    // is then a itself, so the result must not run past the end.
    const auto past = Guide().GetMousePositionProjection(a.x + 3 * (a.x - b.x), a.y + 3 * (a.y - b.y));
    EXPECT_NEAR(past.x, a.x, 0.5f);
    EXPECT_NEAR(past.y, a.y, 0.5f);
    // Without the shade a touch anywhere is the board's.
    auto* step = Guide().GuideUI()->CurrentStep();
    // The shade is what blocks touches. With it off, even the corner point is let through.
    step->GetTransform()->Find("Mask")->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Guide().CheckGuideClick(40, 40));
    Guide().CloseGuide(false);
    EXPECT_FALSE(Guide().CheckGuideClick(mid.x, mid.y));  // no guide: nothing is its
}

// The step number changes at once, but the new step stays hidden with input off for one second, so
// a swipe can't land between two steps.
TEST_F(GuideMgrTest, StepsChangeAfterASecondAndTheLastOneEndsTheGuideWithOneDismissal) {
    auto& level = Enter(1);
    ASSERT_TRUE(WaitShown(0));
    Answer(level, 0);
    auto guide = Guide().GuideUI();
    RunUntil([&] { return guide->Step == 1; }, 60);
    ASSERT_EQ(guide->Step, 1);
    EXPECT_FALSE(guide->CurrentStep()->ActiveSelf());
    EXPECT_FALSE(manager_->IsInputEnabled());
    // 0.9 s is still short of the second, and 0.15 more makes 1.05 and passes it.
    Step(0.9);
    EXPECT_FALSE(guide->CurrentStep()->ActiveSelf());
    Step(0.15);
    EXPECT_TRUE(guide->CurrentStep()->ActiveSelf());
    ASSERT_TRUE(WaitShown(1));
    Answer(level, 1);
    ASSERT_TRUE(WaitShown(2));
    // Cleared so that the counts below cover the end of the guide alone.
    events_.clear();
    Answer(level, 2);
    RunUntil([] { return !Guide().IsGuiding(); }, 60);
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_EQ(Count("guide_dismiss play_guide_third"), 1);
    // Together with the line above this rules out a second dismissal under another name.
    EXPECT_EQ(Count("guide_dismiss"), 1);
}

TEST_F(GuideMgrTest, TheTwisterGuidesComeLaterAndFadeIn) {
    Reach(41);
    Enter(41);
    // Frames from the window's showing to its step's, at 60 a second: none
    // for another guide, about 100 ms for these.
    for (int id : {3, 4, 5, 6}) {
        SCOPED_TRACE(id);
        // The window is opened by hand, so the guiding state the manager would set has to be set
        // as well.
        Guide().SetIsGuiding(true);
        auto window = manager_->OpenWindow<UIGuide>();
        window->SetData(id, 0);
        RunUntil([&] { return window->IsVisible(); }, 30);
        int frames = 0;
        // Counts frames from the window's showing to its step's. The cap of 30 keeps a guide that
        // doesn't show from looping without end.
        for (; !window->IsShowGuide && frames < 30; ++frames) Step();
        if (id == 3) {
            EXPECT_LE(frames, 1);
        } else {
            // 100 ms are 6 frames at 60 a second, and up to 9 are allowed for frames spent on the
            // way.
            EXPECT_GE(frames, 6);
            EXPECT_LE(frames, 9);
            auto* group = window->View()->Group;
            EXPECT_LT(group->Alpha(), 0.1f);
            // The fade is sampled in its middle after 0.25 s and at its end after another 0.3 s.
            // The middle has wide bounds, since its exact value depends on the curve.
            Step(0.25);
            EXPECT_GT(group->Alpha(), 0.3f);
            EXPECT_LT(group->Alpha(), 0.95f);
            Step(0.3);
            Frames(2);
            EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
        }
        manager_->CloseWindow<UIGuide>();
        Guide().SetIsGuiding(false);
        Frames(2);
    }
}

TEST_F(GuideMgrTest, AWordHoleFallsBackOnTheFirstPromptWordAndAPromptHoleIsWiderByItsMargin) {
    // Level 15 has no CREW: guide 0's first hole takes its first word.
    auto& level = Enter(15);
    // Level 15 is entered without Reach and shows guide 0, not the 19 that the catalogue gives
    // this level.
    ASSERT_TRUE(WaitShown(0));
    auto* big = Guide().GuideUI()->CurrentStep()->GetComponentInChildren<BigHole>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Word, level.GetWordMap()->PromptWords.front());

    // A second hole is built by hand next to the guide's own, so the normal margin is tested
    // outside daily mode. Only its width follows the word, and the height of 60 must stay.
    auto* object = engine::GameObject::CreateUI("Hole", Guide().GuideUI()->CurrentStep()->GetTransform());
    object->GetRectTransform()->SetSizeDelta({10, 60});
    auto* small = object->AddComponent<SmallHole>();
    // The word is set before frames run, because the hole takes its size from the word once it's
    // updated.
    small->Word = level.GetWordMap()->PromptWords[1];
    Frames(2);
    auto* word = manager_->GetWindow<UILevelMain>()->View()->Prompter()->GetPromptRenderRect(small->Word);
    ASSERT_NE(word, nullptr);
    EXPECT_FLOAT_EQ(object->GetRectTransform()->SizeDelta().x, word->SizeDelta().x + SmallHole::ADD_WIDTH);
    EXPECT_FLOAT_EQ(object->GetRectTransform()->SizeDelta().y, 60);
}

// Each failure must end the guide and log its own message. A guide that stayed on without showing
// would leave the player before a screen that takes no touches.
TEST_F(GuideMgrTest, AGuideThatCannotShowEndsWithItsErrorAndLeavesInputOn) {
    Enter(3);
    Frames(30);
    struct Case {
        std::string path;
        std::string error;
    };
    // An empty path, a path that leads nowhere, and one that leads to an object that isn't a
    // button.
    for (const Case& c : {Case{"", "有空的按钮引导路径"},
                          {"UILevelMainWindow/UILevelMain/Nowhere", "按钮引导路径不对：UILevelMainWindow/UILevelMain/Nowhere"},
                          {"UILevelMainWindow/UILevelMain/Bottom", "目标路径不是Button：UILevelMainWindow/UILevelMain/Bottom"}}) {
        SCOPED_TRACE(c.path);
        // Made anew for each case, so a message from an earlier one can't satisfy the check.
        qmtest::LogCapture logs;
        Guide().SetIsGuiding(true);
        auto* object = engine::GameObject::CreateUI("Holder", manager_->UIRoot());
        object->AddComponent<GuideButtonCtrl>()->ButtonPath = c.path;
        Frames(2);
        EXPECT_TRUE(logs.Contains(c.error));
        EXPECT_FALSE(Guide().IsGuiding());
        engine::Object::Destroy(object);
        Frames(1);
    }

    // A guide id or step outside the window's data ends at its first display.
    qmtest::LogCapture logs;
    // Ids 30 and 11 have no steps at all. Guide 1 has a single step, number 0, so step 1 is just
    // past its end.
    for (auto [id, step, text] : {std::tuple{30, 0, "_showId == 30  length == 0"}, {11, 0, "_showId == 11  length == 0"},
                                  {1, 1, "_showId == 1  length == 1"}}) {
        Guide().SetIsGuiding(true);
        auto window = manager_->OpenWindow<UIGuide>();
        window->SetData(id, step);
        RunUntil([] { return !Guide().IsGuiding(); }, 30);
        EXPECT_TRUE(logs.Contains(std::string("引用越界，退出引导 ") + text)) << text;
        manager_->CloseWindow<UIGuide>();  // opened here, not by the manager
        Frames(2);
    }
    // The home's button is no path while the home is closed: the same end.
    logs.Clear();
    Reach(8);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForStreak());
    RunUntil([] { return !Guide().IsGuiding(); });
    EXPECT_TRUE(logs.Contains("按钮引导路径不对：UIHomeWindow/UIHome/Left/btn_Streak"));
    Frames(2);
    // Input is turned off while a guide is being prepared, so a guide that fails has to turn it on
    // again.
    EXPECT_TRUE(manager_->IsInputEnabled());
    EXPECT_EQ(Count("guide_dismiss home_streak_guide"), 1);
}

// Three types have a text id of their own and the other two give 0. The window still shows a
// sentence for Sentence, so 0 doesn't mean an empty tip.
TEST_F(GuideMgrTest, TheTwisterTipTextBySearchType) {
    using Gridquest::LevelDataStructure::GridquestType;
    EXPECT_EQ(UITwisterTip::TipId(GridquestType::Antonym), 423);
    EXPECT_EQ(UITwisterTip::TipId(GridquestType::Synonym), 424);
    EXPECT_EQ(UITwisterTip::TipId(GridquestType::Rhyme), 425);
    EXPECT_EQ(UITwisterTip::TipId(GridquestType::Sentence), 0);
    EXPECT_EQ(UITwisterTip::TipId(GridquestType::Theme), 0);
    auto tip = manager_->OpenWindow<UITwisterTip>();
    tip->SetData(GridquestType::Sentence);
    RunUntil([&] { return tip->IsVisible(); }, 30);
    ASSERT_TRUE(tip->View() && tip->View()->Tip);
    EXPECT_EQ(tip->View()->Tip->GetText(), "Find the words that complete the quote.");
    tip->View()->OnButtonClick("btn_Next");
    Frames(2);
    EXPECT_EQ(manager_->GetWindow<UITwisterTip>(), nullptr);
}

// The same three failures are made twice, during the guide and after it. Exactly one tip after the
// second round shows that the guide alone held it back.
TEST_F(GuideMgrTest, ThreeFailuresDuringAGuideShowNoTwisterTip) {
    auto& level = Enter(1);
    ASSERT_TRUE(WaitShown(0));
    auto* prompter = manager_->GetWindow<UILevelMain>()->View()->Prompter();
    prompter->IsTestOpen = true;
    for (int i = 0; i < 3; ++i) prompter->FailAdd();
    EXPECT_EQ(Count("twister_tip_show"), 0);
    Guide().CloseGuide(false);
    for (int i = 0; i < 3; ++i) prompter->FailAdd();
    EXPECT_EQ(Count("twister_tip_show"), 1);
    (void)level;
}

TEST_F(GuideMgrTest, TheHandHidesWhileTheFingerIsOnTheHoleAndComesBackAtItsStart) {
    auto& level = Enter(1);
    // The hand reacts to a finger, so touch is switched on before the swipe is scripted.
    engine::Input::SetTouchSupported(true);
    ASSERT_TRUE(WaitShown(0));
    auto* hand = Guide().GuideUI()->CurrentStep()->GetComponentInChildren<HandCtrl>();
    ASSERT_TRUE(hand && hand->Shou);
    // Waits until the hand moves, so its return to the start can be told from never having left.
    RunUntil([&] { return hand->IsMoving(); }, 60);
    ASSERT_TRUE(hand->Shou->Enabled());
    // Two letters of the guided word: no answer, so the step stays.
    auto* board = Board();
    const auto& line = level.GetWordMap()->Lines[0];
    const auto from = board->ContentToScreen(board->CellCenter(line.EndPoint1));
    const auto next = board->ContentToScreen(board->CellCenter(line.GetPoints()[1]));
    engine::ScriptedInput::Swipe(from, next, 0.3);
    bool hidden = false;
    // The swipe takes 0.3 s, about 18 frames. The loop ends with it, and 40 is only a cap.
    for (int i = 0; i < 40 && engine::ScriptedInput::Busy(); ++i) {
        Step();
        // Remembers a hidden hand from any frame of the swipe, because it's back by the time the
        // swipe is over.
        hidden = hidden || !hand->Shou->Enabled();
    }
    EXPECT_TRUE(hidden);
    Frames(2);
    EXPECT_TRUE(hand->Shou->Enabled());
    EXPECT_EQ(hand->GetRectTransform()->AnchoredPosition(), hand->StartPos);
    // Two letters aren't the word, so the guide must still be at its first step.
    EXPECT_EQ(Guide().GuideUI()->Step, 0);
}

// Level 14 shows this guide although GetGuideId isn't where it comes from: it's of the mega type,
// opened by its own rule.
TEST_F(GuideMgrTest, TheMegaRuleStepSendsTheKeyFlightsAimAndItsGotItEndsIt) {
    Reach(14);
    Enter(14);
    ASSERT_TRUE(WaitShown());
    ASSERT_EQ(Guide().GuideUI()->ShowId, 16);
    EXPECT_TRUE(Saves().IsMegaGuide);
    auto* step = Guide().GuideUI()->CurrentStep();
    auto* aim = step->GetTransform()->Find("KeyPos");
    ASSERT_NE(aim, nullptr);
    auto* prompter = manager_->GetWindow<UILevelMain>()->View()->Prompter();
    // The step's KeyPos marks where the flying key should land, and the prompter is the one that
    // flies it, so the position has to be handed over when the step shows.
    EXPECT_EQ(prompter->GuideKeyWorldPos, aim->Position());
    Guide().GuideUI()->View()->OnButtonClick("btn_Next");
    RunUntil([] { return !Guide().IsGuiding(); }, 60);
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_EQ(Count("guide_dismiss meta_rule_guide"), 1);
}

// The arrow's place depends on the type of the running guide, so the same button is measured under
// two guides and only the difference of 22 is checked.
TEST_F(GuideMgrTest, TheDailyTaskAndWordBrainArrowsSitHigherOnTheSameButton) {
    auto* root = engine::GameObject::CreateUI("Tip", manager_->UIRoot());
    auto* tip = root->AddComponent<TipAdapt>();
    auto* arrow = engine::GameObject::CreateUI("JianTou", root->GetTransform());
    arrow->GetRectTransform()->SetSizeDelta({100, 100});
    arrow->AddComponent<JianTouCtrl>();
    auto* bubble = engine::GameObject::CreateUI("Tip", root->GetTransform());
    bubble->GetRectTransform()->SetSizeDelta({300, 120});
    auto* target = engine::GameObject::CreateUI("Target", root->GetTransform())->GetRectTransform();
    target->SetSizeDelta({160, 160});
    // Places the tip anew and reads where the bubble went. Both measurements go through here, so
    // nothing but the guide's type differs between them.
    auto bubbleY = [&] {
        tip->SetFromOtherJianTou(target, target, 1);
        return bubble->GetRectTransform()->LocalPosition().y;
    };
    Reach(25);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForBonusWords());
    const float other = bubbleY();
    // The first guide must be closed before the next is asked for, because the measured height
    // follows whichever guide is running.
    Guide().CloseGuide(false);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForDailyTask());
    EXPECT_EQ(Guide().Type(), Type::DailyTask);
    EXPECT_FLOAT_EQ(bubbleY(), other + 22);
    Guide().CloseGuide(false);
    Frames(2);
    engine::Object::Destroy(root);
}

}  // namespace

namespace {

// A word the board can say that is none of its answers.
std::optional<Gridquest::LevelDataStructure::WordLine> BonusLine(const LevelManager& level) {
    // Tries each cell as a start, in eight directions, with lengths from 3 to 6, and returns the
    // first hit. The same board and word list therefore give the same line on each run.
    const auto& map = *level.GetWordMap();
    const auto& lexicon = GameFramework::Config::ConfigTables::Instance().BonusWordDictionary();
    for (int y = 0; y < map.Row; ++y) {
        for (int x = 0; x < map.Column; ++x) {
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}}) {
                for (int n = 3; n <= 6; ++n) {
                    // n counts letters, so the end lies n - 1 cells on: from x = 2 going left,
                    // three letters end at x = 0.
                    const Gridquest::LevelDataStructure::MapPosition end{x + dx * (n - 1), y + dy * (n - 1)};
                    // A longer word in this direction would only reach further out, so the
                    // direction is given up and not just this length.
                    if (end.x < 0 || end.y < 0 || end.x >= map.Column || end.y >= map.Row) break;
                    Gridquest::LevelDataStructure::WordLine line({x, y}, end);
                    const std::string word = map.GetMapCharsByWordLine(line);
                    // A line that is an answer would count as one and not as a bonus, and hidden
                    // words are left out too.
                    if (map.ContainWordLine(line) || map.IsHiddenWord(word)) continue;
                    // The letters of an answer can also stand elsewhere on the board, so the text
                    // is compared as well as the line.
                    if (std::find(map.AnswerWords.begin(), map.AnswerWords.end(), word) != map.AnswerWords.end()) continue;
                    if (lexicon.Contains(word)) return line;
                }
            }
        }
    }
    // Not every board must hold such a word, so callers check the result before they swipe.
    return std::nullopt;
}

// Where a control sits on its screen: all a tutorial's lift may change.
struct Placement {
    // Compared by identity and not owned: a control put back under a lookalike parent counts as
    // moved.
    engine::Transform* parent = nullptr;
    int sibling = 0;
    engine::Vector2 anchorMin, anchorMax, pivot, position, size;
    engine::Vector3 scale;
    bool active = false;
    // The default comparison covers all members, so a field added later is compared too, as long
    // as PlacementOf fills it.
    bool operator==(const Placement&) const = default;
};

Placement PlacementOf(engine::RectTransform* r) {
    // The values are given by position, so their order must match the members of Placement.
    return {r->Parent(),     r->GetSiblingIndex(),  r->AnchorMin(), r->AnchorMax(), r->Pivot(), r->AnchoredPosition(),
            r->SizeDelta(), r->LocalScale(), r->GetGameObject()->ActiveSelf()};
}

// Lets the test framework print a readable placement when a comparison fails. The parent may be
// null, so that case is named instead of read.
std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << (p.parent ? p.parent->GetGameObject()->Name() : "none") << " #" << p.sibling << " at (" << p.position.x << ", "
               << p.position.y << ") scale " << p.scale.x << (p.active ? "" : " hidden");
}

// Five controls times four endings make twenty runs, each on a newly entered level. The tutorial
// moves the real control into its own layer, so each way of ending has to bring it back to the
// same parent, order, place, size and scale.
TEST_F(GuideMgrTest, ALiftedControlGoesBackExactlyHoweverItsStepEnds) {
    enum class End { Pressed, Skipped, WindowClosed, LevelLeft };
    struct Control {
        int level;
        const char* path;  // under the level screen's view
    };
    // The boosters' tutorials at their levels, and the jar's at the first bonus word.
    const Control controls[] = {{2, "Bottom/Rotate"}, {4, "Bottom/Hint"}, {7, "Bottom/Fan"}, {15, "Bottom/Dian"}, {3, "Top/BonusWord"}};
    for (const auto& c : controls) {
        for (End end : {End::Pressed, End::Skipped, End::WindowClosed, End::LevelLeft}) {
            SCOPED_TRACE(std::string(c.path) + " ending " + std::to_string(static_cast<int>(end)));
            // Forgets that the tutorials were seen, or only the first ending for each control
            // would have one to end.
            Saves().GuideStep.erase(c.level);
            Saves().IsBonusWords = false;
            Reach(c.level);
            auto& level = Enter(c.level);
            auto view = manager_->GetWindow<UILevelMain>()->View();
            // A checked reference and not a bare pointer, because leaving the level can destroy
            // the control, and the last check asks whether it still exists.
            engine::Ref<engine::RectTransform> control(view->GetTransform()->Find(c.path)->GetGameObject()->GetRectTransform());
            if (c.level == 3) {
                // The first bonus word shows the jar and, a moment later, its tutorial.
                const auto bonus = BonusLine(level);
                ASSERT_TRUE(bonus);
                Swipe(level, *bonus, level.GetWordMap()->GetMapCharsByWordLine(*bonus), 0.2);
                Frames(5);
                ASSERT_TRUE(control->GetGameObject()->ActiveInHierarchy());
            }
            // Must be taken before the wait below, since the tutorial lifts the control when it
            // shows.
            const Placement before = PlacementOf(control.Get());
            ASSERT_TRUE(WaitShown());
            Frames(2);
            // Proves that the control was moved at all. Otherwise the comparison at the end would
            // pass without testing anything.
            ASSERT_NE(control->Parent(), before.parent) << "the tutorial shows it through its hole";
            switch (end) {
                case End::Pressed: engine::EventSystem::Instance().Click(control->GetGameObject()); break;
                case End::Skipped: Guide().CloseGuide(true); break;
                case End::WindowClosed: manager_->CloseWindow<UIGuideView::UIGuide>(); break;
                case End::LevelLeft: GameApp::Instance().ExitLevel(); break;
            }
            // A second for the ending to play out before what it opened is closed.
            Frames(60);
            // What the press opened (the jar's window lends itself the coin
            // counter) closes first.
            for (auto* window : {"UIBonusWord", "UIAdCoin"}) {
                if (auto w = manager_->GetWindow(window)) w->Close();
            }
            Frames(30);
            if (end == End::LevelLeft) {
                // Gone with its screen, nothing of it left in the guide's layer.
                EXPECT_TRUE(!control || control->Parent() == before.parent);
            } else {
                // Compares the whole placement, so a control that returns to its parent but in
                // another order or size also fails.
                EXPECT_EQ(PlacementOf(control.Get()), before);
            }
            Restart();
        }
    }
}

TEST_F(GuideMgrTest, AfterTheFirstTutorialsEachFoundWordIsMarkedOverItsLetters) {
    // Level 1's tutorial lends each of its words' lines to its holes, level
    // 2's lifts the rotate button, level 3's the jar; the same level screen
    // then serves the levels after, as it does from the settle screen.
    auto& one = Enter(1);
    // Each step is awaited before its word is swiped, because input is off between steps.
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitShown(static_cast<int>(i)));
        Answer(one, i);
    }
    // A found word is covered when one mark contains the centres of both its end letters. Any mark
    // will do, so the order of the marks doesn't matter, and a mark left in the guide's place
    // shows up as an uncovered word.
    auto capsulesCover = [&](LevelManager& level) {
        auto* board = Board();
        const auto* camera = manager_->UICamera();
        for (const auto& line : level.GetFoundAnswerLines()) {
            const auto first = board->ContentToScreen(board->CellCenter(line.EndPoint1));
            const auto last = board->ContentToScreen(board->CellCenter(line.EndPoint2));
            bool covered = false;
            for (int k = 0; k < board->FoundLineCount() && !covered; ++k) {
                auto* image = board->FoundLineRenderer(k)->lineImageTransform();
                covered = engine::RectTransformUtility::RectangleContainsScreenPoint(image, first, camera) &&
                          engine::RectTransformUtility::RectangleContainsScreenPoint(image, last, camera);
            }
            EXPECT_TRUE(covered) << level.GetAnswerWordByAnswerLine(line) << " in level " << level.LevelID();
        }
    };
    for (int next = 2; next <= 4; ++next) {
        // The wait is long, up to 20 seconds, because the level's ending plays before the settle
        // screen opens.
        RunUntil([&] { return manager_->GetWindow<UISettle>() != nullptr; }, 20 * 60);
        auto settle = manager_->GetWindow<UISettle>();
        ASSERT_NE(settle, nullptr);
        settle->PlayNextLevel();
        auto* level = GameApp::Instance().Level();
        // The new level takes no answers until its status is Run, so it gets up to 300 frames to
        // start.
        for (int n = 0; n < 300 && level->LevelStatus() != LevelStatus::Run; ++n) Step();
        ASSERT_EQ(level->LevelID(), next);
        // A tutorial would stand in the way of the answers, so it's shown once, which lends out
        // its control, and then skipped.
        if (Guide().IsGuiding()) {
            ASSERT_TRUE(WaitShown());
            Guide().CloseGuide(true);
        }
        if (next == 2) {
            manager_->GetWindow<UILevelMain>()->OnClickReverseButton();  // the letters turn; the marks turn with them
            RunUntil([&] { return !Board()->IsReversing(); });
        }
        const auto& map = *level->GetWordMap();
        for (std::size_t i = 0; i < map.Lines.size(); ++i) {
            // On level 3, between the first and the second answer, a bonus word brings up the
            // jar's tutorial, so marks made before and after it are both checked.
            if (i == 1 && next == 3) {
                if (auto bonus = BonusLine(*level)) {
                    Swipe(*level, *bonus, map.GetMapCharsByWordLine(*bonus), 0.2);
                    if (WaitShown()) Guide().CloseGuide(true);
                }
            }
            Answer(*level, i);
            Frames(30);
            // Checks the words found so far after each answer, so an earlier mark that moves later
            // is noticed too.
            capsulesCover(*level);
        }
    }
}

}  // namespace

namespace {

// The screen rectangle of what `rect` covers, in screen points.
engine::Rect ScreenBox(const engine::RectTransform* rect, const engine::Camera* camera) {
    // Takes the smallest and largest of the four projected corners, so the box is right even when
    // the rectangle is turned or mirrored.
    engine::Vector3 world[4];
    rect->GetWorldCorners(world);
    // The limits start inside out, far beyond any screen, so the first corner replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& w : world) {
        const auto p = engine::RectTransformUtility::WorldToScreenPoint(camera, w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

// Touching the edge still counts as on the screen.
bool OnScreen(const engine::Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.xMax() <= static_cast<float>(engine::Screen::Width()) &&
           r.yMax() <= static_cast<float>(engine::Screen::Height());
}

TEST_F(GuideMgrTest, ALevelTutorialsBubbleLeavesTheBoardAndTheWordsInView) {
    // The first level's three words, the rotate button and the jar's: the
    // bubble stays on the screen, off the letters and off the word panel.
    auto bubbleClear = [&](const std::string& what) {
        // An ASSERT in here leaves the lambda and not the test, so the test goes on with its next
        // answer after a failed step.
        ASSERT_TRUE(WaitShown()) << what;
        Frames(2);
        auto* tip = Guide().GuideUI()->CurrentStep()->GetTransform()->Find("TipContent/Tip");
        ASSERT_NE(tip, nullptr) << what;
        const auto* camera = manager_->UICamera();
        const auto bubble = ScreenBox(tip->GetGameObject()->GetRectTransform(), camera);
        auto* view = manager_->GetWindow<UILevelMain>()->View();
        EXPECT_TRUE(OnScreen(bubble)) << what;
        // The bubble, the board and the word panel are all measured with the same camera, so their
        // boxes share one coordinate system.
        EXPECT_FALSE(bubble.Overlaps(ScreenBox(view->Board()->GetRectTransform(), camera))) << what << ": over the letters";
        EXPECT_FALSE(bubble.Overlaps(ScreenBox(view->Prompter()->GetRectTransform(), camera))) << what << ": over the words";
    };
    auto& one = Enter(1);
    // Each of the three steps is checked before its word is answered, because the answer moves the
    // guide on and the bubble with it.
    for (std::size_t i = 0; i < 3; ++i) {
        bubbleClear("level 1, word " + std::to_string(i + 1));
        Answer(one, i);
    }
    Restart();
    Reach(2);
    Enter(2);
    bubbleClear("the rotate button");
    Guide().CloseGuide(true);
    Restart();
    Reach(3);
    auto& three = Enter(3);
    // The jar's tutorial starts from a bonus word, so one is looked up on the board first.
    const auto bonus = BonusLine(three);
    ASSERT_TRUE(bonus);
    Swipe(three, *bonus, three.GetWordMap()->GetMapCharsByWordLine(*bonus), 0.2);
    bubbleClear("the jar");
}

TEST_F(GuideMgrTest, AfterTheMegaTutorialTheSettleScreenOffersItsWaysOn) {
    // The settle screen's mega tutorial lifts the mega button; pressed, it
    // opens the travel collection, whose close hands back to the screen.
    Reach(16);
    auto& guides = Saves();
    // The daily button's and the daily task's tutorials are marked as seen, so they don't take the
    // place of the mega one under test.
    guides.CompleteDailyButton();
    DataCenter::Instance().ActivitySaveData().SetDailyTaskGuideShow(true);
    auto& user = DataCenter::Instance().UserData();
    // Nothing spent and three keys in hand is what brings up the mega tutorial here.
    user.SetTotalTravelKeysExpend(0);
    user.SetTotalTravelKeys(3);
    auto settle = manager_->OpenWindow<UISettle>();
    settle->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
    RunUntil([&] { return settle->View() != nullptr; });
    auto* view = settle->View();
    ASSERT_NE(view, nullptr);
    // The button as the screen was built, before the tutorial takes it.
    auto* mega = view->MegaObj->GetComponentInChildren<engine::Button>(true);
    // Kept from before the lift. Once the tutorial has taken the button, searching under MegaObj
    // wouldn't find it.
    ASSERT_NE(mega, nullptr);
    // The tutorial comes after the screen's own animations, so up to 12 seconds are allowed.
    RunUntil([&] { return Guide().IsGuiding() && Guide().Type() == Type::MegaSettle; }, 12 * 60);
    ASSERT_TRUE(WaitShown());
    ASSERT_NE(mega->GetTransform()->Parent(), view->MegaObj->GetTransform()) << "lifted into the tutorial";
    // The button sits at the screen's foot: the bubble goes above it, in view.
    Frames(2);
    auto* tip = Guide().GuideUI()->CurrentStep()->GetTransform()->Find("TipContent/Tip");
    ASSERT_NE(tip, nullptr);
    const auto bubble = ScreenBox(tip->GetGameObject()->GetRectTransform(), manager_->UICamera());
    EXPECT_TRUE(OnScreen(bubble));
    // The bubble explains the button, so it must leave the button itself uncovered.
    EXPECT_FALSE(bubble.Overlaps(ScreenBox(mega->GetRectTransform(), manager_->UICamera())));
    // Clicked through the event system like a real touch, so the guide's own handling of the press
    // runs as well.
    engine::EventSystem::Instance().Click(mega->GetGameObject());
    RunUntil([&] { return manager_->GetWindow<UIMega>() && manager_->GetWindow<UIMega>()->IsVisible(); });
    auto window = manager_->GetWindow<UIMega>();
    ASSERT_NE(window, nullptr);
    // The button must be home as soon as the collection is open, since its tutorial has ended with
    // the press.
    EXPECT_EQ(mega->GetTransform()->Parent(), view->MegaObj->GetTransform()) << "back on the screen";
    Frames(60);
    window->CloseClick();
    // The settle screen holds back its level buttons while the collection is open and goes on when
    // that closes.
    RunUntil([&] { return settle->LevelButtonsShown(); }, 12 * 60);
    ASSERT_TRUE(settle->LevelButtonsShown()) << "the chain went on after the collection closed";
    for (auto* obj : {view->DailyObj, view->DailyTaskObj, view->WordBrainObj, view->MegaObj}) {
        auto* button = view->ButtonOf(obj);
        // Buttons hidden at this level are passed over. Those on show must take clicks, which
        // would fail if the tutorial had left them switched off.
        if (!obj->ActiveInHierarchy()) continue;
        ASSERT_NE(button, nullptr) << obj->Name();
        EXPECT_TRUE(button->IsInteractable()) << obj->Name();
    }
    manager_->CloseWindow<UISettle>();
    Frames(2);
}

}  // namespace
