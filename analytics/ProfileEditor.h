#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "archive/ObjectArchiveKinds.h"
#include "core/analysis/IAnalysis.h"
#include "core/analysis/UserProfile.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// Loads the user profile once per process and brings it up to date at
// start. Main thread.
class ProfileEditor {
public:
    static constexpr const char* ArchiveName = "analysis_user_profile";

    // True when this start created the profile (first open). A failed load
    // fails the task.
    static engine::Task<bool> Initialize();
    // The same at once, on the calling (main) thread; a failed load throws.
    static bool Load();
    // The profile in memory; nothing before Initialize has loaded it.
    static std::optional<UserProfile> GetProfile();
    static std::shared_ptr<Plinthar::Archive::IJsonArchive<UserProfile>> Preference();

    // The wall clock's now, Unix milliseconds.
    static std::int64_t NowMilliseconds();
    // Forgets the archive (tests).
    static void Reset();
};

// The user properties and core events that follow from the profile.
class IncidentalCoreEventClient {
public:
    // Returns at once; the advertising-id step goes on by itself.
    static void StartAnalysis(IAnalysis* analysis, bool firstOpenScene);
};

}  // namespace Corvelle::Analysis
