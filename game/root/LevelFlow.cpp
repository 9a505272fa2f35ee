/*
 * Runs a level session from opening to leaving. LoadLevel is a coroutine: it builds the level's
 * data, opens the level window, waits out the ad or the opening effects, then switches the status
 * to Run and announces the start. That status steers the rest, since Update counts time only in
 * Run and UnloadLevel chooses by it what to cancel or close. The pause and window subscriptions
 * live in handles that UnsubscribeEvents gives back. A token made for the load lets an unload end
 * the coroutine at a wait.
 */
#include "game/root/LevelFlow.h"

#include "game/features/travel/UITravelRewardView.h"
#include "game/screens/UISettleView.h"

#include <functional>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/EffectManager.h"
#include "game/data/config/GameConfig.h"
#include "game/features/ActivityManager.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/root/GameApp.h"
#include "game/services/UIAdCoinView.h"
#include "game/screens/UIAnswerWordFoundView.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UIGameStartEffectView.h"
#include "game/screens/UILevelMainView.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/BiReportData.h"

using UI::UIManager;

namespace {

bool IsAndroid() { return ABTestManager::Instance().IsAndroid(); }

// The fraction of a millisecond is cut off, not rounded: 0.0625 s gives 62.5 and becomes 62.
int WholeMilliseconds(double seconds) { return static_cast<int>(seconds * 1000.0); }

}  // namespace

// The subscribed lambdas hold this object's address, so they must be out of the events before it
// goes. After an unload the handles are already zero and this does nothing.
LevelFlow::~LevelFlow() { UnsubscribeEvents(); }

