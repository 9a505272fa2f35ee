/*
 * Keeps the stored user profile current and derives user properties and events from it. Load
 * fetches the archive into a process-wide slot, creates a default profile if there is none, lets
 * Apply fill gaps and record day or version changes, and saves only when something changed.
 * StartAnalysis then works from a copy of that profile, so it sends nothing until Load has run.
 * The advertising step runs on as a separate task and saves its own flag.
 */
#include "analytics/ProfileEditor.h"

#include "analytics/android/AndroidPlatformService.h"
#include "archive/Archives.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/tasks/Waits.h"

namespace Corvelle::Analysis {
namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

std::shared_ptr<Plinthar::Archive::IJsonArchive<UserProfile>>& Slot() {
    static std::shared_ptr<Plinthar::Archive::IJsonArchive<UserProfile>> archive;
    return archive;
}

// Rounds down for negative times too, where plain division would round toward zero: -1 ms gives 0
// / 86400000 - 1 = -1, the day before the epoch.
std::int64_t DayNumber(std::int64_t ms) { return ms >= 0 ? ms / MillisecondsPerDay : (ms + 1) / MillisecondsPerDay - 1; }

// Changes p in place and returns whether it needs saving. The first-open and first-install fields
// are filled only while unset, so later starts leave them alone.
bool Apply(UserProfile& p, std::int64_t now, int versionCode) {
    bool changed = false;
    const std::string versionName = engine::AppInfo::Version();
    if (p.firstOpenTime <= 0) {
        p.firstOpenTime = now;
        changed = true;
    }
    if (!p.firstInstallVersion || p.firstInstallVersion->empty()) {
        p.firstInstallVersion = versionName;
        changed = true;
    }
    if (p.firstInstallVersionCode <= 0) {
        p.firstInstallVersionCode = versionCode;
        changed = true;
    }
    if (p.firstInstallTime <= 0) {
        p.firstInstallTime = PlatformApplication::Application().GetFirstInstallTime();
        changed = true;
    }
    const std::int64_t today = DayNumber(now);
    // Counts distinct UTC days with a start, not days elapsed: with activeDays 5, last day 19000
    // and today 19003 the count becomes 6. A second start on the same day changes nothing, and a
    // profile without a last day starts at 1.
    if (!(p.lastActiveDays > 0 && p.lastActiveDays == today)) {
        p.activeDays = p.lastActiveDays <= 0 ? 1 : p.activeDays + 1;
        p.lastActiveDays = today;
        changed = true;
    }
    if (p.currentVersion != versionName) {
        // The old version must be moved before it is overwritten on the next line; without a
        // stored one, "Unknown" takes its place.
        p.lastInstallVersionName = p.currentVersion.value_or("Unknown");
        p.currentVersion = versionName;
        changed = true;
    }
    if (versionCode != p.currentVersionCode) {
        p.lastInstallVersionCode = p.currentVersionCode;
        p.currentVersionCode = versionCode;
        changed = true;
    }
    if (p.firebaseUserFirstTouchTimestamp <= 0) {
        auto stamp = PlatformApplication::Application().GetFirstUserTouchStamp();
        // Without a positive stamp the field stays unset, and the next start asks again.
        if (stamp > 0) {
            p.firebaseUserFirstTouchTimestamp = stamp;
            changed = true;
        }
    }
    return changed;
}

bool RealAdId(const std::optional<std::string>& id) {
    return id && !id->empty() && *id != "00000000-0000-0000-0000-000000000000";
}

engine::Task<> ReportAdvertising(IAnalysis* analysis) {
    // This local reference keeps the archive alive across the waits, even if Reset empties the
    // slot.
    auto archive = Slot();
    if (!archive || !archive->MemoryValue() || archive->MemoryValue()->reportedAdvertising) co_return;
    auto adId = co_await ApplicationExtension::GetAdIdAsync();
    if (!RealAdId(adId)) co_return;  // tried again at the next start
    co_await engine::WaitForSeconds(0.1);
    AnalysisExtension::SendEvent(analysis, "lib_user_identified");
    // The profile is looked up afresh because the waits may have outlasted the earlier pointer.
    // The flag is set after the event, so a start that ends in between reports again.
    if (auto* profile = archive->MemoryValue()) profile->reportedAdvertising = true;
    co_await archive->Save();
}

}  // namespace

std::int64_t ProfileEditor::NowMilliseconds() {
    return (engine::DateTime::UtcNow().Ticks() - engine::DateTime::UnixEpoch().Ticks()) /
           engine::TimeSpan::TicksPerMillisecond;
}

std::shared_ptr<Plinthar::Archive::IJsonArchive<UserProfile>> ProfileEditor::Preference() { return Slot(); }

void ProfileEditor::Reset() { Slot().reset(); }

std::optional<UserProfile> ProfileEditor::GetProfile() {
    auto archive = Slot();
    if (!archive || !archive->MemoryValue()) return std::nullopt;
    // Returns a copy: changes to it do not reach the archive.
    return *archive->MemoryValue();
}

engine::Task<bool> ProfileEditor::Initialize() { co_return Load(); }

bool ProfileEditor::Load() {
    // Read on the main thread: a small file, and every send of this start
    // waits for it. The write is not waited for either; a failed one is
    // logged by the archive and the profile is brought up to date again at
    // the next start.
    auto archive = Plinthar::Archive::Archives::GetJsonArchive<UserProfile>(ArchiveName);
    Slot() = archive;
    const std::int64_t now = NowMilliseconds();
    bool firstOpen = false;
    if (!archive->MemoryValue()) {
        archive->SetValue(UserProfile::GetDefault(now));
        firstOpen = true;
    }
    const int versionCode = PlatformApplication::Application().GetVersionCode();
    // Runs for a new profile as well, filling in what the default leaves unset.
    bool changed = Apply(*archive->MemoryValue(), now, versionCode);
    if (firstOpen || changed) archive->Save().Forget();
    return firstOpen;
}

void IncidentalCoreEventClient::StartAnalysis(IAnalysis* analysis, bool firstOpenScene) {
    auto profile = ProfileEditor::GetProfile();
    if (!analysis || !profile) return;
    if (profile->activeDays > 0) analysis->SetUserProperty("activedays", std::to_string(profile->activeDays));
    analysis->SetUserProperty("lib_first_open_timestamp", std::to_string(profile->firstOpenTime));
    // Whole 24-hour periods since the first open, unlike activedays: 36 hours give 1. A clock set
    // back before the first open gives 0.
    std::int64_t span = ProfileEditor::NowMilliseconds() - profile->firstOpenTime;
    analysis->SetUserProperty("installDays", std::to_string(span > 0 ? span / MillisecondsPerDay : 0));
    if (firstOpenScene) AnalysisExtension::SendEvent(analysis, "lib_first_open_scene");
    ReportAdvertising(analysis).Forget();
}

}  // namespace Corvelle::Analysis
