#include <algorithm>
#include <functional>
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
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
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/prompter/UITwisterTipView.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "platform/DeviceLocale.h"

namespace {

using Type = GuideMgr::GuideType;

class GuideMgrTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::AppInfo::SetVersion("1.1.6");
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        LevelFixture::TearDown();
    }

    static GuideMgr& Guide() { return GuideMgr::Instance(); }
    static GuideSaveData& Saves() { return DataCenter::Instance().GuideSaveData(); }

    void RunUntil(const std::function<bool()>& done, int limit = 6 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // The guide's step up and the screen taking touches again.
    bool WaitShown(int step = -1) {
        RunUntil([&] {
            const auto& g = Guide().GuideUI();
            return g && g->IsShowGuide && (step < 0 || g->Step == step) && manager_->IsInputEnabled();
        });
        const auto& g = Guide().GuideUI();
        return g && g->IsShowGuide && (step < 0 || g->Step == step);
    }
    void Answer(LevelManager& level, std::size_t index) {
        const auto& map = *level.GetWordMap();
        const auto& line = map.Lines[index];
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line), 0.2);
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
    // The classic level the player is at.
    static void Reach(int level) {
        if (level > 1) DataCenter::Instance().PassClassicLevel(level - 1);
    }
    void Restart() {
        GameApp::Instance().ExitLevel();
        Frames(2);
        Guide().Deinit();
        Frames(2);
    }
    WordBoardRenderer* Board() const {
        auto w = manager_->GetWindow<UILevelMain>();
        return w && w->View() ? w->View()->Board() : nullptr;
    }

    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(GuideMgrTest, LevelOneResumesAtItsFirstUnfinishedStepAndLevelTwoIsRecordedAtOpening) {
    auto& level = Enter(1);
    ASSERT_TRUE(Guide().IsGuiding());
    ASSERT_TRUE(WaitShown(0));
    EXPECT_EQ(Guide().GuideUI()->ShowId, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        Answer(level, i);
        if (i == 0) {
            ASSERT_TRUE(WaitShown(1));
        }
    }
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
    EXPECT_FALSE(Guide().IsGuiding());
}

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
    EXPECT_EQ(Guide().GetHoleWord(40), "");
    // The twister levels' guides are off in the clamped group; daily only at 1.
    EXPECT_FALSE(Guide().IsGuideLevel(41, LevelMode::Classic));
    EXPECT_TRUE(Guide().IsGuideLevel(1, LevelMode::DailyChallenge));
    EXPECT_FALSE(Guide().IsGuideLevel(2, LevelMode::DailyChallenge));
}

