#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/app/Singleton.h"
#include "game/data/GridquestType.h"

class LevelManager;

enum class GameStatus { Init = 0, Loading = 1, Run = 2, Pause = 3 };

// The application root, as far as the level session needs it: the status,
// the level session it owns and the pause event. The start-up sequence and
// the frame hooks come with the application root itself.
class GameApp : public Singleton<GameApp> {
public:
    GameApp();
    ~GameApp() override;

    ::GameStatus GameStatus() const { return _gameStatus; }
    void SetGameStatus(::GameStatus status) { _gameStatus = status; }
    bool IsRunning() const { return _gameStatus == ::GameStatus::Run; }
    bool IsInLevel() const;
    bool IsInSettle() const;

    // Creates the level session on first use and enters the level.
    void GotoLevel(int levelID, LevelMode levelMode);
    void GotoNewestClassicLevel();
    void ExitLevel();
    LevelManager* Level() const { return _levelManager.get(); }

    // The per-frame work of a running game that concerns the level.
    void Update(float deltaTime);

    engine::Event<bool> OnApplicationPausedEvent;

private:
    ::GameStatus _gameStatus = ::GameStatus::Init;
    std::unique_ptr<LevelManager> _levelManager;
};
