/*
 * Runs a daily score ladder on top of the saved activity data: words add score, the score reaches
 * rungs, and each rung is paid once. The constructor sorts the rungs by target and calls Init when
 * the mode is unlocked; a new-day handler calls it again. Score, rung index and double-score end
 * live in the activity save, item buff ends in the user data, so the object itself keeps little
 * more than the sorted rows. SetReward pays the rung at the saved index and RewardLevelUp then
 * advances that index, so they must run in that order.
 */
#include "game/features/WordBrainMgr.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/TimeSpan.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ISettleHost.h"
#include "game/features/wordbrain/WordBrainIconCtrl.h"
#include "game/services/BiReport.h"
#include "game/ui/window/UIManager.h"

namespace {

using engine::DateTime;
using Type = WordBrainRewardType;

std::int64_t NowTicks() { return DateTime::Now().Ticks(); }

// End times are stored as absolute ticks, so they compare directly with NowTicks and keep running
// out while the game is closed.
std::int64_t Later(int seconds) { return DateTime::Now().AddSeconds(seconds).Ticks(); }

// Fits a value to the 16-bit save fields by saturating instead of wrapping: 70000 becomes 65535
// and -5 becomes 0.
std::uint16_t Clamp16(long long value) {
    return static_cast<std::uint16_t>(std::clamp<long long>(value, 0, std::numeric_limits<std::uint16_t>::max()));
}

// Tells the timed item rewards from the rest. For these types the row's count is a duration in
// seconds, not a number of items.
bool IsItemBuff(int type) {
    switch (static_cast<Type>(type)) {
        case Type::HintBuy:
        case Type::HintUse:
        case Type::FanBuy:
        case Type::FanUse:
        case Type::LightningBuy:
        case Type::LightningUse: return true;
        default: return false;
    }
}

// Every word-brain icon under the open home and settle windows.
template <class F>
void ForEachIcon(F&& f) {
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    for (const char* name : {"UIHome", "UISettle"}) {
        auto window = ui->GetWindow(name);
        auto* root = window ? window->WindowObject() : nullptr;
        // A window that is not open is skipped, so callers need not know which of the two screens
        // is showing.
        if (!root) continue;
        for (auto* icon : root->GetComponentsInChildren<WordBrainIconCtrl>(true)) f(*icon);
    }
}

}  // namespace

ActivitySaveData& WordBrainMgr::Saved() { return DataCenter::Instance().ActivitySaveData(); }

WordBrainMgr::WordBrainMgr() {
    _rows = GameFramework::Config::ConfigTables::Instance().WordBrainTable();
    // TargetScore, MaxScore, ProgressOf and the interval search index the rows as a ladder, so
    // they need ascending targets. The stable sort keeps the table's order among equal targets.
    std::stable_sort(_rows.begin(), _rows.end(), [](const auto& a, const auto& b) { return a.Target < b.Target; });
    if (_rows.empty()) engine::Debug::LogError("[WordBrain] The WordBrain table has no rows: no rewards today");
    // The timer outlives no manager safely at exit, so the handler checks
    // that this one still lives instead of being taken back.
    std::weak_ptr<bool> alive = _alive;
    GlobalTimer::Instance().NewDayAction.Add([this, alive] {
        if (alive.lock()) NewDailyAction();
    });
    auto& saved = Saved();
    const int passed = DataCenter::Instance().UserData().PassedClassicLevelID;
    // A locked player below UnlockLevel leaves without Init. Once the unlock is saved, the passed
    // level is no longer looked at here.
    if (!saved.IsWordBrainUnlock && passed < UnlockLevel) return;
    if (!saved.IsWordBrainUnlock) saved.SetWordBrainUnLock();
    Init();
}

WordBrainMgr::~WordBrainMgr() { *_alive = false; }

// Brings the saved state up to date and can run several times a day: the daily data is reset only
// when the stored date differs from today, while ended buffs are cleared on each run.
void WordBrainMgr::Init() {
    auto& saved = Saved();
    const DateTime today = DateTime::Today();
    if (DateTime(saved.WordBrainRefreshTime).Date() != today) {
        saved.RefreshWordBrainData();
        // Stores midnight of today, so a second Init on the same date keeps the score already
        // earned.
        saved.SetWordBrainRefreshTime(today.Ticks());
    }
    if (DataCenter::Instance().UserData().PassedClassicLevelID > 14) RefreshIcon();
    if (!HasDoubleScore()) saved.SetWordBrainHasDoubleScore(0);
    auto& user = DataCenter::Instance().UserData();
    const std::int64_t now = NowTicks();
    for (const auto& [type, end] : user.GetAllWordBrainItemBuff()) {
        // Zero means no buff, so only an end time that was set and has passed needs clearing.
        if (end != 0 && end <= now) user.SetWordBrainItemCountdown(type, 0);
    }
}

