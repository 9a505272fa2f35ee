#include "game/services/SROptions.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/environment/AppRuntime.h"
#include "debugbox/OptionsRegistry.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/services/IDebugLevelHost.h"
#include "game/data/config/GameConfig.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/ui/shell/ToastManager.h"

namespace {

UserData& User() { return DataCenter::Instance().UserData(); }
ActivitySaveData& Activity() { return DataCenter::Instance().ActivitySaveData(); }
void Toast(const std::string& text) { ToastManager::Instance().ShowToast(text); }

}  // namespace

namespace {

using Plinthar::GameServices::AppRuntime;
using Plinthar::GameServices::Environment;

engine::EventHandle modeHandle = 0;

void FollowMode(Environment mode) {
    auto* options = SROptions::Current();
    if (!options) return;
    if (mode == Environment::Production) {
        Pryglass::OptionsRegistry::RemoveOptionContainer(options);
    } else {
        Pryglass::OptionsRegistry::AddOptionContainer(options);
    }
}

}  // namespace

void SROptions::OnStartup() {
    if (_current) return;
    _current = std::make_unique<SROptions>();
    FollowMode(AppRuntime::Current());
    modeHandle = AppRuntime::OnChangedEvent().Add([](Environment, Environment now) { FollowMode(now); });
}

void SROptions::Shutdown() {
    if (!_current) return;
    AppRuntime::OnChangedEvent().Remove(modeHandle);
    modeHandle = 0;
    Pryglass::OptionsRegistry::RemoveOptionContainer(_current.get());
    _current.reset();
}

std::vector<Pryglass::OptionDefinition> SROptions::GetOptions() {
    using Pryglass::OptionDefinition;
    using Pryglass::OptionKind;
    std::vector<OptionDefinition> rows;
    auto intRow = [&](std::string category, std::string name, std::function<int()> read,
                      std::function<void(int)> write, std::optional<int> sort = std::nullopt, double step = 1) {
        OptionDefinition row;
        row.category = std::move(category);
        row.displayName = std::move(name);
        row.sort = sort;
        row.increment = step;
        row.kind = OptionKind::Int;
        row.read = [read] { return std::to_string(read()); };
        row.write = [write](const std::string& v) { write(std::stoi(v)); };
        rows.push_back(std::move(row));
    };
    auto uintRow = [&](OptionKind kind, std::string category, std::string name, std::function<std::uint32_t()> read,
                       std::function<void(std::uint32_t)> write) {
        OptionDefinition row;
        row.category = std::move(category);
        row.displayName = std::move(name);
        row.kind = kind;
        row.read = [read] { return std::to_string(read()); };
        row.write = [write](const std::string& v) { write(static_cast<std::uint32_t>(std::stoul(v))); };
        rows.push_back(std::move(row));
    };
    auto button = [&](std::string category, std::string name, std::function<void()> invoke) {
        OptionDefinition row;
        row.category = std::move(category);
        row.displayName = std::move(name);
        row.kind = OptionKind::Button;
        row.invoke = std::move(invoke);
        rows.push_back(std::move(row));
    };

    intRow("游戏", "增加金币", [this] { return AddCoin(); }, [this](int v) { SetAddCoin(v); }, 0, 100);
    intRow("游戏", "增加bonus积分", [this] { return ChangeBonusScore(); }, [this](int v) { SetChangeBonusScore(v); }, 0,
           10);
    {
        OptionDefinition row;
        row.category = "游戏";
        row.displayName = "当前版本";
        row.kind = OptionKind::Text;
        row.read = [this] { return DisplayVersion(); };
        rows.push_back(std::move(row));
    }
    intRow("旅行宝箱", "当前获取钥匙数", [this] { return TotalKeys(); }, [this](int v) { SetTotalKeys(v); });
    intRow("旅行宝箱", "当前开启宝箱数", [this] { return TotalBoxs(); }, [this](int v) { SetTotalBoxs(v); });
    intRow("WordBrain", "上次进度积分", [this] { return WordBrainLastScore(); },
           [this](int v) { SetWordBrainLastScore(v); });
    intRow("WordBrain", "上次面板进度积分", [this] { return WordBrainLastPanelScore(); },
           [this](int v) { SetWordBrainLastPanelScore(v); });
    intRow("WordBrain", "当前解锁奖励数", [this] { return WordBrainRedwardLevel(); },
           [this](int v) { SetWordBrainRedwardLevel(v); });
    intRow("WordBrain", "当前累积积分", [this] { return WordBrainScore(); }, [this](int v) { SetWordBrainScore(v); });
    button("WordBrain", "一键清空双倍积分", [this] { ClearDoubleTime(); });
    button("WordBrain", "一键清空所有按钮BUFF", [this] { ClearItemCD(); });
    uintRow(OptionKind::UInt16, "连胜", "设置当前连胜天数", [this] { return CurrentWinningStreakCount(); },
            [this](std::uint32_t v) { SetCurrentWinningStreakCount(static_cast<std::uint16_t>(v)); });
    {
        OptionDefinition row;
        row.category = "连胜";
        row.displayName = "设置今日是否连胜";
        row.kind = OptionKind::Bool;
        row.read = [this] { return std::string(IsWinningStreak() ? "True" : "False"); };
        row.write = [this](const std::string& v) { SetIsWinningStreak(v == "True"); };
        rows.push_back(std::move(row));
    }
    uintRow(OptionKind::UInt32, "统计", "累计BounsWords单词数", [this] { return TotalBounsWords(); },
            [this](std::uint32_t v) { SetTotalBounsWords(v); });
    uintRow(OptionKind::UInt32, "统计", "累计所有单词数", [this] { return TotalWords(); },
            [this](std::uint32_t v) { SetTotalWords(v); });
    {
        OptionDefinition row;
        row.category = "关卡";
        row.displayName = "切换关卡模式";
        row.kind = OptionKind::Choice;
        row.choices = {"Classic", "DailyChallenge"};
        row.read = [this] {
            return std::string(_currentLevelMode == ::LevelMode::DailyChallenge ? "DailyChallenge" : "Classic");
        };
        row.write = [this](const std::string& v) {
            SetLevelChangeLevelMode(v == "DailyChallenge" ? ::LevelMode::DailyChallenge : ::LevelMode::Classic);
        };
        rows.push_back(std::move(row));
    }
    intRow("关卡", "切换关卡ID", [this] { return LevelChangeLevelID(); }, [this](int v) { SetLevelChangeLevelID(v); });
    button("关卡", "一键通关", [this] { GameSettle(); });
    rows.back().member = "GameSettle";
    return rows;
}

