/*
 * Builds a fresh report record and answers questions about it: whether the app was updated, when
 * it was installed, how long each guide took. The setters change one container and then call
 * SetDirty, so the change counts for the next save. Lookups use find rather than operator[], so
 * asking for an absent key or day never adds an entry.
 */
#include "game/data/records/BiReportData.h"

#include <stdexcept>

#include "game/data/config/Version.h"

#include "engine/core/DateTime.h"

BiReportData BiReportData::MakeDefault() {
    BiReportData data;
    data.InstallTime = engine::DateTime::Now().Ticks();
    return data;
}

bool BiReportData::IsAppUpdated(const std::string& version) const {
    // An empty last version means a first run, which is no update.
    if (LastVersion.empty()) return false;
    try {
        return Version(LastVersion) < Version(version);
    } catch (const std::invalid_argument&) {
        // A text that Version cannot parse still counts as an update when it differs from the
        // stored one.
        return version != LastVersion;
    }
}

std::int64_t BiReportData::GetInstallTime() {
    if (InstallTime <= 100) {
        // The substitute is stored and marked dirty, so later calls return the same moment instead
        // of a new one.
        InstallTime = engine::DateTime::Now().Ticks();
        SetDirty();
    }
    return InstallTime;
}

void BiReportData::SetGuideTimer(const std::string& key, engine::TimeSpan span) {
    auto it = GuideTotalTime.find(key);
    engine::TimeSpan total = it == GuideTotalTime.end() ? engine::TimeSpan::Zero() : it->second;
    // Totals accumulate: 3 seconds stored plus a span of 2 gives 5.
    GuideTotalTime[key] = total + span;
    SetDirty();
}

std::int64_t BiReportData::GetGuideTimer(const std::string& key) const {
    auto it = GuideTotalTime.find(key);
    return it == GuideTotalTime.end() ? 0 : it->second.Ticks();
}

void BiReportData::TryDeleteGuideTimer(const std::string& key) {
    if (GuideTotalTime.erase(key) != 0) SetDirty();
}

std::vector<std::string> BiReportData::GetAllGuideKeys() const {
    std::vector<std::string> keys;
    keys.reserve(GuideTotalTime.size());
    for (const auto& [key, span] : GuideTotalTime) keys.push_back(key);
    return keys;
}

void BiReportData::SetUserValueRecords(int day, const UserValueStruct& value) {
    UserValueRecords[day] = value;
    SetDirty();
}

std::optional<UserValueStruct> BiReportData::GetUserValueRecords(int day) const {
    auto it = UserValueRecords.find(day);
    if (it == UserValueRecords.end()) return std::nullopt;
    return it->second;
}

void BiReportData::SetUserValueHash(int hash) {
    UserValueHash.insert(hash);
    SetDirty();
}

void BiReportData::SetUserValueHash(const std::set<int>& hashes) {
    // Merges into the stored set; hashes already there stay, and duplicates are dropped.
    UserValueHash.insert(hashes.begin(), hashes.end());
    SetDirty();
}

void BiReportData::ReSetUserValueHash() {
    UserValueHash.clear();
    SetDirty();
}

std::vector<std::string> BiReportData::GetEventFromDay(int day) const {
    auto it = SendEventRecords.find(day);
    return it == SendEventRecords.end() ? std::vector<std::string>{} : it->second;
}

void BiReportData::SetEventData(int day, std::vector<std::string> events) {
    // Replaces the whole list of that day rather than appending to it.
    SendEventRecords[day] = std::move(events);
    SetDirty();
}
