#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "game/data/saves/SaveData.h"
#include "game/data/records/UserValueStruct.h"

// What the analytics reports remember between runs.
class BiReportData : public SaveRecord<BiReportData> {
public:
    static constexpr const char* Name = "BiReportData";

    bool FirstOpen = true;
    std::string LastVersion;
    int LevelStartTimes = 0;
    std::string InstallVersion;
    std::map<std::string, engine::TimeSpan> GuideTotalTime;
    std::int64_t SetupDate = 0;
    std::int64_t LastStartGameDate = 0;
    std::int64_t InstallTime = 0;  // local-time ticks
    std::map<int, UserValueStruct> UserValueRecords;
    std::set<int> UserValueHash;
    std::map<int, std::vector<std::string>> SendEventRecords;

    QM_FIELDS(BiReportData, FirstOpen, LastVersion, LevelStartTimes, InstallVersion, GuideTotalTime, SetupDate,
              LastStartGameDate, InstallTime, UserValueRecords, UserValueHash, SendEventRecords)

    // The default's install time is the moment it was built.
    static BiReportData MakeDefault();

    bool IsFirstInstalled() const { return LastVersion.empty(); }
    // `version` is newer than the last run's (compared part by part; texts
    // that are no version compare as different).
    bool IsAppUpdated(const std::string& version) const;
    void SetFirstOpen() { FirstOpen = false; SetDirty(); }
    void SetLastVersion(const std::string& version) { LastVersion = version; SetDirty(); }
    void SetInstallVersion(const std::string& version) { InstallVersion = version; SetDirty(); }
    void SetSetupDate(std::int64_t ticks) { SetupDate = ticks; SetDirty(); }
    void SetLastStartGameDate(std::int64_t ticks) { LastStartGameDate = ticks; SetDirty(); }
    void AddLevelStartTimes(int n) { LevelStartTimes += n; SetDirty(); }
    // A value of 100 ticks or less was never set properly: now stands in.
    std::int64_t GetInstallTime();

    // Adds `span` to the stored total of `key`.
    void SetGuideTimer(const std::string& key, engine::TimeSpan span);
    // The total's ticks, 0 when none.
    std::int64_t GetGuideTimer(const std::string& key) const;
    void TryDeleteGuideTimer(const std::string& key);
    std::vector<std::string> GetAllGuideKeys() const;

    void SetUserValueRecords(int day, const UserValueStruct& value);
    std::optional<UserValueStruct> GetUserValueRecords(int day) const;
    void SetUserValueHash(int hash);
    void SetUserValueHash(const std::set<int>& hashes);
    void ReSetUserValueHash();
    std::vector<std::string> GetEventFromDay(int day) const;
    void SetEventData(int day, std::vector<std::string> events);
};
