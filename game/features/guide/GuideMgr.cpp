/*
 * Decides which tutorial may run and drives its window from start to close. The judging methods
 * check saved progress and level limits, then call Start, which raises the serial and launches
 * ShowGuideUI. That coroutine keeps input off, waits for the screen to settle, opens UIGuide and
 * saves progress for the guides that count as done once opened. NextOrCloseGuide moves the open
 * window on, and CloseGuide clears the state and fires EndGuideEvent. _serial, *_pending and _show
 * let a new guide replace one that is still waiting to appear.
 */
#include "game/features/guide/GuideMgr.h"

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"
#include "engine/input/EventSystem.h"
#include "engine/tasks/Waits.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/Version.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"
#include "game/ui/window/UIManager.h"

namespace {

// Indexed by level minus one, with -1 for no guide: level 7 reads index 6 and gets guide 18, level
// 15 reads index 14 and gets guide 19.
constexpr std::array<int, 15> kClassicGuideIds{0, 1, -1, 2, -1, -1, 18, -1, -1, -1, 3, -1, -1, -1, 19};
constexpr int kShowWaitMs = 800;

IGuideTargets* Targets() { return Wired<IGuideTargets>::Get(); }

// An unreadable or missing level version counts as older than every gate.
bool VersionBelow(const std::string& text, const char* gate) {
    try {
        return text.empty() || Version(text) < Version(gate);
    } catch (const std::invalid_argument&) {
        return true;
    }
}

// Differs from VersionBelow only at the gate itself: a text equal to the gate passes here and
// fails there.
bool VersionAtMost(const std::string& text, const char* gate) {
    try {
        return text.empty() || Version(text) <= Version(gate);
    } catch (const std::invalid_argument&) {
        return true;
    }
}

// Needs the window to be visible, while WindowExists also accepts one that is hidden. ShowGuideUI
// uses both to follow an effect from opening to disappearance.
bool WindowShown(const char* className) {
    auto* ui = UI::UIManager::Instance();
    auto window = ui ? ui->GetWindow(className) : nullptr;
    return window && window->IsVisible();
}

bool WindowExists(const char* className) {
    auto* ui = UI::UIManager::Instance();
    return ui && ui->GetWindow(className) != nullptr;
}

int NewestClassic() { return DataCenter::Instance().GetNewestClassicLevelID(); }
GuideSaveData& Saves() { return DataCenter::Instance().GuideSaveData(); }

}  // namespace

// A coroutine that is still waiting reads *_pending once it is cancelled. Zero tells it that no
// other guide is coming, so it gives input back.
GuideMgr::~GuideMgr() {
    *_pending = 0;
    if (_show) _show->Cancel();
}

bool GuideMgr::HasDonk() const { return _isGuiding && _guideUI && _guideUI->HasDonk(); }

// Switches the level's input and the UI's input together; whichever of the two is absent is
// skipped.
void GuideMgr::EnableInput(bool on) {
    if (auto* targets = Targets()) targets->EnableLevelInput(on);
    if (auto* ui = UI::UIManager::Instance()) ui->EnableInput(on);
}

bool GuideMgr::LevelFinished() {
    auto* level = LevelManager::Instance();
    return level && level->LevelStatus() == LevelStatus::Finish;
}

bool GuideMgr::SettleOpen() { return WindowExists("UISettle"); }

// Replaces a show that is still waiting. The old coroutine finds *_pending non-zero after the
// cancel and leaves input off for the new guide. _isGuiding is set before StartGuideEvent, so
// listeners already see a guide running. Callers set _curentLevel and _mode beforehand where the
// guide depends on them.
void GuideMgr::Start(GuideType type, int id, int step) {
    _type = type;
    ++_serial;
    _isGuiding = true;
    if (_show) _show->Cancel();
    _show.emplace();
    *_pending = _serial;
    ShowGuideUI(id, step, _serial, _show->Token()).Forget();
    StartGuideEvent.Invoke();
}