// g++ 12 destroys temporaries of an awaited expression twice, so every wait
// is built in a statement of its own and then awaited by name.
engine::Task<> LevelFlow::LoadLevel() {
    try {
        // Set before the first wait, so that an unload during loading takes the Init branch and
        // cancels the token made below.
        _levelStatus = ::LevelStatus::Init;
        _disableTimerCount = 0;
        _levelLoadToken.emplace();
        auto token = _levelLoadToken->Token();
        auto* uiManager = UIManager::Instance();
        if (uiManager == nullptr) throw std::logic_error("A level needs the UI manager.");
        auto& ui = *uiManager;
        // Input stays off during the whole load. It comes back when the level is skipped, or at
        // the end if no guide is running then.
        ui.EnableInput(false);

        std::string unplayable;
        try {
            _levelRuntimeData = std::make_unique<LevelRuntimeData>(_levelID, _levelMode);
        } catch (const std::exception& e) {
            // The text is copied because the exception ends with its handler, while the message is
            // needed after it.
            unplayable = e.what();
        }
        if (!unplayable.empty()) {
            // Nothing of the level is up yet: the player stays where they were.
            engine::Debug::LogError("Level " + std::to_string(_levelID) +
                                    (_levelMode == ::LevelMode::DailyChallenge ? " (daily challenge)" : " (classic)") +
                                    " is skipped: " + unplayable);
            // With None, a later UnloadLevel finds no load or pass to cancel.
            _levelStatus = ::LevelStatus::None;
            _levelLoadToken.reset();
            ui.EnableInput(true);
            AudioManager::Instance().PlayMainBackgroundMusic(true);
            co_return;
        }

        auto& data = DataCenter::Instance();
        auto& bi = BiReport::Instance();
        const bool isNew = _levelRuntimeData->IsNewLevel();
        {
            auto& report = data.BiReportData();
            const long long last = report.LastStartGameDate;
            const auto today = engine::DateTime::Today();
            // The stored value is the ticks of a midnight, and 0 means no start yet. The first
            // start of a day passes and stores today, so further starts on that day fail the
            // comparison, as do starts after the clock was set back.
            if (last == 0 || today.Ticks() > last) {
                // Both dates are cut to midnight, so calendar days are counted: a setup at 23:00
                // on the 1st and a start at 01:00 on the 3rd give 2.
                int days = static_cast<int>((today - engine::DateTime(report.SetupDate).Date()).TotalDays());
                bi.ReportGameNewDailyStart(isNew ? "new" : "continue", days);
                report.SetLastStartGameDate(today.Ticks());
            }
        }
        // Names the ad placement for the interstitial below. The branches where a guide takes over
        // don't use it.
        std::string scene;
        if (isNew) {
            bi.ReportGameNewStart();
            scene = _levelMode == ::LevelMode::Classic ? "classic_game_start" : "daily_game_start";
        } else {
            bi.ReportGameContinue("saved_play");
            bi.ReportGameContinueFromSaved();
            scene = _levelMode == ::LevelMode::Classic ? "classic_game_continue" : "daily_game_coninue";
        }

        // Subscribed only once the level has proved playable, so the skip path above has no
        // subscription to take back.
        _pauseHandle = GameApp::Instance().OnApplicationPausedEvent.Add([this](bool paused) { OnApplicationPauseEvent(paused); });
        auto levelMain = ui.OpenWindow<UILevelMain>();
        if (!levelMain->IsVisible()) {
            // Made outside the co_await: g++ 12 destroys a lambda temporary in
            // an awaited expression twice, releasing the window once too often.
            std::function<bool()> visible = [levelMain] { return levelMain->IsVisible(); };
            engine::Task<> wait = engine::WaitUntil(std::move(visible), token);
            co_await wait;
        }

        levelMain->RefreshForChangeLevel();
        // The level window has an input switch of its own beside the one for the whole UI. Both
        // are turned on again together once the level runs.
        levelMain->EnableInput(false);
        SubscribeWindowEvents();
        AudioManager::Instance().PlayLevelBackgroundMusic(true);
        AudioManager::Instance().PlaySound("se_game_start", false);
        // Not awaited: the blur runs beside the load and doesn't delay it.
        PlayBlurDelay().Forget();

        auto& guide = GuideMgr::Instance();
        // One of three starts is taken. A guide already running puts off the key refresh until it
        // ends; otherwise the mega guide may open, with its own key animation afterwards; only
        // when neither applies are the keys refreshed at once and an interstitial waited for. The
        // mega check isn't even made while another guide runs.
        if (guide.IsGuiding()) {
            _guideBackHandle = guide.EndGuideEvent.Add([this] { GuideBack(); });
        } else if (!guide.JudgeAndShowMegaForGameStart()) {
            levelMain->RefreshKey(false);
            engine::Task<> wait = ShowAndWaitInterAds(scene, token);
            co_await wait;
        } else {
            levelMain->PlayTravelKeyPreGuideAnimation();
            _megaGuideBackHandle = guide.EndGuideEvent.Add([this] { MegaGuideBack(); });
        }

        // The level may not run before its opening has played. Ordinary levels wait for the
        // window's own animation. Twister levels without the plus variant show an effect window
        // when new and wait for the plain animation when continued. The plus variant shows its own
        // effect for new and continued levels alike.
        if (!IsTwisterLevel()) {
            engine::Task<> wait = engine::Delay(WholeMilliseconds(levelMain->GetUIOpenAnimationDuration()), engine::DelayType::DeltaTime, token);
            co_await wait;
        } else if (!ABTestManager::Instance().IsTwisterPlus()) {
            if (isNew) {
                auto effect = ui.OpenWindow<UIGameStartEffect>();
                // The window is looked up anew at each check instead of being held. A missing
                // manager, a missing window and a hidden one all count as closed, so the wait
                // can't hang on a window that has gone.
                std::function<bool()> closed = [] {
                    auto* m = UIManager::Instance();
                    auto w = m ? m->GetWindow<UIGameStartEffect>() : nullptr;
                    return w == nullptr || !w->IsShown();
                };
                engine::Task<> wait = engine::WaitUntil(std::move(closed), token);
                co_await wait;
            } else {
                engine::Task<> wait = engine::Delay(WholeMilliseconds(levelMain->GetUIOpenAnimationDuration()), engine::DelayType::DeltaTime, token);
                co_await wait;
            }
        } else {
            ui.OpenWindow<UIGameStartEffect1>();
            // The prompter animation starts this long after the effect window opens, while the
            // wait below still lasts until that window is closed.
            engine::Task<> transmission = engine::WaitForSeconds(EffectManager::Instance().Profile().TransmissionTime, false, token);
            co_await transmission;
            levelMain->PlayTwisterAnimation("eff_ani_prompter");
            std::function<bool()> closed = [] {
                auto* m = UIManager::Instance();
                auto w = m ? m->GetWindow<UIGameStartEffect1>() : nullptr;
                return w == nullptr || !w->IsShown();
            };
            engine::Task<> wait = engine::WaitUntil(std::move(closed), token);
            co_await wait;
        }

        // From here Update counts search time. No wait follows, so the token is dropped and an
        // unload has no load left to cancel.
        _levelStatus = ::LevelStatus::Run;
        _levelLoadToken.reset();
        // Asked again because a guide may have begun or ended during the waits. While one runs,
        // input is left for others to turn on.
        if (!guide.IsGuiding()) {
            levelMain->EnableInput(true);
            ui.EnableInput(true);
        }

        auto& activity = ActivityManager::Instance();
        // The saved flag makes the unlock and Init happen once, at the first load that meets the
        // level limit while the activity is on. The cached score is cleared at every such load.
        if (activity.IsWordBrainActive() && _levelID >= GameConfig::WordBrainUnlockedLevelID) {
            auto& saved = data.ActivitySaveData();
            if (!saved.IsWordBrainUnlock) {
                saved.SetWordBrainUnLock();
                if (activity.WordBrain() != nullptr) activity.WordBrain()->Init();
            }
            if (activity.WordBrain() != nullptr) activity.WordBrain()->CacheScore = 0;
        }

        AdManager::Instance().ShowBannerAd();
        levelMain->UpdateBounds();
        // Comes last, so listeners find the level running and its bounds updated.
        LevelStartEvent.Invoke(_levelMode, _levelID);
    } catch (const engine::OperationCanceledException&) {
        // Cancelled by an unload: the session may be gone, touch nothing.
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void LevelFlow::UnloadLevel() {
    // Goes first, so that closing windows below doesn't call back into this session's window
    // handlers.
    UnsubscribeEvents();
    auto* uiManager = UIManager::Instance();
    // Without a UI manager there are no windows to close, but a suspended load or pass must still
    // be cancelled.
    if (uiManager == nullptr) {
        if (_levelLoadToken) _levelLoadToken->Cancel();
        if (_levelPassToken) _levelPassToken->Cancel();
        return;
    }
    auto& ui = *uiManager;
    // Each status has its own leftovers: Finish a pass sequence that may be waiting, Run the
    // popups over the board, Init a load that may be waiting. In Settle the pass token is already
    // dropped, so nothing is cancelled. The status itself isn't changed here.
    switch (_levelStatus) {
        case ::LevelStatus::Finish:
            if (_levelPassToken) _levelPassToken->Cancel();
            break;
        case ::LevelStatus::Run:
            ui.CloseWindow<UIBonusWord>();
            ui.CloseWindow<UIAdCoin>();
            break;
        case ::LevelStatus::Init:
            if (_levelLoadToken) _levelLoadToken->Cancel();
            if (ui.GetWindow<UIGameStartEffect>() != nullptr) ui.CloseWindow<UIGameStartEffect>();
            break;
        default:
            break;
    }
    ui.CloseWindow<UIAnswerWordFound>();
}

void LevelFlow::ExitLevel() {
    // Read before the teardown, so the quit report further down tells the state at the time of the
    // call.
    const bool inLevel = GameApp::Instance().IsInLevel();
    UnloadLevel();
    AudioManager::Instance().StopLevelBackgroundMusic();
    auto* ui = UIManager::Instance();
    if (ui != nullptr) {
        // Closed whatever the status, because UnloadLevel closes the popups only in Run and leaves
        // the level window open.
        ui->CloseWindow<UILevelMain>();
        ui->CloseWindow<UIBonusWord>();
        ui->CloseWindow<UIAdCoin>();
        ui->CloseWindow<UIAnswerWordFound>();
        // The settle screen belongs to the session; its steps stop with it.
        if (ui->GetWindow<UITravelReward>()) ui->CloseWindow<UITravelReward>();
        if (ui->GetWindow<UISettle>()) ui->CloseWindow<UISettle>();
    }
    if (inLevel) BiReport::Instance().ReportGameQuit("page_back", GuideMgr::Instance().IsGuiding());
    // Android is left out because PlayBlurDelay doesn't blur the background there.
    if (!IsAndroid() && ui != nullptr) {
        if (auto bg = ui->GetWindow<UIBackground>()) bg->OpenBlur(false, 1.6f);
    }
    // If another session has already taken the place, it stays registered.
    if (_instance == this) _instance = nullptr;
}

void LevelFlow::Update(float delta) {
    // The search time stands still outside Run, while a popup counted by the window handlers is
    // open, and while the app isn't running.
    if (_levelStatus != ::LevelStatus::Run || _disableTimerCount > 0 || !GameApp::Instance().IsRunning()) return;
    if (_levelRuntimeData) _levelRuntimeData->UpdateSearchWordTime(delta);
}

namespace {
// Only these two popups stop the clock. A null window fails both casts and doesn't count.
bool CountsAsTimerStop(UI::UIWindow* window) {
    return dynamic_cast<UIAdCoin*>(window) != nullptr || dynamic_cast<UIBonusWord*>(window) != nullptr;
}
}  // namespace

void LevelFlow::OnWindowOpenedEvent(UI::UIWindow* window) {
    // A count and not a flag, because both popups can be open together: 0, 1, 2 as they open, then
    // 1 after the first closes, and the clock goes on only at 0.
    if (CountsAsTimerStop(window) && GameApp::Instance().IsInLevel()) _disableTimerCount += 1;
}

void LevelFlow::OnWindowClosedEvent(UI::UIWindow* window) {
    if (CountsAsTimerStop(window) && GameApp::Instance().IsInLevel()) {
        _disableTimerCount -= 1;
        // A popup opened before the count was reset would bring it to -1 on closing. The next
        // popup would then raise it only to 0 and the clock would run behind it.
        if (_disableTimerCount < 0) _disableTimerCount = 0;
    }
}

// Leaving and returning to the app are reported as quit and continue, but only inside a level.
void LevelFlow::OnApplicationPauseEvent(bool paused) {
    if (!GameApp::Instance().IsInLevel()) return;
    auto& bi = BiReport::Instance();
    // The game has no shop window, so a resume in a level always reports.
    if (paused) {
        bi.ReportGameQuit(BiReport::GetGameQuitContinueType(true), GuideMgr::Instance().IsGuiding());
    } else {
        bi.ReportGameContinue(BiReport::GetGameQuitContinueType(false));
    }
}

void LevelFlow::SubscribeWindowEvents() {
    auto* ui = UIManager::Instance();
    if (ui == nullptr) return;
    _windowOpenedHandle = ui->OnWindowOpenedEvent.Add([this](UI::UIWindow* w) { OnWindowOpenedEvent(w); });
    _windowClosedHandle = ui->OnWindowClosedEvent.Add([this](UI::UIWindow* w) { OnWindowClosedEvent(w); });
}

void LevelFlow::UnsubscribeEvents() {
    // Zero stands for not subscribed. Zeroing the handles afterwards lets the unload and the
    // destructor both call this without removing anything twice.
    if (_pauseHandle != 0) GameApp::Instance().OnApplicationPausedEvent.Remove(_pauseHandle);
    _pauseHandle = 0;
    if (auto* ui = UIManager::Instance()) {
        if (_windowOpenedHandle != 0) ui->OnWindowOpenedEvent.Remove(_windowOpenedHandle);
        if (_windowClosedHandle != 0) ui->OnWindowClosedEvent.Remove(_windowClosedHandle);
    }
    _windowOpenedHandle = _windowClosedHandle = 0;
}

void LevelFlow::GuideBack() {
    // Serves one guide only: it unsubscribes itself, then does the key refresh that LoadLevel put
    // off.
    GuideMgr::Instance().EndGuideEvent.Remove(_guideBackHandle);
    _guideBackHandle = 0;
    auto* ui = UIManager::Instance();
    if (auto w = ui ? ui->GetWindow<UILevelMain>() : nullptr) w->RefreshKey(false);
}

void LevelFlow::MegaGuideBack() {
    GuideMgr::Instance().EndGuideEvent.Remove(_megaGuideBackHandle);
    _megaGuideBackHandle = 0;
    auto* ui = UIManager::Instance();
    if (auto w = ui ? ui->GetWindow<UILevelMain>() : nullptr) {
        // Refreshes with true, unlike the other paths, and then plays the animation that follows
        // the pre-guide one started in LoadLevel.
        w->RefreshKey(true);
        w->PlayTravelKeyGuideAnimation();
    }
}

// Static and without a token, so it touches no session and an unload doesn't stop it. That is why
// the manager and the background are looked up only after the frame has passed.
engine::Task<> LevelFlow::PlayBlurDelay() {
    if (IsAndroid()) co_return;
    try {
        engine::Task<> frame = engine::NextFrame();
        co_await frame;
        auto& data = DataCenter::Instance();
        const auto& sets = GameFramework::Config::ConfigTables::Instance().BgSetTableDict();
        auto it = sets.find(data.CurrentBgSetId);
        // A background set missing from the table still opens the blur, with strength 0.
        float blur = it != sets.end() ? it->second.BgBlur : 0.0f;
        auto* ui = UIManager::Instance();
        if (auto bg = ui ? ui->GetWindow<UIBackground>() : nullptr) bg->OpenBlur(true, blur);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}
