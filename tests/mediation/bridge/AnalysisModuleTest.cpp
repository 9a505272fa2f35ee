/*
 * Events sent through AnalysisModule::SendEvent have to reach the registered package for Firebase
 * alone and on the main thread, and a package that fails must not throw into the game.
 */
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/MediationFixture.h"

using Tarnwick::Extension::Analytics::AnalysisModule;

namespace {

class AnalysisModuleTest : public qmtest::MediationTest {};

TEST_F(AnalysisModuleTest, EventsGoToFirebaseOnlyThroughOneConditionOnTheMainThread) {
    AnalysisModule::SendEvent("lib_early");  // before the package: nowhere, no harm
    auto analysis = Register<qmtest::AnalysisFake>();
    AnalysisModule::SendEvent("lib_ad_fot", {{"first_open_time", std::int64_t{5}}});
    std::thread([] { AnalysisModule::SendEvent("lib_from_worker"); }).join();
    // The worker's event is still queued here. It is delivered in the Step() below, on the main
    // thread, which is why the count goes from 1 to 2.
    ASSERT_EQ(analysis->sent.size(), 1u);
    Step();
    ASSERT_EQ(analysis->sent.size(), 2u);
    // Both events share one condition object, so sending must not build a new one per event.
    EXPECT_EQ(analysis->conditionsMade, 1);
    for (const auto& sent : analysis->sent) {
        EXPECT_TRUE(sent.firebase) << sent.name;
        EXPECT_FALSE(sent.others) << sent.name;
        EXPECT_TRUE(sent.onMainThread) << sent.name;
    }
    EXPECT_EQ(analysis->sent[0].name, "lib_ad_fot");
    EXPECT_EQ(analysis->sent[0].parameters.at(0).ValueText(), "5");
    EXPECT_EQ(analysis->sent[1].name, "lib_from_worker");
}

TEST_F(AnalysisModuleTest, AFailureOfTheAnalyticsPackageIsOnlyLogged) {
    auto analysis = Register<qmtest::AnalysisFake>();
    analysis->failSends = true;
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    EXPECT_NO_THROW(AnalysisModule::SendEvent("lib_ad_fot"));
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(log.Contains("Analytic error:analytics down"));
}

}  // namespace
