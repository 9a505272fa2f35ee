/*
 * Follows one interstitial load from the public call to the database: the first unit fails, the
 * second fills, the caller gets one answer and one fill row is stored. The plug-in is scripted
 * before the mediation starts, and its recorded calls show what happened to each unit's client.
 * The row is read by the sqlite3 program in a process of its own, so the check does not rest on
 * the engine's own database code.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mediation/api/VesmerMediation.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/MediationFixture.h"
#include "platform/android/adplugin/AdPluginScenario.h"
#include "support/ProcessOutput.h"

using platform::android::AdPluginClasses;
using platform::android::AdPluginScenario;
using Tarnwick::Core::Mediation;
using Tarnwick::Core::MediationState;
using Tarnwick::Core::SessionResult;

namespace {

// The shipped default configuration's interstitial placement: two AdMob
// units, the first worth more, loaded one after the other.
constexpr const char* kPlacement = "27748";
constexpr const char* kFirstUnit = "ca-app-pub-0000111122223333/2000000001";
constexpr const char* kSecondUnit = "ca-app-pub-0000111122223333/2000000002";

class PlacementLoadTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        analysis_ = Register<qmtest::AnalysisFake>();
    }

    void StartMediation() {
        UseResources();
        // The callback holds this local by reference, so the completion has to run before the
        // method returns; the wait below sees to that.
        int completed = 0;
        Tarnwick::Api::VesmerMediation::InitializeAsync([&] { ++completed; });
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(SettleUntil([&] { return completed > 0; }));
        ASSERT_EQ(Mediation::Instance().State(), MediationState::Initialized);
    }

    std::filesystem::path DbFile() const { return dataDir_.Path() / Tarnwick::Core::DatabaseHandler::DatabaseName; }

    std::shared_ptr<qmtest::AnalysisFake> analysis_;
};

TEST_F(PlacementLoadTest, AnInterstitialFallsThroughToItsSecondUnitAndRecordsOneFill) {
    AdPluginScenario scenario;
    // The scripted answers are keyed by unit id, so the outcome does not depend on which unit is
    // asked first.
    scenario.Units[kFirstUnit].Loads = {AdPluginScenario::Load::Failed(3, "no fill")};
    scenario.Units[kSecondUnit].Loads = {AdPluginScenario::Load::Filled(1.25)};
    AdPluginClasses::SetScenario(scenario);
    StartMediation();

    std::vector<SessionResult> results;
    // Counts the units that loaded, apart from the session's own answer. The failed unit adds
    // nothing, so 1 is expected.
    int singleLoads = 0;
    Mediation::Instance().LoadInterstitial(
        "win", kPlacement, [&](const Tarnwick::Core::MediationAdPtr&) { ++singleLoads; },
        [&](const SessionResult& result) { results.push_back(result); },
        {{Tarnwick::Core::Api::RequestParameter::KeyCallByUser, std::any(true)}});
    ASSERT_TRUE(SettleUntil([&] { return !results.empty(); }));
    // Further steps after the first answer, so that a second one would be caught.
    Settle(10);
    ASSERT_EQ(results.size(), 1u) << "one session, one answer";
    ASSERT_TRUE(results[0].Success());
    const auto ad = results[0].GetResult();
    ASSERT_TRUE(ad && ad->AdParam());
    EXPECT_EQ(ad->AdParam()->SdkUnitId(), kSecondUnit);
    EXPECT_EQ(singleLoads, 1);

    // The first unit's client was made, asked, and destroyed after its failure.
    std::int64_t firstHandle = 0;
    // A load call carries the client's handle first and the unit id second; the handle is what
    // ties the later destroy call to this unit.
    for (const auto& args : PluginCalls("Client_Load")) {
        if (args.size() >= 2 && args[1] == kFirstUnit) firstHandle = args[0].get<std::int64_t>();
    }
    // Without this check a unit that was never loaded would leave handle 0 to be searched for
    // below.
    ASSERT_NE(firstHandle, 0) << "the first unit was loaded";
    const auto destroys = PluginCalls("Client_Destroy");
    EXPECT_EQ(std::count_if(destroys.begin(), destroys.end(),
                            [&](const nlohmann::json& args) { return !args.empty() && args[0] == firstHandle; }),
              1);

    // One fill record, the second unit's at its configured eCPM (AdMob reports
    // no revenue), as the sqlite3 shell reads the file.
    ASSERT_TRUE(SettleUntil([&] {
        // Polled, as the row may be written some steps after the answer. An error from sqlite3 is
        // merged into the output, does not equal "1\n" and just leads to another try.
        return qmtest::OutputOf(std::string(QM_SQLITE3) + " -readonly '" + DbFile().string() +
                                "' \"SELECT COUNT(*) FROM AdFillRecord\" 2>&1") == "1\n";
    }));
    Restart();
    const auto rows = qmtest::OutputOf(std::string(QM_SQLITE3) + " -readonly '" + DbFile().string() +
                                       "' \"SELECT placement_id, platform, unit_id, value FROM AdFillRecord\" 2>&1");
    // The stored value is 1.0 and not the 1.25 of the scripted fill, which shows that it came from
    // the configuration.
    EXPECT_EQ(rows, std::string(kPlacement) + "|50002|" + kSecondUnit + "|1.0\n");
    // Kept for a look from outside.
    const auto kept = std::filesystem::path(QM_ARTEFACTS_DIR) / "mediation" / "placement_load.db";
    std::filesystem::create_directories(kept.parent_path());
    // Without overwrite_existing the copy would throw on a second run, when the file is already
    // there.
    std::filesystem::copy_file(DbFile(), kept, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
