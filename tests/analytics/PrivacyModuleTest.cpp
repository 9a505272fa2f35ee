#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "analytics/PrivacyModule.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/PlayerPrefs.h"
#include "support/PlayerFixture.h"

namespace {

using Corvelle::Analysis::AnalysisExtension;
using Corvelle::Analysis::PrivacyModule;
namespace fs = std::filesystem;

// The player answers the terms and the process dies the moment the answer
// reaches the disk: every later write fails as after a kill, and nothing
// is saved at pause or quit. The next start must not ask again.
TEST(PrivacyModuleTest, AnAnswerSurvivesAKillRightAfterIt) {
    qmtest::TempDir dir;
    engine::AppInfo::SetPersistentDataPath(dir.Str());
    engine::PlayerPrefs::Reload();
    std::atomic<bool> dead{false};
    engine::File::SetFaultHook([&](engine::WriteStage stage, const fs::path& target) {
        if (dead) throw std::runtime_error("the process was killed");
        if (target.filename() == "prefs.json" && stage == engine::WriteStage::Renamed) dead = true;
    });

    PrivacyModule privacy;
    ASSERT_FALSE(AnalysisExtension::PrivacyIsProcessed(&privacy));
    privacy.SetPrivacyIsRefused(false);  // the answer, as start-up gives it
    for (int i = 0; i < 500 && !dead; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(dead) << "the answer never reached the disk by itself";

    engine::PlayerPrefs::Reload();  // the next start
    engine::File::SetFaultHook({});
    EXPECT_TRUE(AnalysisExtension::PrivacyIsProcessed(&privacy));
    engine::PlayerPrefs::Reload();
    engine::AppInfo::Reset();
}

}  // namespace
