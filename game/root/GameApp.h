#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/common/ComponentSingleton.h"
#include "game/ui/shell/UILoadingView.h"
#include "game/data/levels/GridquestType.h"

class LevelManager;


enum class GameStatus { Init = 0, Loading = 1, Run = 2, Pause = 3 };

// The root component of the game's scene: runs start-up from the first frame
// to the first interactive screen, holds the application status, drives the
// per-frame update of the timer, the audio and the level in play, saves
// dirty player data after every frame and reacts to pause and resume.
class GameApp : public ComponentSingleton<GameApp> {
public:
    static constexpr bool kCloneable = false;
    // The string shown when no level of a mode can be loaded.
    static constexpr int kNoPlayableLevelText = 2101;

    // The scene's root; one is made when the scene has none (tests). Made
    // that way it still runs start-up on its first frame unless the status
    // was moved on from Init before then.
    static GameApp& Instance();

    GameApp();
    ~GameApp() override;

    // The least time, in seconds, from the start of initiation to its end.
    float InitDuration = 2.0f;

    ::GameStatus GameStatus() const { return _gameStatus; }
    void SetGameStatus(::GameStatus status) { _gameStatus = status; }
    bool IsRunning() const { return _gameStatus == ::GameStatus::Run; }
    bool IsInLevel() const;
    bool IsInSettle() const;

    // Creates the level session on first use and enters the level; a
    // classic id beyond the catalogue does nothing. A level that cannot be
    // loaded is skipped for the next playable one of its mode (and not
    // tried again in this run); when none is left the home screen opens
    // with a message.
    void GotoLevel(int levelID, LevelMode levelMode);
    void GotoNewestClassicLevel();
    void ExitLevel();
    LevelManager* Level() const { return _levelManager.get(); }

    void ReportInit(int step);
    void ReportStart();

    // The start-up phases.
    engine::Task<> Initiate();
    engine::Task<> Loading();
    engine::Task<> OpenUIPrivacy();
    engine::Task<std::shared_ptr<UILoadingView::UILoading>> OpenUILoading();

    // The per-frame work of a running game, with the frame's scaled delta time.
    void Update(float deltaTime);

    // The engine's application-pause notification.
    void OnApplicationPause(bool pauseStatus);

    engine::Event<bool> OnApplicationPausedEvent;

    // Start-up ended on an error: it is logged and shown in a plain error
    // view, the status stays where start-up stopped, and this is raised with
    // the message (the executable ends a headless run on it).
    engine::Event<const std::string&> StartupFailedEvent;
    const std::string& StartupError() const { return _startupError; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    engine::Task<> RunStartup();

    void FailStartup(const std::string& message);
    // levelID itself or the next level of the mode not found unplayable.
    std::optional<int> PlayableLevel(int levelID, LevelMode levelMode) const;

    ::GameStatus _gameStatus = ::GameStatus::Init;
    std::string _startupError;
    std::unique_ptr<LevelManager> _levelManager;
    std::set<std::pair<LevelMode, int>> _unplayableLevels;
    double _initStartTime = 0;
    engine::EventHandle _pauseHandle = 0;
    // Cancelled when the component goes, so a start-up cut short ends its
    // waits on the next frame instead of keeping them for ever.
    engine::CancellationTokenSource _cancel;
};