// The tests change the list: the question test drops level 11 and adds 35, and the twister clamp
// drops 41, 51 and 61. Daily challenge has a guide on level 1 only.
bool GuideMgr::IsGuideLevel(int level, LevelMode mode) const {
    if (mode == LevelMode::DailyChallenge) return level == 1;
    auto& ab = ABTestManager::Instance();
    if (ab.IsQuestionBAndNotIndia()) {
        if (level == 11) return false;
        if (level == 35) return true;
    }
    if (ab.IsTwisterClamp() && (level == 41 || level == 51 || level == 61)) return false;
    for (int l : {1, 2, 4, 7, 11, 15, 41, 51, 61}) {
        if (l == level) return true;
    }
    return false;
}

// Maps a level to a guide without looking at the tests, so level 11 gives 3 and level 35 gives 10
// for every player. Ask IsGuideLevel first.
int GuideMgr::GetGuideId(int level, LevelMode mode) {
    if (mode == LevelMode::DailyChallenge) return 14;
    if (level >= 1 && level <= static_cast<int>(kClassicGuideIds.size())) return kClassicGuideIds[level - 1];
    switch (level) {
        case 35: return 10;
        case 41: return 4;
        case 51: return 5;
        case 61: return 6;
        default: return -1;
    }
}

// Classic level 1 has steps 0 to 2, which is why its guide counts as finished at a saved step of 2
// and the others at 0.
int GuideMgr::GetStepCount(int level, LevelMode mode) { return mode == LevelMode::Classic && level == 1 ? 3 : 1; }

std::string GuideMgr::GetHoleWord(int levelID) const {
    switch (levelID) {
        case 41: return "DARK";
        case 51: return "HOPE";
        case 61: return "CHOP";
        default: return {};
    }
}

bool GuideMgr::JudgeAndShowGuideForGameStart() {
    if (_isGuiding) return false;
    auto* manager = LevelManager::Instance();
    const LevelMode mode = manager ? manager->LevelMode() : LevelMode::Classic;
    auto& data = DataCenter::Instance();
    const int level = mode == LevelMode::DailyChallenge ? data.DailyChallengeData().DailyLevel : NewestClassic();
    if (!IsGuideLevel(level, mode)) return false;
    int step = 0;
    if (mode == LevelMode::DailyChallenge) {
        if (Saves().IsDailyGuide) return false;
        const std::string version = manager ? manager->CurrentLevelVersion() : std::string();
        // An old or unreadable level version, or a level ID of 2 and up, marks the daily guide as
        // done without showing it, so the saved flag ends the check early next time.
        if (VersionAtMost(version, "1.0.5") || (manager && manager->LevelID() >= 2)) {
            Saves().CompleteDailyGuide();
            return false;
        }
    } else {
        const int c = Saves().GetCurrentStep(level);
        // c is the last completed step. On level 1, c = -1 starts at step 0, c = 1 resumes at step
        // 2 and c = 2 is finished; on other levels c = 0 is already the end.
        if ((level == 1 && c >= 2) || (level != 1 && c >= 0)) return false;
        step = c + 1;
    }
    // Set before Start, because saving progress later reads both fields to choose the level.
    _curentLevel = level;
    _mode = mode;
    Start(GuideType::Level, GetGuideId(level, mode), step);
    // Read again rather than assumed, since a listener of StartGuideEvent can close the guide
    // within Start.
    return _isGuiding;
}

bool GuideMgr::JudgeAndShowGuideForBonusWords() {
    if (_isGuiding || Saves().IsBonusWords) return false;
    Start(GuideType::BonusWords, 7, 0);
    return _isGuiding;
}

bool GuideMgr::JudgeAndShowGuideForDaily() {
    if (_isGuiding || Saves().IsDailyButton || NewestClassic() < 25) return false;
    // The same guide has an id for each place it can start from: 8 while the settle window exists,
    // 9 elsewhere. The daily-task guide does likewise with 20 and 21.
    Start(GuideType::Daily, SettleOpen() ? 8 : 9, 0);
    return _isGuiding;
}

