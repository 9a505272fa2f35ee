/*
 * Builds the rows of the debug options panel and carries out their edits on saved player data,
 * levels, experiment groups and tokens. OnStartup makes the single instance, and FollowMode keeps
 * it in the options registry in every environment but Production. GetOptions describes each row
 * with callbacks that lead to the getters and setters further down. Those work through DataCenter
 * and its records, or through the wired IDebugLevelHost for what higher layers own; the host can
 * be null, so each use checks it first. The rows capture this and the registry is given a raw
 * pointer, so Shutdown must unregister the instance before destroying it.
 */
#include "game/services/SROptions.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "analytics/AnalysisSetting.h"
#include "analytics/PrivacyModule.h"
#include "core/environment/AppRuntime.h"
#include "core/runtime/GameContext.h"
#include "debugbox/DebugBox.h"
#include "debugbox/OptionsRegistry.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"
#include "engine/core/Player.h"
#include "game/common/TapDebug.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/GameConfig.h"
#include "game/data/config/LocalizationManager.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/DailyTaskType.h"
#include "game/data/records/UserData.h"
#include "game/services/ABTestManager.h"
#include "game/services/IDebugLevelHost.h"
#include "game/ui/shell/ToastManager.h"
#include "platform/sdk/InstallationsService.h"
#include "platform/sdk/MessagingService.h"

namespace {

UserData& User() { return DataCenter::Instance().UserData(); }
ActivitySaveData& Activity() { return DataCenter::Instance().ActivitySaveData(); }
void Toast(const std::string& text) { ToastManager::Instance().ShowToast(text); }
IDebugLevelHost* Host() { return Wired<IDebugLevelHost>::Get(); }

using Plinthar::GameServices::AppRuntime;
using Plinthar::GameServices::Environment;

// Subscription to environment changes, kept from OnStartup so that Shutdown can remove it; 0 while
// there is none.
engine::EventHandle modeHandle = 0;

// Runs once at start-up and again on each environment change. It looks the instance up through
// Current instead of capturing it, and does nothing when there is none.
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
    // A second call must not subscribe again, since modeHandle can hold only one subscription.
    if (_current) return;
    _current = std::make_unique<SROptions>();
    // The event tells only of later changes, so the present environment is applied by hand.
    // _current has to be set before this, or FollowMode would find no options to register.
    FollowMode(AppRuntime::Current());
    modeHandle = AppRuntime::OnChangedEvent().Add([](Environment, Environment now) { FollowMode(now); });
}

void SROptions::Shutdown() {
    if (!_current) return;
    // Unsubscribing comes first so that no environment change can register the container again
    // during teardown. The registry then lets go of the pointer before reset frees the object.
    AppRuntime::OnChangedEvent().Remove(modeHandle);
    modeHandle = 0;
    Pryglass::OptionsRegistry::RemoveOptionContainer(_current.get());
    _current.reset();
}

