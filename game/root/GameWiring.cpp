/*
 * Connects interfaces used by the data, puzzle, service and UI code to the objects that implement
 * them, so that those layers need not include the root or the screens. Small adapters forward to
 * GameApp, the level session, the window manager and other managers, and WireGame registers one
 * provider function for each interface. The adapters keep no state of their own: they look up the
 * window or session on each call and answer with null, an empty value or no action when it is
 * absent.
 */
#include "game/root/GameWiring.h"

#include <optional>
#include <vector>

#include "game/common/Wired.h"
#include "game/data/IDailyTaskProgress.h"
#include "game/data/IRecordReporter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/saves/ISaveFailureNotice.h"
#include "game/features/ActivityManager.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/badge/UIBadgeCheckView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "game/puzzle/session/IAnswerWordTip.h"
#include "game/puzzle/session/ILevelActivities.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/root/GameApp.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"
#include "game/services/IDebugLevelHost.h"
#include "game/services/IGuideState.h"
#include "game/ui/shell/IExperimentFlags.h"
#include "game/ui/shell/IPlayerLocation.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/widgets/IBadgePhotoHost.h"
#include "game/ui/window/UIManager.h"

namespace {

// The player's place, from the application root, the level session and the
// window manager.
class PlayerLocation final : public IPlayerLocation {
public:
    bool HasUI() const override { return UI::UIManager::Instance() != nullptr; }
    bool IsWindowOpen(std::string_view windowClass) const override {
        auto* ui = UI::UIManager::Instance();
        // Also false when there is no window manager, so callers need not ask HasUI first.
        return ui != nullptr && ui->GetWindow(windowClass) != nullptr;
    }
    bool IsInLevel() const override { return GameApp::Instance().IsInLevel(); }
    bool IsInSettle() const override { return GameApp::Instance().IsInSettle(); }
    // Depends only on a session existing, whatever its status. CurrentLevel below is stricter and
    // also wants the level to be in play or settling.
    std::optional<LevelMode> LevelSessionMode() const override {
        auto* level = LevelManager::Instance();
        if (level == nullptr) return std::nullopt;
        return level->LevelMode();
    }
    std::optional<PlayedLevel> CurrentLevel() const override {
        auto* level = LevelManager::Instance();
        auto& app = GameApp::Instance();
        // Asking GameApp as well as the session means a level is reported only while GameApp holds
        // one. The two tests together cover every status from None to Settle.
        if (level == nullptr || !(app.IsInLevel() || app.IsInSettle())) return std::nullopt;
        // Filled as a snapshot: the counts are those at the time of the call and do not follow the
        // level afterwards.
        PlayedLevel played;
        played.LevelID = level->LevelID();
        played.WordMapID = level->WordMapID();
        played.Mode = level->LevelMode();
        played.SearchType = level->SearchType();
        played.HasHiddenWord = level->HasHiddenWord();
        played.FoundAnswerLines = static_cast<int>(level->GetFoundAnswerLines().size());
        played.FoundBonusWords = static_cast<int>(level->GetFoundBonusWord().size());
        played.LineTimeWithinOneSearch = level->GetLineTimeWithinOneSearch();
        played.RemainHiddenWords = level->GetRemainHiddenWordCount();
        // Without a word map the word counts and the board size keep PlayedLevel's defaults, while
        // the fields above are still filled.
        if (auto* map = level->GetWordMap()) {
            played.AnswerWords = static_cast<int>(map->AnswerWords.size());
            played.HiddenWords = static_cast<int>(map->HiddenWords.size());
            played.Rows = map->Row;
            played.Columns = map->Column;
        }
        return played;
    }
    std::vector<std::string> FoundAnswerWords() const override {
        std::vector<std::string> words;
        if (auto* level = LevelManager::Instance()) {
            // The words come out in the order of the session's found lines, one for each line.
            for (const auto& line : level->GetFoundAnswerLines()) words.push_back(level->GetAnswerWordByAnswerLine(line));
        }
        return words;
    }
};

class GuideTargets final : public IGuideTargets {
public:
    engine::RectTransform* LevelBoardContainer() const override {
        auto* ui = UI::UIManager::Instance();
        auto level = ui ? ui->GetWindow<UILevelMainView::UILevelMain>() : nullptr;
        auto* view = level ? level->View() : nullptr;
        // Null is returned if the manager, the window or its view is missing, so a guide has to
        // test the pointer before it points at the board.
        return view ? view->WordBoardContainer : nullptr;
    }
    bool IsLevelMainOpen() const override { return Level() != nullptr; }
    WordBoardRenderer* LevelBoard() const override {
        auto level = Level();
        return level && level->View() ? level->View()->Board() : nullptr;
    }
    WordPrompterRenderer* LevelPrompter() const override {
        auto level = Level();
        return level && level->View() ? level->View()->Prompter() : nullptr;
    }
    // With the level screen closed the request is dropped, not remembered: a screen opened later
    // is not affected by it.
    void EnableLevelInput(bool on) override {
        if (auto level = Level()) level->EnableInput(on);
    }

private:
    // Looked up on every call instead of being stored, so a guide that outlives the level screen
    // does not hold on to an old window.
    static std::shared_ptr<UILevelMainView::UILevelMain> Level() {
        auto* ui = UI::UIManager::Instance();
        return ui ? ui->GetWindow<UILevelMainView::UILevelMain>() : nullptr;
    }
};

// Levels are entered through the application root.
class LevelNavigator final : public ILevelNavigator {
public:
    // Goes through GameApp and so gets its range check and its skipping of levels that do not
    // load; the level entered may differ from levelID.
    void GotoLevel(int levelID, LevelMode levelMode) override { GameApp::Instance().GotoLevel(levelID, levelMode); }
    void GotoNewestClassicLevel() override { GameApp::Instance().GotoNewestClassicLevel(); }
    void GotoHome() override {
        // Only opens the window. The session is left as it is, so a caller that wants the level
        // gone has to call ExitLevel too.
        if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIHome>();
    }
    void ExitLevel() override { GameApp::Instance().ExitLevel(); }
};

// The level screen's answer-word pop-up, when it is open.
class AnswerWordTip final : public IAnswerWordTip {
public:
    void ShowOrCloseTP(bool isShow) override {
        auto* ui = UI::UIManager::Instance();
        // Uses GetWindow, not OpenWindow, so the call acts on a pop-up that is already there and
        // does not bring one up.
        if (auto found = ui ? ui->GetWindow<UIAnswerWordFound>() : nullptr) found->ShowOrCloseTP(isShow);
    }
};

// A badge photo's click: the report and the place view.
class BadgePhotoHost final : public IBadgePhotoHost {
public:
    void ReportDisplayCheckClick(int placeId, bool isBgUnlock, bool isBadgeUnlock) override {
        BiReport::Instance().ReportDisplayCheckClick(placeId, isBgUnlock, isBadgeUnlock);
    }
    void OpenBadgeCheck(int id, engine::Vector2 startPos, bool isShadow) override {
        auto* ui = UI::UIManager::Instance();
        // The window is opened first and given its data afterwards. Without a window manager or a
        // window the click has no effect here.
        if (auto window = ui ? ui->OpenWindow<UIBadgeCheck>() : nullptr) window->SetData(id, startPos, isShadow);
    }
};

// The debug options' level jump and instant pass.
class DebugLevelHost final : public IDebugLevelHost {
public:
    bool IsInLevel() const override { return GameApp::Instance().IsInLevel(); }
    bool IsInSettle() const override { return GameApp::Instance().IsInSettle(); }
    bool IsLevelLoading() const override {
        auto* level = LevelManager::Instance();
        // True for None (0) and Init (1), false from Run (2) onwards. No session counts as not
        // loading, so false alone does not prove that a level is running.
        return level != nullptr && level->LevelStatus() < ::LevelStatus::Run;
    }
    void GotoLevel(int levelID, LevelMode levelMode) override { GameApp::Instance().GotoLevel(levelID, levelMode); }
    std::optional<LevelMode> RunningLevelMode() const override {
        auto* level = LevelManager::Instance();
        if (level == nullptr) return std::nullopt;
        return level->LevelMode();
    }
    std::vector<Gridquest::LevelDataStructure::WordLine> RunningLevelLines() const override {
        auto* level = LevelManager::Instance();
        auto* map = level ? level->GetWordMap() : nullptr;
        if (map == nullptr) return {};
        // Returned by value, so the caller holds its own copy of the lines and may keep it after
        // the level has ended.
        return map->Lines;
    }
    std::optional<int> RunningLevelID() const override {
        auto* level = LevelManager::Instance();
        if (level == nullptr) return std::nullopt;
        return level->LevelID();
    }
    void PassLevel() override {
        auto* level = LevelManager::Instance();
        if (level == nullptr) return;
        // A level's tutorial waits for a word that is never swiped: without
        // this its hand and text stay over the settle screen.
        if (GuideMgr::Instance().Type() == GuideMgr::GuideType::Level) GuideMgr::Instance().TryCloseGuideUI();
        // Started without waiting, since this interface returns nothing to await: the caller gets
        // control back while the level may still be finishing.
        level->PassLevel().Forget();
    }
    bool IsSettleWindowOpen() const override { return Settle() != nullptr; }
    void PlaySettleWordBrainProgress() override {
        auto settle = Settle();
        auto* view = settle ? settle->View() : nullptr;
        // The settle window can be open without this object, in which case there is no progress to
        // play. The icon is searched for among the object's children and may be missing as well.
        if (view == nullptr || view->WordBrainObj == nullptr) return;
        if (auto* icon = view->WordBrainObj->GetComponentInChildren<WordBrainSettleIconCtrl>(true)) {
            icon->PlayProgressAni(view->KeyStartPos1).Forget();
        }
    }
    IDailyTaskProgress* DailyTask() const override { return ActivityManager::Instance().DailyTask(); }
    bool HasWordBrain() const override { return ActivityManager::Instance().WordBrain() != nullptr; }
    // DailyTask and HasWordBrain read what the activity manager holds at the time of the call, so
    // a pointer fetched before this should be fetched again after it.
    void InitActivities() override { ActivityManager::Instance().Init(); }

private:
    static std::shared_ptr<UISettleView::UISettle> Settle() {
        auto* ui = UI::UIManager::Instance();
        return ui ? ui->GetWindow<UISettleView::UISettle>() : nullptr;
    }
};

// A save that fails tells the player, in the string table's words.
class SaveFailureToast final : public ISaveFailureNotice {
public:
    static constexpr int kTextId = 1801;
    void SaveFailed() override {
        if (UI::UIManager::Instance() == nullptr) return;  // no screen yet: the log has it
        const std::string* text = GameFramework::Config::ConfigTables::Instance().FindString(kTextId);
        // A text id missing from the table means no toast, so a failed save does not lead to a
        // second error here.
        if (text != nullptr) ToastManager::Instance().ShowToast(*text);
    }
};

// One instance of each adapter with static storage, so the pointers that WireGame's providers
// return stay valid until the program ends.
PlayerLocation playerLocation;
SaveFailureToast saveFailureToast;
DebugLevelHost debugLevelHost;
BadgePhotoHost badgePhotoHost;
LevelNavigator levelNavigator;
AnswerWordTip answerWordTip;
GuideTargets guideTargets;

}  // namespace