bool GuideMgr::JudgeAndShowGuideForStreak() {
    if (_isGuiding || Saves().IsHomeWSGuide || NewestClassic() < 8) return false;
    Start(GuideType::WinStreak, 15, 0);
    return _isGuiding;
}

bool GuideMgr::JudgeAndShowMegaForGameStart() {
    if (_isGuiding || !ABTestManager::Instance().IsMegaTest() || Saves().IsMegaGuide) return false;
    auto* level = LevelManager::Instance();
    if (!level || level->LevelMode() != LevelMode::Classic || !level->IsNewLevel()) return false;
    // A missing or unreadable level version counts as below the gate, so it also keeps this guide
    // from starting.
    if (VersionBelow(level->CurrentLevelVersion(), "1.1.4") || NewestClassic() < 14) return false;
    _curentLevel = NewestClassic();
    _mode = LevelMode::Classic;
    Start(GuideType::Mega, 16, 0);
    return true;
}

bool GuideMgr::JudgeAndShowMegaForSettle() {
    if (_isGuiding || !ABTestManager::Instance().IsMegaTest() || Saves().IsMegaSettleGuide || NewestClassic() < 14) return false;
    const auto& user = DataCenter::Instance().UserData();
    const int spent = user.TotalTravelKeysExpend;
    const int unspent = user.TotalTravelKeys - spent;
    // The keys needed grow with those already spent: 2 for 0 or 1 spent, 6 for 2 to 7, 10 for 8 to
    // 17, and 20 from 18 on. With 9 keys in total and 3 spent, 6 are left and 6 are needed, so the
    // guide runs.
    const int needed = spent < 2 ? 2 : spent <= 7 ? 6 : spent <= 17 ? 10 : 20;
    if (unspent < needed) return false;
    _curentLevel = NewestClassic();
    _mode = LevelMode::Classic;
    Start(GuideType::MegaSettle, 17, 0);
    return true;
}

bool GuideMgr::JudgeAndShowGuideForDailyTask() {
    if (_isGuiding || DataCenter::Instance().ActivitySaveData().IsDailyTaskGuideShow || NewestClassic() < 6) return false;
    Start(GuideType::DailyTask, SettleOpen() ? 20 : 21, 0);
    return _isGuiding;
}

bool GuideMgr::JudgeGuideForWordBrain() const {
    if (_isGuiding || !ActivityManager::Instance().IsWordBrainActive()) return false;
    auto& data = DataCenter::Instance();
    if (data.ActivitySaveData().IsWordBrainGuideShow) return false;
    const int passed = data.UserData().PassedClassicLevelID;
    // Both bounds are exclusive: the first passed level that qualifies is 15, and the last is one
    // below the highest classic level.
    return passed > 14 && passed < LevelDataManager::GetMaxClassicLevelID();
}

bool GuideMgr::JudgeAndShowGuideForWordBrain() {
    if (!JudgeGuideForWordBrain()) return false;
    Start(GuideType::WordBrain, 22, 0);
    return _isGuiding;
}

