/*
 * Owns the level session and passes play on to it: GotoLevel makes it on demand, Update drives it
 * while the game runs, ExitLevel ends and destroys it.
 */
#include "game/app/GameApp.h"

#include "game/data/DataCenter.h"
#include "game/data/LevelDataManager.h"
#include "game/puzzle/LevelManager.h"

GameApp::GameApp() = default;
// Defined here because the header only forward-declares LevelManager, and unique_ptr needs the
// full type to delete it.
GameApp::~GameApp() = default;

bool GameApp::IsInLevel() const {
    return _levelManager && static_cast<int>(_levelManager->LevelStatus()) < static_cast<int>(::LevelStatus::Settle);
}

bool GameApp::IsInSettle() const { return _levelManager && _levelManager->LevelStatus() == ::LevelStatus::Settle; }

void GameApp::GotoLevel(int levelID, LevelMode levelMode) {
    // A classic id past the last level changes nothing; the current session stays.
    if (levelMode == LevelMode::Classic && levelID > LevelDataManager::GetMaxClassicLevelID()) return;
    if (!_levelManager) _levelManager = std::make_unique<LevelManager>();
    _levelManager->EnterLevel(levelID, levelMode);
}

void GameApp::GotoNewestClassicLevel() { GotoLevel(DataCenter::Instance().GetNewestClassicLevelID(), LevelMode::Classic); }

void GameApp::ExitLevel() {
    if (!_levelManager) return;
    _levelManager->ExitLevel();
    _levelManager.reset();
}

void GameApp::Update(float deltaTime) {
    if (!IsRunning()) return;
    if (_levelManager && static_cast<int>(_levelManager->LevelStatus()) <= static_cast<int>(::LevelStatus::Finish)) {
        _levelManager->Update(deltaTime);
    }
}