// Makes a fresh list on each call, with rows in the order they are pushed. The local helpers
// capture rows by reference, which is fine because they run only within this call; the callbacks
// stored in a row hold copies of what they need.
std::vector<Pryglass::OptionDefinition> SROptions::GetOptions() {
    using Pryglass::OptionDefinition;
    using Pryglass::OptionKind;
    std::vector<OptionDefinition> rows;
    // The panel exchanges values as text, so read formats the int and write parses it back.
    // std::stoi throws on text that is not a number or does not fit an int, so write expects a
    // decimal int. Without a sort argument no sort attribute is applied; the step defaults to 1.
    auto intRow = [&](std::string member, std::string category, std::string name, std::function<int()> read,
                      std::function<void(int)> write, std::optional<SortAttribute> sort = std::nullopt,
                      IncrementAttribute step = IncrementAttribute(1)) {
        OptionDefinition row;
        row.member = std::move(member);
        row.category = std::move(category);
        row.Apply(DisplayNameAttribute(std::move(name)));
        if (sort) row.Apply(*sort);
        row.Apply(step);
        row.kind = OptionKind::Int;
        row.read = [read] { return std::to_string(read()); };
        row.write = [write](const std::string& v) { write(std::stoi(v)); };
        rows.push_back(std::move(row));
    };
    // Serves both unsigned widths: values travel as 32 bits, and kind tells the panel which width
    // the row has. A setter for a narrower type casts in its own lambda.
    auto uintRow = [&](std::string member, OptionKind kind, std::string category, std::string name,
                       std::function<std::uint32_t()> read, std::function<void(std::uint32_t)> write) {
        OptionDefinition row;
        row.member = std::move(member);
        row.category = std::move(category);
        row.Apply(DisplayNameAttribute(std::move(name)));
        row.kind = kind;
        row.read = [read] { return std::to_string(read()); };
        row.write = [write](const std::string& v) { write(static_cast<std::uint32_t>(std::stoul(v))); };
        rows.push_back(std::move(row));
    };
    // A button has neither read nor write; invoke is its only callback.
    auto button = [&](std::string member, std::string category, std::string name, std::function<void()> invoke) {
        OptionDefinition row;
        row.member = std::move(member);
        row.category = std::move(category);
        row.Apply(DisplayNameAttribute(std::move(name)));
        row.kind = OptionKind::Button;
        row.invoke = std::move(invoke);
        rows.push_back(std::move(row));
    };

    // Leaves write empty, so there is no callback through which an edited value could come back.
    // The kind still varies, as the value may be text or a number already formatted as text.
    auto readOnly = [&](std::string member, OptionKind kind, std::string category, std::string name,
                        std::function<std::string()> read) {
        OptionDefinition row;
        row.member = std::move(member);
        row.category = std::move(category);
        row.Apply(DisplayNameAttribute(std::move(name)));
        row.kind = kind;
        row.read = std::move(read);
        rows.push_back(std::move(row));
    };
    auto groupRow = [&](std::string member, std::string name, std::function<Plinthar::ExperimentGroup()> read,
                        std::function<void(Plinthar::ExperimentGroup)> write) {
        using Plinthar::ExperimentGroup;
        OptionDefinition row;
        row.member = std::move(member);
        row.category = "AB测试";
        row.Apply(DisplayNameAttribute(std::move(name)));
        row.kind = OptionKind::Choice;
        // Lists the names of all groups from Invalidate to H by counting through the enum, so its
        // values must run without gaps.
        for (int g = static_cast<int>(ExperimentGroup::Invalidate); g <= static_cast<int>(ExperimentGroup::H); ++g) {
            row.choices.push_back(Plinthar::ToString(static_cast<ExperimentGroup>(g)));
        }
        row.read = [read] { return Plinthar::ToString(read()); };
        // Turns the chosen name back into a group by its position in the list, which matches the
        // enum only while Invalidate is 0. The lambda keeps its own copy of the choices because
        // row is moved into the list right after.
        row.write = [write, choices = row.choices](const std::string& v) {
            const auto at = std::find(choices.begin(), choices.end(), v) - choices.begin();
            write(static_cast<ExperimentGroup>(at));
        };
        rows.push_back(std::move(row));
    };

    // The number entered here and in the bonus row below is an amount to add, not a new total,
    // hence the larger steps of 100 and 10.
    intRow("AddCoin", "游戏", "增加金币", [this] { return AddCoin(); }, [this](int v) { SetAddCoin(v); }, SortAttribute(0),
           IncrementAttribute(100));
    intRow("ChangeBonusScore", "游戏", "增加bonus积分", [this] { return ChangeBonusScore(); },
           [this](int v) { SetChangeBonusScore(v); }, SortAttribute(0), IncrementAttribute(10));
    readOnly("DisplayCountry", OptionKind::Text, "游戏", "当前国家", [this] { return DisplayCountry(); });
    readOnly("DisplayVersion", OptionKind::Text, "游戏", "当前版本", [this] { return DisplayVersion(); });
    readOnly("PPVersion", OptionKind::Float, "游戏", "当前隐私协议版本", [this] { return engine::ToString(PPVersion()); });
    intRow("ChangeTargetWords", "游戏", "设置完成目标单词任务", [this] { return ChangeTargetWords(); },
           [this](int v) { SetChangeTargetWords(v); });
    button("ClearRuntimeMemory", "游戏", "清理内存", [this] { ClearRuntimeMemory(); });
    intRow("TotalKeys", "旅行宝箱", "当前获取钥匙数", [this] { return TotalKeys(); }, [this](int v) { SetTotalKeys(v); });
    intRow("TotalBoxs", "旅行宝箱", "当前开启宝箱数", [this] { return TotalBoxs(); }, [this](int v) { SetTotalBoxs(v); });
    button("GameShowTravelKeyCount", "旅行宝箱", "显示并同步当前关卡已获得travelkey数量", [this] { GameShowTravelKeyCount(); });
    intRow("BackgroundIndex", "其他", "切换背景", [this] { return BackgroundIndex(); },
           [this](int v) { SetBackgroundIndex(v); });
    intRow("WordBrainLastScore", "WordBrain", "上次进度积分", [this] { return WordBrainLastScore(); },
           [this](int v) { SetWordBrainLastScore(v); });
    intRow("WordBrainLastPanelScore", "WordBrain", "上次面板进度积分", [this] { return WordBrainLastPanelScore(); },
           [this](int v) { SetWordBrainLastPanelScore(v); });
    intRow("WordBrainRedwardLevel", "WordBrain", "当前解锁奖励数", [this] { return WordBrainRedwardLevel(); },
           [this](int v) { SetWordBrainRedwardLevel(v); });
    intRow("WordBrainScore", "WordBrain", "当前累积积分", [this] { return WordBrainScore(); },
           [this](int v) { SetWordBrainScore(v); });
    button("ClearDoubleTime", "WordBrain", "一键清空双倍积分", [this] { ClearDoubleTime(); });
    button("ClearItemCD", "WordBrain", "一键清空所有按钮BUFF", [this] { ClearItemCD(); });
    button("RePlayAnimation", "WordBrain", "一键播放飞帽子(特效专用，结算页专用)", [this] { RePlayAnimation(); });
    groupRow("DailyTask", "实验23：Word Brain", [this] { return DailyTask(); },
             [this](Plinthar::ExperimentGroup g) { SetDailyTask(g); });
    groupRow("RewardDelay", "实验24：Reward Scene Delay", [this] { return RewardDelay(); },
             [this](Plinthar::ExperimentGroup g) { SetRewardDelay(g); });
    uintRow("CurrentWinningStreakCount", OptionKind::UInt16, "连胜", "设置当前连胜天数",
            [this] { return CurrentWinningStreakCount(); },
            [this](std::uint32_t v) { SetCurrentWinningStreakCount(static_cast<std::uint16_t>(v)); });
    {
        OptionDefinition row;
        row.member = "IsWinningStreak";
        row.category = "连胜";
        row.Apply(DisplayNameAttribute("设置今日是否连胜"));
        row.kind = OptionKind::Bool;
        // read and write must agree on the spelling: only the exact text "True" sets the flag, and
        // anything else, even "true", clears it.
        row.read = [this] { return std::string(IsWinningStreak() ? "True" : "False"); };
        row.write = [this](const std::string& v) { SetIsWinningStreak(v == "True"); };
        rows.push_back(std::move(row));
    }
    uintRow("TotalBounsWords", OptionKind::UInt32, "统计", "累计BounsWords单词数", [this] { return TotalBounsWords(); },
            [this](std::uint32_t v) { SetTotalBounsWords(v); });
    uintRow("TotalWords", OptionKind::UInt32, "统计", "累计所有单词数", [this] { return TotalWords(); },
            [this](std::uint32_t v) { SetTotalWords(v); });
    {
        OptionDefinition row;
        row.member = "LevelChangeLevelMode";
        row.category = "关卡";
        row.Apply(DisplayNameAttribute("切换关卡模式"));
        row.kind = OptionKind::Choice;
        // These names are compared as text in read and write below, so a renamed choice has to
        // change in all three places. Any text other than "DailyChallenge" selects Classic.
        row.choices = {"Classic", "DailyChallenge"};
        row.read = [this] {
            return std::string(_currentLevelMode == ::LevelMode::DailyChallenge ? "DailyChallenge" : "Classic");
        };
        row.write = [this](const std::string& v) {
            SetLevelChangeLevelMode(v == "DailyChallenge" ? ::LevelMode::DailyChallenge : ::LevelMode::Classic);
        };
        rows.push_back(std::move(row));
    }
    intRow("LevelChangeLevelID", "关卡", "切换关卡ID", [this] { return LevelChangeLevelID(); },
           [this](int v) { SetLevelChangeLevelID(v); });
    button("GameSettle", "关卡", "一键通关", [this] { GameSettle(); });
    button("RedressTravelPoints", "关卡", "同步Travel点", [this] { RedressTravelPoints(); });

    // Tokens and local data.
    button("GetFirebaseToken", "游戏", "获取firebase token", [this] { GetFirebaseToken(); });
    button("GetRemoteConfigToken", "游戏", "获取RemoteConfig Token", [this] { GetRemoteConfigToken(); });
    button("ClearLocalData", "其他", "清除本地数据", [this] { ClearLocalData(); });
    return rows;
}