engine::Task<> GuideMgr::ShowGuideUI(int id, int step, int serial, engine::CancellationToken token) {
    // Copied before the first wait, so the catch block can read the flag without going through
    // this object.
    auto pending = _pending;
    EnableInput(false);
    // Gone, or another guide took over meanwhile.
    auto stale = [this, serial] { return !_isGuiding || _serial != serial; };
    try {
        auto* level = LevelManager::Instance();
        // True only when level is not null, so the branches below can use level without testing it
        // again.
        const bool twister = level && level->LevelStatus() != LevelStatus::None && level->IsTwisterLevel() &&
                             _type == GuideType::Level;
        const char* effect = nullptr;
        if (twister && ABTestManager::Instance().IsTwisterPlus()) {
            effect = "UIGameStartEffect1";
        } else if (twister && level->IsNewLevel()) {
            effect = "UIGameStartEffect";
        }
        if (effect) {
            // Two waits are needed: the effect must first exist and then stop being visible.
            // Waiting only for it to be hidden would succeed at once, before it had opened. Both
            // conditions also end when the guide goes stale, so an effect that never opens cannot
            // hold a closed guide.
            co_await engine::WaitUntil([effect, stale] { return stale() || WindowExists(effect); }, token);
            co_await engine::WaitUntil(
                [effect, stale] {
                    auto* l = LevelManager::Instance();
                    return stale() || (!WindowShown(effect) && l && l->AdReturn());
                },
                token);
        } else {
            co_await engine::Delay(kShowWaitMs, engine::DelayType::DeltaTime, token);
        }
        // The guide may have ended or the level may have been passed during the wait. After a
        // pass, input is left as it is; otherwise it comes back on here.
        if (stale() || LevelFinished()) {
            if (!LevelFinished()) EnableInput(true);
            co_return;
        }
        auto* ui = UI::UIManager::Instance();
        auto window = ui ? ui->OpenWindow<UIGuide>() : nullptr;
        if (!window) {
            // No window manager to show it in: the guide cannot run.
            CloseGuide(false);
            // CloseGuide does not touch input, so it has to be switched back on here.
            EnableInput(true);
            co_return;
        }
        window->SetData(id, step);
        _guideUI = window;
        AheadSaveGuideButton();
        // Also over once the guide ended before showing its step (its data
        // or a hole gave out), or input would stay off.
        UIGuide* shown = window.get();
        // The local handle is dropped so the wait does not keep a closed window alive. The
        // condition compares shown with _guideUI before reading through it, so the bare pointer is
        // used only while _guideUI still holds that window.
        window = nullptr;
        co_await engine::WaitUntil(
            [this, shown, stale] { return stale() || _guideUI.get() != shown || shown->IsShowGuide; }, token);
        *pending = 0;
        EnableInput(true);
    } catch (const engine::OperationCanceledException&) {
        // The guide ended before its step showed (its data or a hole gave
        // out, or its screen closed): input comes back unless another guide
        // is on its way or a passed level owns it.
        if (*pending == 0 && !LevelFinished()) EnableInput(true);
    }
}

// Records a guide as done as soon as its window opens, so one that is interrupted does not start
// again. Classic levels 1, 41, 51 and 61 are left out here and are saved by NextOrCloseGuide when
// the player moves on.
void GuideMgr::AheadSaveGuideButton() {
    auto& saves = Saves();
    switch (_type) {
        case GuideType::Level:
            if (_mode == LevelMode::Classic) {
                for (int l : {2, 4, 7, 11, 15, 35}) {
                    if (l == _curentLevel) saves.SetCompletedStep(_curentLevel);
                }
            }
            break;
        case GuideType::BonusWords: saves.CompleteBonusWords(); break;
        case GuideType::Daily: saves.CompleteDailyButton(); break;
        case GuideType::WinStreak: saves.CompleteHomeWSGuide(); break;
        case GuideType::Mega: saves.CompleteMegaGuide(); break;
        case GuideType::MegaSettle: saves.CompleteMegaSettleGuide(); break;
        case GuideType::DailyTask: DataCenter::Instance().ActivitySaveData().SetDailyTaskGuideShow(true); break;
        case GuideType::WordBrain: break;  // the word-brain view records it
    }
}

// Saves what AheadSaveGuideButton left open, then lets the window choose between its next step and
// closing. Progress is written first, so it is kept even when the window is gone or hidden.
void GuideMgr::NextOrCloseGuide() {
    if (!_isGuiding) return;
    if (_type == GuideType::Level) {
        if (_mode == LevelMode::DailyChallenge) {
            Saves().CompleteDailyGuide();
        } else {
            for (int l : {1, 41, 51, 61}) {
                if (l == _curentLevel) Saves().SetCompletedStep(_curentLevel);
            }
        }
    }
    if (_guideUI && _guideUI->IsVisible()) _guideUI->JudgeNextStep().Forget();
}

