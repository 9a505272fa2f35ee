/*
 * Carries the game from a bare scene to its first interactive screen, then keeps the frame, the
 * level session and the pause state going. Start-up is a coroutine that moves the status from Init
 * through Loading to Run, and that status gates the other entry points: updates need Run, saving
 * needs Loading or Run, and pausing is ignored during Init. Levels are entered through one retry
 * loop that remembers which ones failed. Waits share one cancellation token, so destroying the
 * component ends a start-up that is still under way.
 */
#include "game/root/GameApp.h"

#include <exception>
#include <optional>

#include "core/analysis/IAnalysis.h"
#include "analytics/PrivacyModule.h"
#include "core/runtime/GameContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/config/EffectManager.h"
#include "game/data/GlobalTimer.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/shell/UIAppStart.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/shell/UIStartupError.h"
#include "game/ui/audio/VibrationManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/features/ActivityManager.h"
#include "game/root/LevelFlow.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UIHomeView.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/services/NotificationManager.h"
#include "game/services/UIPrivacyView.h"
#include "game/ui/shell/ToastManager.h"

namespace {

// A wait on a condition, made outside any co_await: g++ 12 destroys a lambda
// temporary in an awaited expression twice, which would release a captured
// window once too often. Callers write
//     engine::Task<> wait = WaitFor(condition, token); co_await wait;
engine::Task<> WaitFor(std::function<bool()> condition, engine::CancellationToken token) {
    return engine::WaitUntil(std::move(condition), token);
}

}  // namespace

// Both are defined here because the header only forward-declares LevelManager, and the unique_ptr
// to it needs the complete type to delete it.
GameApp::GameApp() = default;
GameApp::~GameApp() = default;

GameApp& GameApp::Instance() { return *GetOrCreateInstance(true); }

void GameApp::OnAwake() {
    // The handler captures this, so the handle is kept for OnDestroy to remove it; otherwise a
    // later pause would call into a component that is gone.
    _pauseHandle = engine::Player::Instance().OnPause.Add([this](bool paused) { OnApplicationPause(paused); });
}

void GameApp::OnDestroy() {
    if (_pauseHandle != 0) engine::Player::Instance().OnPause.Remove(_pauseHandle);
    _pauseHandle = 0;
    // Cancelled before the level goes, so that pending start-up waits end by
    // OperationCanceledException, which RunStartup takes as a quiet end and not as a failure.
    _cancel.Cancel();
    if (_levelManager) {
        _levelManager->ExitLevel();
        _levelManager.reset();
    }
    ComponentSingleton::OnDestroy();
}

void GameApp::Start() {
    // Start-up begins from a fresh Init status only.
    if (_gameStatus != ::GameStatus::Init) return;
    // The task is started and not awaited. RunStartup therefore has to catch the errors of its
    // phases itself, as no caller is there to receive them.
    RunStartup().Forget();
}

engine::Task<> GameApp::RunStartup() {
    // Tested after each wait, before a member is touched: the component may have been destroyed
    // while the coroutine was suspended.
    engine::Ref<GameApp> self(this);
    SetGameStatus(::GameStatus::Init);
    engine::Player::Instance().SetTargetFrameRate(60);
    std::optional<std::string> failure;
    try {
        co_await Initiate();
        if (!self) co_return;
        SetGameStatus(::GameStatus::Loading);
        co_await Loading();
    } catch (const engine::OperationCanceledException&) {
        co_return;  // the scene ended first
    } catch (const std::exception& e) {
        // Only the text is kept here. The failure is reported after the try block, once self has
        // been tested, since FailStartup writes to a member.
        failure = e.what();
    }
    if (!self) co_return;
    if (failure) {
        FailStartup(*failure);
        co_return;
    }
    // From here on Update does its per-frame work; until now it returned at its first test.
    SetGameStatus(::GameStatus::Run);
}

// Nothing retries: the player learns why, rather than waiting on the splash
// screen for ever.
void GameApp::FailStartup(const std::string& message) {
    _startupError = message;
    engine::Debug::LogError("Start-up failed: " + message);
    UIStartupError::Show(message);
    StartupFailedEvent.Invoke(message);
}