void SROptions::SetLevelChangeLevelMode(::LevelMode mode) {
    _currentLevelMode = mode;
    // The level id row shows a different number in each mode, so its listeners are told even
    // though only the mode was set. The jump follows at once, without waiting for an id to be
    // entered.
    OnPropertyChanged("LevelChangeLevelID");
    GotoLevel();
}

// In classic mode the row shows the player's newest level from DataCenter, while GotoLevel jumps
// to _classicLevelID, the id last stored by the setter. In daily mode both use _dailyLevelID.
int SROptions::LevelChangeLevelID() const {
    if (_currentLevelMode == ::LevelMode::DailyChallenge) return _dailyLevelID;
    return DataCenter::Instance().GetNewestClassicLevelID();
}

void SROptions::SetLevelChangeLevelID(int value) {
    const bool daily = _currentLevelMode == ::LevelMode::DailyChallenge;
    const int min = daily ? LevelDataManager::GetMinDailyChallengeLevelID() : LevelDataManager::GetMinClassicLevelID();
    const int max = daily ? LevelDataManager::GetMaxDailyChallengeLevelID() : LevelDataManager::GetMaxClassicLevelID();
    // Out-of-range ids wrap around, so stepping past one end lands on the other. With a range of 1
    // to 500, 501 becomes 1 and 0 becomes 500; a far-off value such as 9000 also becomes 1.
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
    auto* host = Host();
    // No jump is made from the settle screen. The mode and id chosen before this call stay stored,
    // so a later call uses them.
    if (!host || host->IsInSettle()) return;
    if (_currentLevelMode == ::LevelMode::DailyChallenge) {
        // The daily record is given the level before the host is asked to open it, so both name
        // the same level when loading begins.
        DataCenter::Instance().DailyChallengeData().SetDailyLevel(_dailyLevelID);
        host->GotoLevel(_dailyLevelID, ::LevelMode::DailyChallenge);
    } else {
        host->GotoLevel(_classicLevelID, _currentLevelMode);
    }
}