void WordBrainMgr::NewDailyAction() {
    // Nothing is reset once the newest level number lies beyond the highest classic level, for
    // instance newest 501 with a maximum of 500.
    if (LevelDataManager::GetMaxClassicLevelID() >= DataCenter::Instance().GetNewestClassicLevelID()) Init();
}

void WordBrainMgr::AddScore(int add) {
    if (!IsUnlock()) return;
    // Counts calls, not points: one call with 5 points raises this by 1, while the saved score
    // rises by 5, or by 10 in a double-score period.
    ++CacheScore;
    // Widened before the multiplication so that doubling a large int cannot overflow; Clamp16 then
    // caps the sum at 65535.
    const long long gained = static_cast<long long>(add) * (HasDoubleScore() ? 2 : 1);
    Saved().SetWordBrainTotalWords(Clamp16(Score() + gained));
}

void WordBrainMgr::SetReward() {
    const int level = RewardLevel();
    // Once the last rung is paid the index equals the row count, so this returns without paying or
    // reporting.
    if (level < 0 || level >= static_cast<int>(_rows.size())) return;
    const auto& row = _rows[static_cast<std::size_t>(level)];
    auto& data = DataCenter::Instance();
    auto& user = data.UserData();
    // Types and counts are parallel lists. Pairing stops at the shorter one, so a type without a
    // count pays nothing.
    const std::size_t pairs = std::min(row.RewardTypes.size(), row.RewardCount.size());
    for (std::size_t j = 0; j < pairs; ++j) {
        const int type = row.RewardTypes[j];
        const int count = row.RewardCount[j];
        if (IsItemBuff(type)) {
            // The end is counted from now and replaces the stored one, so time left on a running
            // buff of that type is not added. A count of 600 ends ten minutes from now.
            user.SetWordBrainItemCountdown(static_cast<Type>(type), Later(count));
            continue;
        }
        switch (static_cast<Type>(type)) {
            case Type::Coin: data.AddCoin(count, "word_brain_coins", true); break;
            case Type::DoubleScroe:
                Saved().SetWordBrainHasDoubleScore(Later(count));
                // Whole minutes for display: 600 seconds gives "10min", and 90 seconds gives
                // "1min" because the division drops the rest.
                Saved().SetWordBrainDoubleTimeString(engine::Format("{0}min", count / 60));
                break;
            case Type::HintCount: user.AddHintItem(count); break;
            case Type::FanCount: user.AddFanItem(count); break;
            case Type::LightningCount: user.AddDianItem(count); break;
            default: engine::Debug::LogError(std::to_string(type) + " ???"); break;
        }
    }
    // The event's "which" is the paid level counted from 1.
    BiReport::Instance().ReportWordBrainRewardGet(level);
}

void WordBrainMgr::RewardLevelUp() {
    // The completed test comes first because TargetScore is then -1, which any score would meet,
    // and the index would run past the rows.
    if (IsCompleted() || Score() < TargetScore()) return;
    Saved().SetWordBrainRewardLevel(static_cast<std::uint8_t>(RewardLevel() + 1));
}

// Clears an expired end time as it reads it, so this const query can write to the user data. An
// end equal to the current tick already counts as expired.
bool WordBrainMgr::HasBuffFromItem(WordBrainRewardType type) const {
    auto& user = DataCenter::Instance().UserData();
    const std::int64_t end = user.GetWordBrainItemCountdown(type);
    if (end == 0) return false;
    if (end > NowTicks()) return true;
    user.SetWordBrainItemCountdown(type, 0);
    return false;
}

void WordBrainMgr::RefreshIcon() const {
    ForEachIcon([](WordBrainIconCtrl& icon) { icon.SetData(false); });
}

void WordBrainMgr::TrySetCompletedToIcon() const {
    if (!IsCompleted()) return;
    ForEachIcon([](WordBrainIconCtrl& icon) { icon.SetCompleted(); });
}

void WordBrainMgr::SettleAgain() const {
    auto* host = ISettleHost::Find();
    if (!host) return;
    host->WordBrainReturn();
    auto* ui = UI::UIManager::Instance();
    auto settle = ui ? ui->GetWindow("UISettle") : nullptr;
    if (auto* root = settle ? settle->WindowRoot() : nullptr) root->SetAsLastSibling();
}