engine::Task<> GameApp::Initiate() {
    // Every step below ends with the component: once it is gone (the scene
    // ended, the game quits) no step goes on after its wait, as `this` is
    // gone too; the token is the frame's own.
    const engine::CancellationToken token = _cancel.Token();
    _initStartTime = engine::Time::RealtimeSinceStartup();
    co_await BiReport::Instance().InitAsync();
    token.ThrowIfCancellationRequested();
    ReportInit(1);
    auto& catalog = engine::AssetCatalog::Instance();
    if (!catalog.IsInitialized()) co_await catalog.InitializeAsync(engine::AppInfo::AssetsPath());
    token.ThrowIfCancellationRequested();
    ReportInit(2);
    DataCenter::Instance().Init();
    ReportInit(3);
    const double elapsed = engine::Time::RealtimeSinceStartup() - _initStartTime;
    // Pads a quick initiation up to InitDuration. With the default of 2 seconds, 0.5 already spent
    // leaves a wait of 1.5, while 2.3 spent leaves none.
    if (InitDuration > elapsed) co_await engine::WaitForSeconds(InitDuration - elapsed, false, token);
    ReportStart();
}

engine::Task<> GameApp::Loading() {
    const engine::CancellationToken token = _cancel.Token();  // as in Initiate
    auto& tables = GameFramework::Config::ConfigTables::Instance();
    tables.Init();
    EffectManager::Instance().Init();
    co_await AudioManager::Instance().InitAsync();
    token.ThrowIfCancellationRequested();
    ReportInit(4);
    UIAdapter::Init();
    AdManager::Instance().Init();
    GlobalTimer::Instance().Init();
    VibrationManager::Instance().Init();
    co_await ABTestManager::Instance().InitAsync();
    token.ThrowIfCancellationRequested();
    // Must follow ABTestManager's InitAsync, because the callback asks that manager for the
    // player's group in each experiment. The base tables were set up at the top of this method.
    co_await tables.InitABTestConfig(
        [](std::string_view experiment) { return ABTestManager::Instance().GetExperimentGroup(experiment); });
    token.ThrowIfCancellationRequested();
    NotificationManager::Instance().Init();
    co_await DataCenter::Instance().CreateDatas(token);
    token.ThrowIfCancellationRequested();
    ActivityManager::Instance().Init();
    ReportInit(5);
    BiReport::Instance().ReportAppUpdateIfNeeded();

    std::shared_ptr<UILoading> loading = co_await OpenUILoading();
    token.ThrowIfCancellationRequested();
    // The start screen is closed only after OpenUILoading has seen the loading window become
    // visible, so the player is not left with an empty screen between the two.
    if (auto* appStart = engine::Scene::Instance().FindObjectOfType<UIAppStart>(true)) appStart->Close();
    // May wait for as long as the player takes to answer. The loading window's own Load comes
    // after it, so that work does not begin before the privacy question is settled.
    co_await OpenUIPrivacy();
    token.ThrowIfCancellationRequested();
    ReportInit(6);
    loading->Load();
    auto* ui = UI::UIManager::Instance();
    std::shared_ptr<UIBackground> background = ui->OpenWindow<UIBackground>();
    // The background was opened after the loading window and could cover it, so the loading window
    // is raised again.
    loading->SetTopMost();
    {
        // The condition captures the window's shared_ptr by value, which keeps the window object
        // alive for as long as the wait runs.
        engine::Task<> wait = WaitFor([background] { return background->IsVisible(); }, token);
        co_await wait;
    }
    ReportInit(7);
    {
        engine::Task<> wait = WaitFor([loading] { return loading->IsLoadingComplete(); }, token);
        co_await wait;
    }
    // A player whose newest classic level is still 1 goes straight into it; with 2 or more, the
    // home screen comes first. Either way the loading window closes only afterwards, so it covers
    // the change.
    if (DataCenter::Instance().GetNewestClassicLevelID() == 1) {
        GotoNewestClassicLevel();
    } else {
        UI::UIManager::Instance()->OpenWindow<UIHome>();
    }
    loading->Close();
    ReportInit(8);
}

engine::Task<std::shared_ptr<UILoading>> GameApp::OpenUILoading() {
    auto* ui = UI::UIManager::Instance();
    // Thrown, not logged: RunStartup catches it and shows the text in the start-up error view. The
    // missing privacy service below is handled the same way.
    if (ui == nullptr) throw std::runtime_error("GameApp: the scene has no UI manager.");
    std::shared_ptr<UILoading> loading = ui->OpenWindow<UILoading>();
    {
        engine::Task<> wait = WaitFor([loading] { return loading->IsVisible(); }, _cancel.Token());
        co_await wait;
    }
    co_return loading;
}

