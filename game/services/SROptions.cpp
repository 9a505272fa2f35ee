#include "game/services/SROptions.h"

#include <algorithm>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "game/data/DataCenter.h"
#include "game/data/config/GameConfig.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/ui/shell/ToastManager.h"

namespace {

UserData& User() { return DataCenter::Instance().UserData(); }
ActivitySaveData& Activity() { return DataCenter::Instance().ActivitySaveData(); }
void Toast(const std::string& text) { ToastManager::Instance().ShowToast(text); }

}  // namespace

void SROptions::OnStartup() {
    if (_current) return;
    _current = std::make_unique<SROptions>();
}

void SROptions::OnPropertyChanged(const std::string& propertyName) { PropertyChanged.Invoke(this, propertyName); }

void SROptions::SetAddCoin(int value) { DataCenter::Instance().AddCoin(value, "", true); }

void SROptions::SetChangeBonusScore(int value) { DataCenter::Instance().AddBonusScore(value, -1, true); }

std::string SROptions::DisplayVersion() const { return engine::AppInfo::Version(); }

int SROptions::TotalKeys() const { return User().TotalTravelKeys; }

void SROptions::SetTotalKeys(int value) {
    value = std::clamp(value, 0, MaxTravelKeys);
    User().SetTotalTravelKeys(value);
    Toast("已设置当前累计钥匙： " + std::to_string(value));
}

int SROptions::TotalBoxs() const { return User().TotalTravelBoxExpend; }

void SROptions::SetTotalBoxs(int value) {
    value = std::clamp(value, 0, MaxTravelBoxes);
    User().SetTotalTravelBoxExpend(value);
    SyncTotalKeys(value);
    Toast(engine::Format("已设置当前打开宝箱数： {0}，已同步当前钥匙数", value));
}

void SROptions::SyncTotalKeys(int num) {
    int keys = 0;
    for (int i = 1; i <= num; ++i) keys += GameConfig::GetNeededTravelKeyByTreasureBox(i);
    User().SetTotalTravelKeys(keys);
    User().SetTotalTravelKeysExpend(keys);
}

int SROptions::WordBrainLastScore() const { return Activity().WordBrainAddedWords; }
void SROptions::SetWordBrainLastScore(int value) {
    Activity().SetWordBrainAddedWords(static_cast<std::uint16_t>(std::clamp(value, 0, MaxWordBrainScore)));
}
int SROptions::WordBrainLastPanelScore() const { return Activity().WordBrainLastScoreRecord; }
void SROptions::SetWordBrainLastPanelScore(int value) {
    Activity().SetWordBrainLastScoreRecord(static_cast<std::uint16_t>(std::clamp(value, 0, MaxWordBrainScore)));
}
int SROptions::WordBrainRedwardLevel() const { return Activity().WordBrainRewardLevel; }
void SROptions::SetWordBrainRedwardLevel(int value) {
    Activity().SetWordBrainRewardLevel(static_cast<std::uint8_t>(std::clamp(value, 0, MaxWordBrainRewardLevel)));
}
int SROptions::WordBrainScore() const { return Activity().WordBrainTotalWords; }
void SROptions::SetWordBrainScore(int value) {
    Activity().SetWordBrainTotalWords(static_cast<std::uint16_t>(std::clamp(value, 0, MaxWordBrainScore)));
}

void SROptions::ClearDoubleTime() { Activity().SetWordBrainHasDoubleScore(0); }

void SROptions::ClearItemCD() { User().ClearWordBrainItemCountdown(); }

std::uint32_t SROptions::TotalBounsWords() const { return User().TotalBounsWordsSum; }

void SROptions::SetTotalBounsWords(std::uint32_t value) {
    User().SetTotalBounsWordsSum(value);
    Toast(engine::Format("已将‘累计BounsWords单词数’设置为{0}", value));
}

std::uint32_t SROptions::TotalWords() const { return User().TotalWordsSum; }

void SROptions::SetTotalWords(std::uint32_t value) {
    User().SetTotalWordsSum(value);
    Toast(engine::Format("已将‘累计所有单词数’设置为{0}", value));
}

std::uint16_t SROptions::ReturnCurrentStreaksCount() const {
    return static_cast<std::uint16_t>(std::clamp(DataCenter::Instance().WinningStreakCount(), 0, 9999));
}

void SROptions::SetCurrentWinningStreakCount(std::uint16_t value) {
    SetStreakCount(value);
    const bool today = DataCenter::Instance().IsWinningToday;
    Toast(engine::Format("已将‘当前连胜天数’设置为{0}天，{1}", value, today ? "(包括今天)" : "(不含今天)"));
}

bool SROptions::IsWinningStreak() const { return DataCenter::Instance().IsWinningToday; }

void SROptions::SetIsWinningStreak(bool value) {
    SetWinningToday(value);
    Toast(engine::Format("已将‘今日是否连胜’设置为{0}", value ? "True" : "False"));
}

void SROptions::SetStreakCount(int n) {
    using engine::DateTime;
    auto& data = DataCenter::Instance();
    auto& user = User();
    const auto [first, last] = data.CurrentWinningStreakDate;
    if (n <= 0) {
        user.RemoveWinningStreakRecord(first.Ticks());
        data.GetWinningStreakDate();
        return;
    }
    DateTime end = last;
    if (end.Ticks() == 0) end = data.IsWinningToday ? DateTime::Today() : DateTime::Today().AddDays(-1);
    std::int64_t start = end.AddDays(-(n - 1)).Ticks();
    user.RemoveWinningStreakRecord(first.Ticks());
    std::vector<std::int64_t> dropped;
    for (const auto& [from, to] : user.WinningStreakRecords) {
        if (from > start) dropped.push_back(from);
        else if (to >= start) start = from;
    }
    user.SetWinningStreakRecords(start, end.Ticks());
    for (std::int64_t from : dropped) {
        if (from != start) user.RemoveWinningStreakRecord(from);
    }
    data.GetWinningStreakDate();
}

void SROptions::SetWinningToday(bool value) {
    auto& data = DataCenter::Instance();
    if (value) {
        data.SetWinningToday();
        return;
    }
    if (!data.IsWinningToday) return;
    const auto [first, last] = data.CurrentWinningStreakDate;
    const auto newEnd = last.AddDays(-1);
    if (newEnd.Ticks() < first.Ticks()) User().RemoveWinningStreakRecord(first.Ticks());
    else User().SetWinningStreakRecords(first.Ticks(), newEnd.Ticks());
    data.GetWinningStreakDate();
}