void SROptions::SetLevelChangeLevelMode(::LevelMode mode) {
    _currentLevelMode = mode;
    OnPropertyChanged("LevelChangeLevelID");
    GotoLevel();
}

int SROptions::LevelChangeLevelID() const {
    if (_currentLevelMode == ::LevelMode::DailyChallenge) return _dailyLevelID;
    return DataCenter::Instance().GetNewestClassicLevelID();
}

void SROptions::SetLevelChangeLevelID(int value) {
    const bool daily = _currentLevelMode == ::LevelMode::DailyChallenge;
    const int min = daily ? LevelDataManager::GetMinDailyChallengeLevelID() : LevelDataManager::GetMinClassicLevelID();
    const int max = daily ? LevelDataManager::GetMaxDailyChallengeLevelID() : LevelDataManager::GetMaxClassicLevelID();
    if (value > max) {
        value = min;
    } else if (value < min) {
        value = max;
    }
    (daily ? _dailyLevelID : _classicLevelID) = value;
    GotoLevel();
    OnPropertyChanged("LevelChangeLevelID");
}

void SROptions::GotoLevel() {
    auto* host = Wired<IDebugLevelHost>::Get();
    if (!host || host->IsInSettle()) return;
    if (_currentLevelMode == ::LevelMode::DailyChallenge) {
        DataCenter::Instance().DailyChallengeData().SetDailyLevel(_dailyLevelID);
        host->GotoLevel(_dailyLevelID, ::LevelMode::DailyChallenge);
    } else {
        host->GotoLevel(_classicLevelID, _currentLevelMode);
    }
}

void SROptions::GameSettle() {
    auto* host = Wired<IDebugLevelHost>::Get();
    if (!host || !host->IsInLevel()) return;
    if (host->RunningLevelMode() == ::LevelMode::DailyChallenge) {
        DataCenter::Instance().DailyChallengeLevelData().SetFoundWordLines(host->RunningLevelLines());
    }
    host->PassLevel();
}

void SROptions::OnPropertyChanged(const std::string& name) { PropertyChanged.Invoke(this, name); IOptionContainer::PropertyChanged.Invoke(this, name); }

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