engine::Task<> GameApp::OpenUIPrivacy() {
    using Corvelle::Analysis::AnalysisExtension;
    auto* privacy = Plinthar::GameServices::GameContext::Resolve<Corvelle::Analysis::IPrivacy>();
    if (privacy == nullptr) throw std::runtime_error("GameApp: no privacy service is registered.");
    // An answer given earlier, whether processed or refused, ends the step without opening the
    // window.
    if (AnalysisExtension::PrivacyIsProcessed(privacy) || privacy->PrivacyIsRefused()) co_return;
    std::shared_ptr<UIPrivacy> window = UI::UIManager::Instance()->OpenWindow<UIPrivacy>();
    {
        engine::Task<> wait = WaitFor([window] { return window->IsCountinue(); }, _cancel.Token());
        co_await wait;
    }
    // Reaching this line means the window reported that the player continued, so the refusal flag
    // is cleared before the window closes.
    privacy->SetPrivacyIsRefused(false);
    window->Close();
    if (privacy->PrivacyAgreedVersion() >= 1.0f) {
        auto* analysis = Plinthar::GameServices::GameContext::Resolve<Corvelle::Analysis::IAnalysis>();
        AnalysisExtension::SendEvent(analysis, "ppeula_update_pv");
    }
}

void GameApp::ReportInit(int step) { BiReport::Instance().ReportGameConfigInit(step); }

void GameApp::ReportStart() {
    auto& bi = BiReport::Instance();
    bi.ReportAppFirstOpenIfNeeded();
    bi.ReportAppOpen();
    bi.ReportPushClickIfNeeded(false);
}

bool GameApp::IsInLevel() const {
    // Everything below Settle (4) counts, so Finish (3) is still in the level and so is None (0).
    // Without a session the answer is false, and it can never be true together with IsInSettle.
    return _levelManager && static_cast<int>(_levelManager->LevelStatus()) < static_cast<int>(::LevelStatus::Settle);
}

bool GameApp::IsInSettle() const { return _levelManager && _levelManager->LevelStatus() == ::LevelStatus::Settle; }

// There is no collector to run and the catalogue frees an asset with its
// last handle, so entering and leaving a level ask nothing more of either.
void GameApp::GotoLevel(int levelID, LevelMode levelMode) {
    // A classic id past the last level is not treated as an error, so it returns before the range
    // check below, which logs and may open the home screen. Ids under the first level still reach
    // that check.
    if (levelMode == LevelMode::Classic && levelID > LevelDataManager::GetMaxClassicLevelID()) return;
    const bool daily = levelMode == LevelMode::DailyChallenge;
    const int first = daily ? LevelDataManager::GetMinDailyChallengeLevelID() : LevelDataManager::GetMinClassicLevelID();
    const int last = daily ? LevelDataManager::GetMaxDailyChallengeLevelID() : LevelDataManager::GetMaxClassicLevelID();
    if (levelID < first || levelID > last) {
        // A caller's fault, not the content's: nothing starts, and the
        // player is not left on a screen that has already gone.
        engine::Debug::LogError("GameApp: there is no level " + std::to_string(levelID) +
                                (daily ? " (daily challenge)" : " (classic)") + " to enter");
        if (auto* ui = UI::UIManager::Instance(); ui && !IsInLevel()) ui->OpenWindow<UIHome>();
        return;
    }
    // Each failed round adds its id to _unplayableLevels, and PlayableLevel never returns an id in
    // that set. The candidates therefore run out and the loop ends, either by a return on success
    // or with an empty optional.
    for (auto id = PlayableLevel(levelID, levelMode); id; id = PlayableLevel(*id, levelMode)) {
        // A session that already exists is reused for the new level; one is made only on first
        // use, after ExitLevel, or after a failed round.
        if (!_levelManager) _levelManager = std::make_unique<LevelFlow>();
        _levelManager->EnterLevel(*id, levelMode);
        // A status still at None after EnterLevel is the sign that the level did not load.
        if (_levelManager->LevelStatus() != ::LevelStatus::None) {
            // Today's challenge moves past a damaged one for good.
            if (levelMode == LevelMode::DailyChallenge && *id != levelID) {
                DataCenter::Instance().DailyChallengeData().SetDailyLevel(*id);
            }
            return;
        }
        // Skipped, its error logged: the next one of the mode is offered
        // and this one is not tried again in this run. Nothing of it was
        // shown, so there is nothing to close or report.
        _unplayableLevels.insert({levelMode, *id});
        // The failed session is dropped so that the next round starts with a new one, and so that
        // IsInLevel, which counts None as in a level, turns false if no level is left.
        _levelManager.reset();
    }
    // Not one level of the mode can be played: the player goes on from the
    // home screen, told why, rather than from an empty one.
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIHome>();
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    // When the table has no such string the home screen opens without a message.
    if (auto it = strings.find(kNoPlayableLevelText); it != strings.end()) ToastManager::Instance().ShowToast(it->second.description);
}