TEST_F(GuideMgrTest, LevelElevenOrThirtyFiveByTheCountry) {
    StartServices();
    for (bool india : {false, true}) {
        SCOPED_TRACE(india);
        platform::DeviceLocale::SetCountryOverride(india ? "IN" : "US");
        LocalizationManager::ResetCache();
        ABTestManager::Instance().InitAsync().Forget();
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
    auto* word = manager_->GetWindow<UILevelMain>()->View()->Prompter()->GetPromptRenderRect(hole->Word);
    ASSERT_NE(word, nullptr);
    EXPECT_FLOAT_EQ(hole->GetRectTransform()->SizeDelta().x, word->SizeDelta().x + SmallHole::ADD_DAILY_WIDTH);
    Restart();

    // Resumed from a save of 1.0.5: done without showing.
    DataCenter::Instance().DailyChallengeLevelData().SetVersion("1.0.5");
    Enter(1, LevelMode::DailyChallenge);
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_TRUE(Saves().IsDailyGuide);
}

TEST_F(GuideMgrTest, TheMegaGuidesByLevelVersionAndUnspentKeys) {
    Reach(14);
    engine::AppInfo::SetVersion("1.1.3");
    Enter(14);
    Frames(2);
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
    for (const Case& c : {Case{1, 3, true}, {8, 17, false}, {0, 1, false}, {18, 38, true}}) {
        SCOPED_TRACE(c.spent);
        auto& user = DataCenter::Instance().UserData();
        user.SetTotalTravelKeysExpend(c.spent);
        user.SetTotalTravelKeys(c.owned);
        EXPECT_EQ(Guide().JudgeAndShowMegaForSettle(), c.shown);
        if (Guide().IsGuiding()) Guide().CloseGuide(false);
    }
}

TEST_F(GuideMgrTest, TheDailyButtonGuideBySettleOrHomeAndTheBonusGuideByLevel) {
    Reach(25);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForDaily());
    RunUntil([] { return Guide().GuideUI() != nullptr; });
    ASSERT_TRUE(Guide().GuideUI());
    EXPECT_EQ(Guide().GuideUI()->ShowId, 9);
    RunUntil([] { return !Guide().IsGuiding(); }, 60);  // the home is closed: its button is not found
    EXPECT_EQ(Count("daily_guide_show home"), 1);
    Frames(2);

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
    if (manager_->GetWindow<UITravelReward>()) manager_->CloseWindow<UITravelReward>();
    manager_->CloseWindow<UISettle>();
    Frames(2);

    EXPECT_TRUE(Guide().JudgeAndShowGuideForBonusWords());
    RunUntil([] { return Guide().GuideUI() != nullptr; });
    Frames(3);
    EXPECT_EQ(Count("bonus_guide_show level 25"), 1);
    EXPECT_TRUE(Saves().IsBonusWords);
    Guide().CloseGuide(false);
    EXPECT_FALSE(Guide().JudgeAndShowGuideForBonusWords());
}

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
    const auto& line = level.GetWordMap()->Lines[0];
    const auto a = board->ContentToScreen(board->CellCenter(line.EndPoint1));
    const auto b = board->ContentToScreen(board->CellCenter(line.EndPoint2));
    const auto mid = (a + b) * 0.5f;
    EXPECT_TRUE(Guide().CheckGuideClick(mid.x, mid.y));
    EXPECT_TRUE(Guide().MouseDonk());
    const auto names = engine::EventSystem::Instance().RaycastAllNames({40, 40});
    EXPECT_FALSE(Guide().CheckGuideClick(40, 40)) << ::testing::PrintToString(names);  // on the shade
    EXPECT_FALSE(Guide().MouseDonk());
    EXPECT_TRUE(Guide().HasDonk());
    // A point beside the word lands on its segment, clamped at the ends.
    const auto side = Guide().GetMousePositionProjection(mid.x + 200, mid.y);
    EXPECT_NEAR(side.x, mid.x, 0.5f);
    EXPECT_NEAR(side.y, mid.y, 0.5f);
    const auto past = Guide().GetMousePositionProjection(a.x + 3 * (a.x - b.x), a.y + 3 * (a.y - b.y));
    EXPECT_NEAR(past.x, a.x, 0.5f);
    EXPECT_NEAR(past.y, a.y, 0.5f);
    // Without the shade a touch anywhere is the board's.
    auto* step = Guide().GuideUI()->CurrentStep();
    step->GetTransform()->Find("Mask")->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Guide().CheckGuideClick(40, 40));
    Guide().CloseGuide(false);
    EXPECT_FALSE(Guide().CheckGuideClick(mid.x, mid.y));  // no guide: nothing is its
}

TEST_F(GuideMgrTest, StepsChangeAfterASecondAndTheLastOneEndsTheGuideWithOneDismissal) {
    auto& level = Enter(1);
    ASSERT_TRUE(WaitShown(0));
    Answer(level, 0);
    auto guide = Guide().GuideUI();
    RunUntil([&] { return guide->Step == 1; }, 60);
    ASSERT_EQ(guide->Step, 1);
    EXPECT_FALSE(guide->CurrentStep()->ActiveSelf());
    EXPECT_FALSE(manager_->IsInputEnabled());
    Step(0.9);
    EXPECT_FALSE(guide->CurrentStep()->ActiveSelf());
    Step(0.15);
    EXPECT_TRUE(guide->CurrentStep()->ActiveSelf());
    ASSERT_TRUE(WaitShown(1));
    Answer(level, 1);
    ASSERT_TRUE(WaitShown(2));
    events_.clear();
    Answer(level, 2);
    RunUntil([] { return !Guide().IsGuiding(); }, 60);
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_EQ(Count("guide_dismiss play_guide_third"), 1);
    EXPECT_EQ(Count("guide_dismiss"), 1);
}

