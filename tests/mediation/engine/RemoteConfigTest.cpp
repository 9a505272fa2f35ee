#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Corvelle::RemoteConfig::FetchResult;

namespace {

class RemoteConfigTest : public qmtest::MediationTest {
protected:
    // The first parameter of each group event, in the order of sending; an event without
    // parameters makes at() throw.
    std::vector<std::string> Groups() const {
        std::vector<std::string> groups;
        for (const auto& sent : analysis->sent) {
            if (sent.name == "lib_tpx_group") groups.push_back(sent.parameters.at(0).ValueText());
        }
        return groups;
    }
    void StartRun() {
        remote = Register<qmtest::RemoteConfigStandIn>();
        analysis = Register<qmtest::AnalysisFake>();
    }

    std::shared_ptr<qmtest::RemoteConfigStandIn> remote;
    std::shared_ptr<qmtest::AnalysisFake> analysis;
};

TEST_F(RemoteConfigTest, AFetchedTpxValueCountsFromTheNextRunOn) {
    StartRun();
    remote->values[URemoteConfig::KeyTpxEnabled] = "FALSE";
    URemoteConfig::Init().Forget();
    // This first read fixes the answer for the whole run, even when it is "no value".
    EXPECT_EQ(URemoteConfig::IsTpxEnable(), std::nullopt);  // a fresh install has none
    remote->End(FetchResult::Success);
    Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetString(URemoteConfig::KeyTpxEnabled), "FALSE");
    EXPECT_EQ(URemoteConfig::IsTpxEnable(), std::nullopt);  // frozen for this run
    Mediation::SendTpxStrategy();
    Step();
    EXPECT_TRUE(Groups().empty());

    Restart();
    // Drops the services of the first run, so StartRun can register new ones.
    Plinthar::GameServices::GameContext::Reset();
    StartRun();
    // The cached text "FALSE" reads as false, so case does not matter, and false leads to group
    // "A" below.
    EXPECT_EQ(URemoteConfig::IsTpxEnable(), false);
    Mediation::SendTpxStrategy();
    Step();
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A"}));
}

TEST_F(RemoteConfigTest, AValueGoneFromTheRemoteSideLeavesTheCache) {
    StartRun();
    engine::PlayerPrefs::SetString(URemoteConfig::KeyTpxEnabled, "true");
    URemoteConfig::Init().Forget();
    EXPECT_EQ(URemoteConfig::IsTpxEnable(), true);
    remote->End(FetchResult::Success);
    Frames(2);
    // A successful fetch without the key deletes the cached copy, while this run keeps the true it
    // has already read.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(URemoteConfig::KeyTpxEnabled));
    EXPECT_EQ(URemoteConfig::IsTpxEnable(), true);
}

TEST_F(RemoteConfigTest, HandlersHearTheEndOfInitOnceOrAtOnceWhenLater) {
    StartRun();
    int early = 0, late = 0;
    URemoteConfig::AddConfigChangedEvent([&] { ++early; });
    URemoteConfig::Init().Forget();
    URemoteConfig::Init().Forget();  // once only
    Frames(2);
    EXPECT_EQ(early, 0);
    remote->End(FetchResult::Success);
    Frames(2);
    EXPECT_EQ(early, 1);
    URemoteConfig::AddConfigChangedEvent([&] { ++late; });
    // Checked without a frame in between: the handler is called while it is being added.
    EXPECT_EQ(late, 1);
    // Handlers stay registered after the end of Init, so a later change reaches both.
    remote->changed.Invoke();  // the remote side changed
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 2);
}

TEST_F(RemoteConfigTest, AFailedFetchGivesNoValue) {
    StartRun();
    remote->values[URemoteConfig::KeySampleRate] = R"({"ad_load_latency":0.5})";
    // Asked while the fetch is still running, so the task stays open until End and the frames
    // after it.
    auto value = URemoteConfig::GetValueAsync(URemoteConfig::KeySampleRate);
    remote->End(FetchResult::Failure);
    Frames(2);
    ASSERT_TRUE(value.IsCompleted());
    EXPECT_EQ(value.Result(), std::nullopt);
    auto rate = URemoteConfig::GetSampleRate();
    Frames(2);
    EXPECT_EQ(rate.Result(), std::nullopt);
    // The direct read does not depend on the fetch result and still returns what the remote side
    // holds, whereas both awaited reads give nothing after a failure.
    EXPECT_EQ(URemoteConfig::GetValue(URemoteConfig::KeySampleRate)->StringValue(), R"({"ad_load_latency":0.5})");
}

}  // namespace