std::optional<int> GameApp::PlayableLevel(int levelID, LevelMode levelMode) const {
    const bool daily = levelMode == LevelMode::DailyChallenge;
    // The number of ids worth trying. Daily ids wrap round, so the whole range counts wherever the
    // search starts: ids 1 to 30 give 30. Classic ids run only to the end: starting at 98 with a
    // last level of 100 gives 100 - 98 + 1 = 3, that is 98, 99 and 100.
    const int count = daily ? LevelDataManager::GetMaxDailyChallengeLevelID() - LevelDataManager::GetMinDailyChallengeLevelID() + 1
                            : LevelDataManager::GetMaxClassicLevelID() - levelID + 1;
    int id = levelID;
    // The bound is what stops the search when every candidate is marked; without it a wrapping
    // daily search would go round for ever.
    for (int tried = 0; tried < count; ++tried) {
        if (!_unplayableLevels.count({levelMode, id})) return id;
        // Daily levels come round again after the last one.
        id = LevelDataManager::GetNextLevelID(id, levelMode);
    }
    return std::nullopt;
}

void GameApp::GotoNewestClassicLevel() { GotoLevel(DataCenter::Instance().GetNewestClassicLevelID(), LevelMode::Classic); }

void GameApp::ExitLevel() {
    // Calling this with no session is allowed and does nothing. After it, IsInLevel and IsInSettle
    // are both false and Level() returns null.
    if (!_levelManager) return;
    _levelManager->ExitLevel();
    _levelManager.reset();
}

void GameApp::Update() { Update(static_cast<float>(engine::Time::DeltaTime())); }

void GameApp::Update(float deltaTime) {
    if (!IsRunning()) return;
    GlobalTimer::Instance().Update();
    AudioManager::Instance().Update();
    // The session is updated up to and including Finish (3). Once it reaches Settle (4) its
    // updates stop, while the timer and the audio above carry on.
    if (_levelManager && static_cast<int>(_levelManager->LevelStatus()) <= static_cast<int>(::LevelStatus::Finish)) {
        _levelManager->Update(deltaTime);
    }
}

void GameApp::LateUpdate() {
    // Init is left out because the player data is created during Loading. Pause is left out too,
    // so no save is asked for here while the game is paused.
    if (_gameStatus == ::GameStatus::Loading || _gameStatus == ::GameStatus::Run) DataCenter::Instance().SaveData();
}

void GameApp::OnApplicationPause(bool pauseStatus) {
    if (_gameStatus == ::GameStatus::Init) return;
    const bool paused = _gameStatus == ::GameStatus::Pause;
    // A repeated notification changes nothing: a second pause while paused, or a resume without a
    // pause, returns here, so reports and timers stay in matched pairs.
    if (paused == pauseStatus) return;
    SetGameStatus(pauseStatus ? ::GameStatus::Pause : ::GameStatus::Run);
    // Raised after the status has changed, so a listener that reads GameStatus sees the new value,
    // but before the reports and the timer work below.
    OnApplicationPausedEvent.Invoke(pauseStatus);
    auto& bi = BiReport::Instance();
    const std::string scene = BiReport::GetAppQuitResumeScene();
    auto& timer = GlobalTimer::Instance();
    if (pauseStatus) {
        bi.ReportAppQuit(scene, BiReport::GetAppQuitResumeType(true));
        timer.SaveAndRemoveAllTimers();
        return;
    }
    bi.ReportAppResume(scene, BiReport::GetAppQuitResumeType(false));
    // The counterpart of SaveAndRemoveAllTimers in the pause branch: timers taken down there are
    // brought back here, before the daily data is brought up to date.
    timer.GetAndRestartAllTimers();
    timer.Init();
    auto& center = DataCenter::Instance();
    center.GetWinningStreakDate();
    center.SyncDailyData();
    auto& activity = ActivityManager::Instance();
    // An activity can be active without its object being there, so both are tested before the
    // call.
    if (activity.IsDailyTaskActive() && activity.DailyTask()) activity.DailyTask()->NewDailyAction();
    if (activity.IsWordBrainActive() && activity.WordBrain()) activity.WordBrain()->NewDailyAction();
}
