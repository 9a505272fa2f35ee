#pragma once
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/puzzle/session/LevelManager.h"

// The level session as the game plays it: opening the level screen and
// waiting for it, the tutorial's and the activities' part in a level start,
// closing a session's windows, the pass sequence and the pass view. These
// reach the screens and features above level play, so they live with the
// game's root; GameApp makes the session as a LevelFlow.
class LevelFlow final : public LevelManager {
public:
    LevelFlow() = default;
    ~LevelFlow() override;

    engine::Task<> LoadLevel() override;
    void UnloadLevel() override;
    void ExitLevel() override;
    void Update(float delta) override;
    void OnWindowOpenedEvent(UI::UIWindow* window) override;
    void OnWindowClosedEvent(UI::UIWindow* window) override;
    void OnApplicationPauseEvent(bool paused) override;
    engine::Task<> PassLevel() override;
    void ShowPassLevelView() override;

private:
    void GuideBack();
    void MegaGuideBack();
    static engine::Task<> PlayBlurDelay();
    void SubscribeWindowEvents();
    void UnsubscribeEvents();

    engine::EventHandle _pauseHandle = 0;
    engine::EventHandle _windowOpenedHandle = 0;
    engine::EventHandle _windowClosedHandle = 0;
    engine::EventHandle _guideBackHandle = 0;
    engine::EventHandle _megaGuideBackHandle = 0;
};