void WireGame() {
    // Providers are functions and not ready pointers, so a manager's Instance() runs when its
    // provider is called. The explicit return type converts the manager's pointer to the
    // interface's.
    Wired<IRecordReporter>::Set([]() -> IRecordReporter* { return &BiReport::Instance(); });
    Wired<IDailyTaskProgress>::Set([]() -> IDailyTaskProgress* { return &DailyTaskMgr::Instance(); });
    Wired<IPlayerLocation>::Set([]() -> IPlayerLocation* { return &playerLocation; });
    Wired<IExperimentFlags>::Set([]() -> IExperimentFlags* { return &ABTestManager::Instance(); });
    // GuideMgr stands behind two interfaces, this one and IGuideState below. Both providers return
    // the same object, so level code and services see one guide state.
    Wired<ILevelGuide>::Set([]() -> ILevelGuide* { return &GuideMgr::Instance(); });
    Wired<IGuideState>::Set([]() -> IGuideState* { return &GuideMgr::Instance(); });
    Wired<ILevelActivities>::Set([]() -> ILevelActivities* { return &ActivityManager::Instance(); });
    Wired<IGuideTargets>::Set([]() -> IGuideTargets* { return &guideTargets; });
    Wired<ILevelNavigator>::Set([]() -> ILevelNavigator* { return &levelNavigator; });
    Wired<IBadgePhotoHost>::Set([]() -> IBadgePhotoHost* { return &badgePhotoHost; });
    Wired<IDebugLevelHost>::Set([]() -> IDebugLevelHost* { return &debugLevelHost; });
    Wired<IAnswerWordTip>::Set([]() -> IAnswerWordTip* { return &answerWordTip; });
    Wired<ISaveFailureNotice>::Set([]() -> ISaveFailureNotice* { return &saveFailureToast; });
}