TEST_F(GuideMgrTest, TheTwisterGuidesComeLaterAndFadeIn) {
    Reach(41);
    Enter(41);
    // Frames from the window's showing to its step's, at 60 a second: none
    // for another guide, about 100 ms for these.
    for (int id : {3, 4, 5, 6}) {
        SCOPED_TRACE(id);
        Guide().SetIsGuiding(true);
        auto window = manager_->OpenWindow<UIGuide>();
        window->SetData(id, 0);
        RunUntil([&] { return window->IsVisible(); }, 30);
        int frames = 0;
        for (; !window->IsShowGuide && frames < 30; ++frames) Step();
        if (id == 3) {
            EXPECT_LE(frames, 1);
        } else {
            EXPECT_GE(frames, 6);
            EXPECT_LE(frames, 9);
            auto* group = window->View()->Group;
            EXPECT_LT(group->Alpha(), 0.1f);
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
    ASSERT_TRUE(WaitShown(0));
    auto* big = Guide().GuideUI()->CurrentStep()->GetComponentInChildren<BigHole>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Word, level.GetWordMap()->PromptWords.front());

    auto* object = engine::GameObject::CreateUI("Hole", Guide().GuideUI()->CurrentStep()->GetTransform());
    object->GetRectTransform()->SetSizeDelta({10, 60});
    auto* small = object->AddComponent<SmallHole>();
    small->Word = level.GetWordMap()->PromptWords[1];
    Frames(2);
    auto* word = manager_->GetWindow<UILevelMain>()->View()->Prompter()->GetPromptRenderRect(small->Word);
    ASSERT_NE(word, nullptr);
    EXPECT_FLOAT_EQ(object->GetRectTransform()->SizeDelta().x, word->SizeDelta().x + SmallHole::ADD_WIDTH);
    EXPECT_FLOAT_EQ(object->GetRectTransform()->SizeDelta().y, 60);
}

TEST_F(GuideMgrTest, AGuideThatCannotShowEndsWithItsErrorAndLeavesInputOn) {
    Enter(3);
    Frames(30);
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {Case{"", "有空的按钮引导路径"},
                          {"UILevelMainWindow/UILevelMain/Nowhere", "按钮引导路径不对：UILevelMainWindow/UILevelMain/Nowhere"},
                          {"UILevelMainWindow/UILevelMain/Bottom", "目标路径不是Button：UILevelMainWindow/UILevelMain/Bottom"}}) {
        SCOPED_TRACE(c.path);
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
    EXPECT_TRUE(manager_->IsInputEnabled());
    EXPECT_EQ(Count("guide_dismiss home_streak_guide"), 1);
}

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
    engine::Input::SetTouchSupported(true);
    ASSERT_TRUE(WaitShown(0));
    auto* hand = Guide().GuideUI()->CurrentStep()->GetComponentInChildren<HandCtrl>();
    ASSERT_TRUE(hand && hand->Shou);
    RunUntil([&] { return hand->IsMoving(); }, 60);
    ASSERT_TRUE(hand->Shou->Enabled());
    // Two letters of the guided word: no answer, so the step stays.
    auto* board = Board();
    const auto& line = level.GetWordMap()->Lines[0];
    const auto from = board->ContentToScreen(board->CellCenter(line.EndPoint1));
    const auto next = board->ContentToScreen(board->CellCenter(line.GetPoints()[1]));
    engine::ScriptedInput::Swipe(from, next, 0.3);
    bool hidden = false;
    for (int i = 0; i < 40 && engine::ScriptedInput::Busy(); ++i) {
        Step();
        hidden = hidden || !hand->Shou->Enabled();
    }
    EXPECT_TRUE(hidden);
    Frames(2);
    EXPECT_TRUE(hand->Shou->Enabled());
    EXPECT_EQ(hand->GetRectTransform()->AnchoredPosition(), hand->StartPos);
    EXPECT_EQ(Guide().GuideUI()->Step, 0);
}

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
    EXPECT_EQ(prompter->GuideKeyWorldPos, aim->Position());
    Guide().GuideUI()->View()->OnButtonClick("btn_Next");
    RunUntil([] { return !Guide().IsGuiding(); }, 60);
    EXPECT_FALSE(Guide().IsGuiding());
    EXPECT_EQ(Count("guide_dismiss meta_rule_guide"), 1);
}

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
    auto bubbleY = [&] {
        tip->SetFromOtherJianTou(target, target, 1);
        return bubble->GetRectTransform()->LocalPosition().y;
    };
    Reach(25);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForBonusWords());
    const float other = bubbleY();
    Guide().CloseGuide(false);
    ASSERT_TRUE(Guide().JudgeAndShowGuideForDailyTask());
    EXPECT_EQ(Guide().Type(), Type::DailyTask);
    EXPECT_FLOAT_EQ(bubbleY(), other + 22);
    Guide().CloseGuide(false);
    Frames(2);
    engine::Object::Destroy(root);
}

}  // namespace
