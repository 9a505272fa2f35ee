#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/data/levels/GridquestType.h"
#include "game/features/guide/UIGuideView.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/services/IGuideState.h"

// Decides which tutorial shows and when, opens the guide window on it,
// records what was guided, holds input while a guide is put up and filters
// the board's touches while a level guide is open.
class GuideMgr : public Singleton<GuideMgr>, public ILevelGuide, public IGuideState {
public:
    using GuideType = ILevelGuide::GuideType;

    GuideMgr() = default;
    ~GuideMgr() override;

    bool IsGuiding() const override { return _isGuiding; }
    void SetIsGuiding(bool value) { _isGuiding = value; }
    GuideType Type() const { return _type; }
    bool MouseDonk() const { return _mouseDonk; }
    // Guiding, and the open step has a word hole.
    bool HasDonk() const override;
    const std::shared_ptr<UIGuideView::UIGuide>& GuideUI() const { return _guideUI; }
    int CurrentLevel() const { return _curentLevel; }

    // Each answers whether a guide now shows.
    bool JudgeAndShowGuideForGameStart();
    bool JudgeAndShowGuideForBonusWords();
    bool JudgeAndShowGuideForDaily();
    bool JudgeAndShowGuideForStreak();
    bool JudgeAndShowMegaForGameStart();
    bool JudgeAndShowMegaForSettle();
    bool JudgeAndShowGuideForDailyTask();
    bool JudgeAndShowGuideForWordBrain();
    bool JudgeGuideForWordBrain() const;

    // The player did what the step asks.
    void NextOrCloseGuide();
    void CloseGuide(bool isReport);
    void TryCloseGuideUI();

    bool HasBeenGuided(GuideType type, int levelID, LevelMode mode) const override;
    bool IsGuideLevel(int level, LevelMode mode) const;
    static int GetGuideId(int level, LevelMode mode);
    static int GetStepCount(int level, LevelMode mode);
    std::string GetHoleWord(int levelID) const override;

    bool CheckGuideClick(float x, float y) override;
    engine::Vector2 GetMousePositionProjection(float x, float y) const override;

    engine::Event<> StartGuideEvent;
    engine::Event<> EndGuideEvent;
    engine::Event<>& GuideStarted() override { return StartGuideEvent; }
    engine::Event<>& GuideEnded() override { return EndGuideEvent; }

private:
    // Type set, the window on its way, then the start raised.
    void Start(GuideType type, int id, int step);
    engine::Task<> ShowGuideUI(int id, int step, int serial, engine::CancellationToken token);
    void AheadSaveGuideButton();
    static void EnableInput(bool on);
    static bool LevelFinished();
    static bool SettleOpen();

    bool _isGuiding = false;
    bool _mouseDonk = false;
    GuideType _type = GuideType::Level;
    std::shared_ptr<UIGuideView::UIGuide> _guideUI;
    int _curentLevel = 0;
    LevelMode _mode = LevelMode::Classic;
    int _serial = 0;  // one per guide, so a wait knows its guide is gone
    // The pending show of the current guide; cancelled when it ends.
    std::optional<engine::CancellationTokenSource> _show;
    // The guide whose show is pending (0: none), read by a show cancelled
    // after this manager is gone.
    std::shared_ptr<int> _pending = std::make_shared<int>(0);
};