void SROptions::GameSettle() {
    auto* host = Host();
    // IsInLevel holds from the level's first load step: a pass then would
    // settle a level that is not there yet.
    if (!host || !host->IsInLevel() || host->IsLevelLoading()) return;
    // RunningLevelMode is an optional, and an empty one compares unequal to any mode. For a daily
    // level, every line of the word map is recorded as found before the pass sequence runs, as if
    // the player had solved them all.
    if (host->RunningLevelMode() == ::LevelMode::DailyChallenge) {
        DataCenter::Instance().DailyChallengeLevelData().SetFoundWordLines(host->RunningLevelLines());
    }
    host->PassLevel();
}

// The class has a PropertyChanged of its own besides the one in IOptionContainer. Raising just one
// would leave the listeners of the other with an outdated value.
void SROptions::OnPropertyChanged(const std::string& name) {
    PropertyChanged.Invoke(this, name);
    IOptionContainer::PropertyChanged.Invoke(this, name);
}

void SROptions::SetAddCoin(int value) { DataCenter::Instance().AddCoin(value, "", true); }

void SROptions::SetChangeBonusScore(int value) { DataCenter::Instance().AddBonusScore(value, -1, true); }

std::string SROptions::DisplayCountry() const { return LocalizationManager::GetCountryCode(); }

std::string SROptions::DisplayVersion() const { return engine::AppInfo::Version(); }

float SROptions::PPVersion() const {
    auto* privacy = Plinthar::GameServices::GameContext::Resolve<Corvelle::Analysis::IPrivacy>();
    // Shows 0 when no privacy service can be resolved.
    return privacy ? privacy->PrivacyVersion() : 0.0f;
}

// Reads 0 until the daily task guide has been shown; the setter is blocked by the same flag, so
// the row has no effect before then.
int SROptions::ChangeTargetWords() const {
    if (!Activity().IsDailyTaskGuideShow) return 0;
    return Activity().GetDailyTask(DailyTaskType::TargetWords).Progress;
}

