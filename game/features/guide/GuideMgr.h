#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/common/Singleton.h"
#include "game/data/levels/GridquestType.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/services/IGuideState.h"

// The tutorial controller, as far as level play asks it. No tutorial runs
// until the tutorial itself is built.
class GuideMgr : public Singleton<GuideMgr>, public ILevelGuide, public IGuideState {
public:
    using GuideType = ILevelGuide::GuideType;

    bool IsGuiding() const override { return _isGuiding; }
    void SetIsGuiding(bool value) { _isGuiding = value; }
    GuideType Type() const { return _type; }
    // True when a mega tutorial was shown at the start of the level.
    bool JudgeAndShowMegaForGameStart() { return false; }
    void JudgeAndShowGuideForGameStart() {}
    void TryCloseGuideUI() {}
    void NextOrCloseGuide() {}
    void JudgeAndShowGuideForBonusWords() {}
    // The settle screen's tutorials: none starts until the tutorial is built.
    bool JudgeGuideForWordBrain() const { return false; }
    bool JudgeAndShowGuideForDailyTask() { return Judged("DailyTask"); }
    bool JudgeAndShowMegaForSettle() { return false; }
    bool JudgeAndShowGuideForDaily() { return Judged("Daily"); }
    // The home's tutorials.
    bool JudgeAndShowGuideForWordBrain() { return Judged("WordBrain"); }
    bool JudgeAndShowGuideForStreak() { return Judged("Streak"); }
    // What the judgements answer until the tutorials are built: false, or
    // what a test sets here.
    std::function<bool(const std::string&)> JudgeForTest;
    bool HasBeenGuided(GuideType type, int levelID, LevelMode mode) const override {
        (void)type, (void)levelID, (void)mode;
        return false;
    }
    std::string GetHoleWord(int levelID) const override {
        (void)levelID;
        return {};
    }

    // The board's swipe arbitration: with no tutorial running no click is
    // the tutorial's, nothing is projected and no target was hit.
    bool CheckGuideClick(float x, float y) override {
        (void)x, (void)y;
        return false;
    }
    engine::Vector2 GetMousePositionProjection(float x, float y) const override { return {x, y}; }
    bool HasDonk() const override { return false; }

    engine::Event<> StartGuideEvent;
    engine::Event<> EndGuideEvent;
    engine::Event<>& GuideStarted() override { return StartGuideEvent; }
    engine::Event<>& GuideEnded() override { return EndGuideEvent; }

private:
    bool Judged(const std::string& name) { return JudgeForTest && JudgeForTest(name); }

    bool _isGuiding = false;
    GuideType _type = GuideType::Level;
};