void WordBrainMgr::ResetDoubleTime() { Saved().SetWordBrainHasDoubleScore(0); }

bool WordBrainMgr::IsUnlock() const { return Saved().IsWordBrainUnlock; }
int WordBrainMgr::Score() const { return Saved().WordBrainTotalWords; }
int WordBrainMgr::LastScore() const { return Saved().WordBrainAddedWords; }
void WordBrainMgr::SetLastScore(int value) { Saved().SetWordBrainAddedWords(Clamp16(value)); }
int WordBrainMgr::LastPanelScore() const { return Saved().WordBrainLastScoreRecord; }
void WordBrainMgr::SetLastPanelScore(int value) { Saved().SetWordBrainLastScoreRecord(Clamp16(value)); }
int WordBrainMgr::RewardLevel() const { return Saved().WordBrainRewardLevel; }
bool WordBrainMgr::HasRedDot() const { return Saved().HasRedDotForWordBrainIcon; }
void WordBrainMgr::SetRedDot(bool value) { Saved().SetHasRedDotForWordBrain(value); }

// True when the rung index has passed the last row, meaning all rungs are paid. With an empty
// table it is true from the start.
bool WordBrainMgr::IsCompleted() const { return RewardLevel() >= static_cast<int>(_rows.size()); }

int WordBrainMgr::TargetScore() const {
    // The -1 marks that no rung is left; callers test IsCompleted before comparing a score with
    // it.
    return IsCompleted() ? -1 : _rows[static_cast<std::size_t>(RewardLevel())].Target;
}

int WordBrainMgr::MaxScore() const { return _rows.empty() ? 0 : _rows.back().Target; }

// Looks at the score alone: true once the top target is reached, even while rungs below it still
// wait to be paid.
bool WordBrainMgr::IsCompleting() const { return Score() >= MaxScore(); }

// A cleared end of 0 lies before any current time, so it reads as no double score.
bool WordBrainMgr::HasDoubleScore() const { return NowTicks() < Saved().WordBrainHasDoubleScore; }

bool WordBrainMgr::HasReward() const { return !IsCompleted() && Score() >= TargetScore(); }

// Looks for a double-score reward among the rungs that are reached but not yet paid. Targets
// ascend, so the first unreached rung ends the search.
bool WordBrainMgr::HasDoubleRewardInGeting() const {
    if (IsCompleted()) return false;
    const int score = Score();
    for (std::size_t i = static_cast<std::size_t>(RewardLevel()); i < _rows.size(); ++i) {
        if (score < _rows[i].Target) break;
        for (int type : _rows[i].RewardTypes) {
            if (static_cast<Type>(type) == Type::DoubleScroe) return true;
        }
    }
    return false;
}

// Lower bounds are inclusive and upper bounds exclusive. With targets 10, 30 and 60, a score of 30
// gives (30, 60, 2), a score of 9 gives (0, 10, 0), and 60 or more gives -1 three times.
std::tuple<int, int, int> WordBrainMgr::GetGetingRewardScoreExtent(int score) const {
    if (_rows.empty() || score >= MaxScore()) return {-1, -1, -1};
    for (std::size_t i = _rows.size() - 1; i >= 1; --i) {
        if (_rows[i - 1].Target <= score && score < _rows[i].Target) {
            return {_rows[i - 1].Target, _rows[i].Target, static_cast<int>(i)};
        }
    }
    return {0, _rows.front().Target, 0};
}

// Share of the way from the last paid rung's target to the current one, limited to 0..1. With
// targets 10 and 30 at level 1, a score of 20 gives (20 - 10) / (30 - 10) = 0.5, and a score of 45
// gives 1.
float WordBrainMgr::ProgressOf(int score) const {
    const int level = RewardLevel();
    if (_rows.empty() || IsCompleted()) return 1.0f;
    float progress;
    if (level > 0) {
        const int low = _rows[static_cast<std::size_t>(level - 1)].Target;
        const int high = _rows[static_cast<std::size_t>(level)].Target;
        // Two rungs with the same target would divide by zero, so such a step counts as full.
        progress = high > low ? static_cast<float>(score - low) / static_cast<float>(high - low) : 1.0f;
    } else {
        const int target = TargetScore();
        progress = target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 1.0f;
    }
    return std::clamp(progress, 0.0f, 1.0f);
}

float WordBrainMgr::GetTargetProgress() const { return ProgressOf(Score()); }
// Measures the earlier score against the current rung, so a score from below that rung's start
// gives 0, not a negative share.
float WordBrainMgr::GetLastProgress() const { return ProgressOf(LastScore()); }