// Ends the current guide whatever stage it has reached. With isReport the window reports the
// close, which must happen before _guideUI is emptied; without it, the running timers are saved
// and removed instead.
void GuideMgr::CloseGuide(bool isReport) {
    if (isReport) {
        if (_guideUI) _guideUI->ReportClose(false);
    } else {
        GlobalTimer::Instance().SaveAndRemoveAllTimers();
    }
    _isGuiding = false;
    _mouseDonk = false;
    *_pending = 0;
    // The state is cleared before the cancel, so a coroutine still waiting to show finds *_pending
    // at 0 and can turn input back on.
    if (_show) _show->Cancel();
    // The window is moved out before Close is called, so code that calls back into this class
    // meanwhile finds no window instead of closing it twice.
    if (auto window = std::move(_guideUI)) window->Close();
    _guideUI = nullptr;
    // Fired last, so listeners find the guide fully ended and may start another one.
    EndGuideEvent.Invoke();
}

void GuideMgr::TryCloseGuideUI() {
    if (_isGuiding) CloseGuide(false);
}

// A level without a guide answers true, as there is nothing left to show. The step limits match
// those in JudgeAndShowGuideForGameStart: 2 for level 1 and 0 for the others.
bool GuideMgr::HasBeenGuided(GuideType type, int levelID, LevelMode mode) const {
    auto& saves = Saves();
    switch (type) {
        case GuideType::Level: {
            if (!IsGuideLevel(levelID, mode)) return true;
            if (mode == LevelMode::DailyChallenge) {
                auto* level = LevelManager::Instance();
                return saves.IsDailyGuide || (level && level->LevelID() > 1);
            }
            const int c = saves.GetCurrentStep(levelID);
            return levelID == 1 ? c >= 2 : c >= 0;
        }
        case GuideType::BonusWords: return saves.IsBonusWords;
        case GuideType::Daily: return saves.IsDailyButton;
        case GuideType::WinStreak: return saves.IsHomeWSGuide;
        case GuideType::Mega: return saves.IsMegaGuide;
        case GuideType::MegaSettle: return saves.IsMegaSettleGuide;
        case GuideType::DailyTask:
            engine::Debug::LogError("尚未实现该类型：type == DailyTask");
            return true;
        case GuideType::WordBrain:
            engine::Debug::LogError("尚未实现该类型：type == WordBrain");
            return true;
    }
    engine::Debug::LogError("尚未实现该类型：type == " + std::to_string(static_cast<int>(type)));
    return true;
}

// Tells whether the board may take a press. A hit on ray_Donk, the name BigHole gives to the
// lifted line, is let through even with a mask under it; a hit on a mask alone is refused, and a
// hit on neither is let through. _mouseDonk keeps the hole result for later readers, such as the
// hand.
bool GuideMgr::CheckGuideClick(float x, float y) {
    if (!_isGuiding) return false;
    const auto names = engine::EventSystem::Instance().RaycastAllNames({x, y});
    const auto has = [&names](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    _mouseDonk = has("ray_Donk");
    return _mouseDonk || !(has("Mask") || has("btn_Mask"));
}

// Moves the pointer to the nearest point on the segment between the guide's two screen points, so
// a swipe stays on the line. From (0,0) to (100,0), the point (30,40) gives t = 0.3 and (30,0),
// while (150,20) is clamped to t = 1 and gives (100,0).
engine::Vector2 GuideMgr::GetMousePositionProjection(float x, float y) const {
    if (!_guideUI) return {x, y};
    const auto [a, b] = _guideUI->GetScreenPos();
    const engine::Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Both ends coincide, so there is no direction to project on and the division below would be
    // by zero.
    if (len2 <= 0) return a;
    const float t = std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / len2, 0.0f, 1.0f);
    return a + ab * t;
}