// The value entered is the progress wanted, but AddProgress takes a difference. With progress 4,
// entering 10 adds 6 and entering 1 adds -3. Nothing happens without a host or before the daily
// tasks are set up.
void SROptions::SetChangeTargetWords(int value) {
    if (!Activity().IsDailyTaskGuideShow) return;
    auto* host = Host();
    auto* tasks = host ? host->DailyTask() : nullptr;
    if (!tasks) return;
    // In a wider type: a typed extreme minus the progress must not wrap.
    const long long step = static_cast<long long>(value) - ChangeTargetWords();
    // The difference can still lie outside int, as with the smallest int minus a progress of 5, so
    // it is clamped before the cast.
    tasks->AddProgress(DailyTaskType::TargetWords,
                       static_cast<int>(std::clamp<long long>(step, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
}

int SROptions::TotalKeys() const { return User().TotalTravelKeys; }

void SROptions::SetTotalKeys(int value) {
    // Clamped before it is stored, so the toast shows the number really saved, not the one
    // entered. The keys spent are left as they were; SetTotalBoxs is the one that changes both.
    value = std::clamp(value, 0, MaxTravelKeys);
    User().SetTotalTravelKeys(value);
    Toast("已设置当前累计钥匙： " + std::to_string(value));
}

int SROptions::TotalBoxs() const { return User().TotalTravelBoxExpend; }

void SROptions::SetTotalBoxs(int value) {
    value = std::clamp(value, 0, MaxTravelBoxes);
    User().SetTotalTravelBoxExpend(value);
    // Keys follow from the clamped box count, so this overwrites any total set through the keys
    // row.
    SyncTotalKeys(value);
    Toast(engine::Format("已设置当前打开宝箱数： {0}，已同步当前钥匙数", value));
}

// Adds up the price of boxes 1 to num and stores the sum as both the total and the spent keys. If
// the first three boxes cost 3, 5 and 7 keys, num 3 stores 15 in each, so no key is left over; num
// 0 stores 0.
void SROptions::SyncTotalKeys(int num) {
    int keys = 0;
    for (int i = 1; i <= num; ++i) keys += GameConfig::GetNeededTravelKeyByTreasureBox(i);
    User().SetTotalTravelKeys(keys);
    User().SetTotalTravelKeysExpend(keys);
}

// Works out the keys due up to a level and saves them, so it changes player data besides showing
// the number. The running level is preferred; without a host or a level, the newest classic level
// is used.
void SROptions::GameShowTravelKeyCount() {
    auto* host = Host();
    const auto running = host ? host->RunningLevelID() : std::nullopt;
    const int level = running ? *running : DataCenter::Instance().GetNewestClassicLevelID();
    const int keys =
        std::clamp(GameConfig::GetTotalTravelKeyBeforeLevel(level, User().StartTravelKeyLevelID), 0, MaxTravelKeys);
    User().SetTotalTravelKeys(keys);
    Toast(engine::Format("到当前关卡已获得travelkey数量: {0}", keys));
}

int SROptions::BackgroundIndex() const { return DataCenter::Instance().CurrentBgSetId; }

void SROptions::SetBackgroundIndex(int value) {
    // Only ids present in the background table are accepted. An unknown id brings up a warning and
    // leaves the current background alone, so no id without a table row is ever stored from here.
    const auto& places = GameFramework::Config::ConfigTables::Instance().BgSetTableDict();
    if (places.find(value) == places.end()) {
        Pryglass::DebugBox::Alert("“切换背景”没有这个背景： " + std::to_string(value), Pryglass::MessageType::Warning);
        return;
    }
    DataCenter::Instance().CurrentBgSetId = value;
    OnPropertyChanged("BackgroundIndex");
}

int SROptions::WordBrainLastScore() const { return Activity().WordBrainAddedWords; }
// Clamping comes before the cast because the record is 16 bits wide: unclamped, 65536 would turn
// into 0 and -1 into 65535. MaxWordBrainScore must itself fit in 16 bits. The other two score
// setters follow the same rule.
void SROptions::SetWordBrainLastScore(int value) {
    Activity().SetWordBrainAddedWords(static_cast<std::uint16_t>(std::clamp(value, 0, MaxWordBrainScore)));
}
int SROptions::WordBrainLastPanelScore() const { return Activity().WordBrainLastScoreRecord; }
void SROptions::SetWordBrainLastPanelScore(int value) {
    Activity().SetWordBrainLastScoreRecord(static_cast<std::uint16_t>(std::clamp(value, 0, MaxWordBrainScore)));
}
int SROptions::WordBrainRedwardLevel() const { return Activity().WordBrainRewardLevel; }
// The reward level is stored in 8 bits, so without the clamp 256 would become 0.
// MaxWordBrainRewardLevel must not exceed 255.
void SROptions::SetWordBrainRedwardLevel(int value) {
    Activity().SetWordBrainRewardLevel(static_cast<std::uint8_t>(std::clamp(value, 0, MaxWordBrainRewardLevel)));
}
int SROptions::WordBrainScore() const { return Activity().WordBrainTotalWords; }
void SROptions::SetWordBrainScore(int value) {
    Activity().SetWordBrainTotalWords(static_cast<std::uint16_t>(std::clamp(value, 0, MaxWordBrainScore)));
}

void SROptions::ClearDoubleTime() { Activity().SetWordBrainHasDoubleScore(0); }

void SROptions::ClearItemCD() { User().ClearWordBrainItemCountdown(); }

// Needs the settle window, since the host plays the animation on its icon.
void SROptions::RePlayAnimation() {
    auto* host = Host();
    if (!host || !host->IsSettleWindowOpen()) return;
    const int total = Activity().WordBrainTotalWords;
    // Sets the last shown score three below the total, so that there is progress to play: a total
    // of 10 gives 7. The floor of 0 matters for totals under 3, where a negative number would wrap
    // in the unsigned cast. The changed score stays in the saved data.
    Activity().SetWordBrainAddedWords(static_cast<std::uint16_t>(std::max(total - 3, 0)));
    host->PlaySettleWordBrainProgress();
}

Plinthar::ExperimentGroup SROptions::DailyTask() const {
    return ABTestManager::Instance().GetExperimentGroup(ABTestManager::WordBrainList);
}

void SROptions::SetDailyTask(Plinthar::ExperimentGroup group) {
    // When the manager does not take the group, the activities are left untouched.
    if (!ABTestManager::Instance().SetExperimentGroup(ABTestManager::WordBrainList, group)) return;
    auto* host = Host();
    // Group B needs the word brain, so the activities are set up now if it does not exist yet.
    // Moving to another group takes nothing down here.
    if (group == Plinthar::ExperimentGroup::B && host && !host->HasWordBrain()) host->InitActivities();
}

Plinthar::ExperimentGroup SROptions::RewardDelay() const {
    return ABTestManager::Instance().GetExperimentGroup(ABTestManager::RewordSceneDelay);
}

void SROptions::SetRewardDelay(Plinthar::ExperimentGroup group) {
    ABTestManager::Instance().SetExperimentGroup(ABTestManager::RewordSceneDelay, group);
}

// Both strings are taken by value because the coroutine can outlive the caller's arguments once it
// suspends. Group "a" uses the plain table name and ignores exp; any other group gets its own
// path, so "7" and "b" give "question_test_7/b/MainLevelAndroid.csv".
engine::Task<> SROptions::ChangeQuestionExp(std::string exp, std::string group) {
    const std::string path = group == "a" ? std::string("MainLevelAndroid")
                                          : engine::Format("question_test_{0}/{1}/MainLevelAndroid.csv", exp, group);
    co_await GameFramework::Config::ConfigTables::Instance().ChangeConfig(path);
    // Reached only once the table change has finished; an exception from it skips this message.
    Toast("切换成功");
}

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
    // Clamped to the range 0 to 9999 first, which fits the 16-bit result.
    return static_cast<std::uint16_t>(std::clamp(DataCenter::Instance().WinningStreakCount(), 0, 9999));
}

void SROptions::SetCurrentWinningStreakCount(std::uint16_t value) {
    SetStreakCount(value);
    // Read after the streak has been rewritten, so that the toast tells whether the new streak
    // includes today.
    const bool today = DataCenter::Instance().IsWinningToday;
    Toast(engine::Format("已将‘当前连胜天数’设置为{0}天，{1}", value, today ? "(包括今天)" : "(不含今天)"));
}

bool SROptions::IsWinningStreak() const { return DataCenter::Instance().IsWinningToday; }

void SROptions::SetIsWinningStreak(bool value) {
    SetWinningToday(value);
    Toast(engine::Format("已将‘今日是否连胜’设置为{0}", value ? "True" : "False"));
}

// Gives the current streak a length of n days by keeping its last day and moving its first.
// Records are keyed by first day and hold the last, both in ticks. Neighbouring records that touch
// the new span are merged into it, so the result can be longer than n.
void SROptions::SetStreakCount(int n) {
    using engine::DateTime;
    auto& data = DataCenter::Instance();
    auto& user = User();
    // Copied by value, because the dates are still needed after the records change.
    const auto [first, last] = data.CurrentWinningStreakDate;
    if (n <= 0) {
        user.RemoveWinningStreakRecord(first.Ticks());
        // Called for its effect on DataCenter's streak state after the records were edited
        // directly; the result is not used. The other paths that edit records here end the same
        // way.
        data.GetWinningStreakDate();
        return;
    }
    DateTime end = last;
    // Zero ticks mean there is no current streak to extend. The new one then ends today if today
    // is already won, and otherwise yesterday, so that it does not claim a win for today.
    if (end.Ticks() == 0) end = data.IsWinningToday ? DateTime::Today() : DateTime::Today().AddDays(-1);
    // Both ends count as streak days, hence n - 1: five days ending on the 10th start on the 6th.
    std::int64_t start = end.AddDays(-(n - 1)).Ticks();
    // The old record has to go before the overlap check. When a streak from the 1st to the 10th is
    // cut to 3 days, the start is the 8th; the old record would still reach past it and pull the
    // start back to the 1st.
    user.RemoveWinningStreakRecord(first.Ticks());
    std::vector<std::int64_t> dropped;
    // With a new span from the 6th to the 10th, a record starting on the 8th is swallowed, while
    // one from the 3rd to the 6th moves the start back to the 3rd. Starts to remove are only
    // collected here, as erasing during the loop could invalidate it.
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
    // Without a win today there is no day to take back, and shortening the streak would cost an
    // earlier one.
    if (!data.IsWinningToday) return;
    const auto [first, last] = data.CurrentWinningStreakDate;
    const auto newEnd = last.AddDays(-1);
    // Takes the last day off the streak: the 6th to the 10th becomes the 6th to the 9th. A one-day
    // streak would end before it starts, so its record is removed instead.
    if (newEnd.Ticks() < first.Ticks()) User().RemoveWinningStreakRecord(first.Ticks());
    else User().SetWinningStreakRecords(first.Ticks(), newEnd.Ticks());
    data.GetWinningStreakDate();
}

// ---- Tokens and local data ----

namespace {

// Both token actions pass the token through this mask before it goes into a log line.
std::string Masked(const std::string& token) { return Corvelle::Analysis::AppsFlyerSetting::Mask(token); }

// Resumes on the main thread. Holds nothing of the options, which may be
// gone by the time the client answers.
engine::Task<> LogMessagingToken(engine::Task<std::string> request) {
    std::string line;
    try {
        // The await sits inside the try so that a failed request arrives here as an exception.
        // Cancellation gets its own message, and since everything is caught, nothing is thrown out
        // of the task.
        line = "获取firebase token: " + Masked(co_await request);
    } catch (const engine::OperationCanceledException&) {
        line = "获取firebase token：未完成";
    } catch (...) {
        line = "获取firebase token：失败";
    }
    TapDebug::LogError(line);
}

}  // namespace

// Starts the request and returns at once; nobody awaits the task, so its outcome shows only in the
// log.
void SROptions::GetFirebaseToken() { LogMessagingToken(platform::sdk::MessagingService::GetTokenAsync()).Forget(); }

void SROptions::GetRemoteConfigToken() {
    using platform::sdk::InstallationTokenResult;
    using platform::sdk::InstallationTokenStatus;
    // Runs on the installations client's thread: it only logs, which is safe
    // from any thread.
    platform::sdk::InstallationsService::DefaultInstance().GetTokenAsync(
        false, [](const InstallationTokenResult& result) {
            // The token is read only from a completed result; any other status logs a failure and
            // stops.
            if (result.Status != InstallationTokenStatus::Completed) {
                TapDebug::LogError("获取remoteconfig token 失败");
                return;
            }
            TapDebug::LogError("获取remoteconfig token: " + Masked(result.Token));
        });
}

void SROptions::ClearLocalData() {
    // The data is cleared first and the game then quits, so that play does not carry on in this
    // session with its records emptied.
    DataCenter::Instance().ClearData();
    engine::Player::Instance().Quit();
}
