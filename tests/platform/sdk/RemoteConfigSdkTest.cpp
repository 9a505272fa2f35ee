/*
 * Drives the static RemoteConfigSdk through fetches that stall, succeed or meet a bad server file,
 * and checks the returned task, the fetch info and the values served. The file at ConfigPath plays
 * the server's answer. Tasks move on only as the test runs frames, so each check comes after a
 * Step or Frames call, and the fixture resets the SDK around each test because its state is
 * static.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "support/PlayerFixture.h"

using namespace platform::sdk;

namespace {

class RemoteConfigSdkTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::SetPersistentDataPath(data_.Str());
        RemoteConfigSdk::Reset();
    }
    void TearDown() override {
        // Gives a fetch that is still pending time to end before the SDK is reset under it.
        Frames(20, 1.0);
        RemoteConfigSdk::Reset();
        engine::AppInfo::Reset();
        PlayerTest::TearDown();
    }
    qmtest::TempDir data_;
};

// A fetch that gets no answer ends at the time-out it was given, not before.
TEST_F(RemoteConfigSdkTest, AnUnansweredFetchEndsAtItsTimeOut) {
    // The time-out is in milliseconds and each step is half a second, so 2000 should end after
    // about 4 steps and 5000 after about 10. The cap of 20 steps lies above both, and the
    // tolerance of 1.0 allows two steps either way.
    for (std::uint64_t timeout : {2000u, 5000u}) {
        RemoteConfigSdk::SetConfigSettingsAsync({timeout, 0}).Forget();
        Step();
        FetchScript never;
        never.NeverEnds = true;
        RemoteConfigSdk::SetFetchScript(never);
        auto fetch = RemoteConfigSdk::FetchAsync(engine::TimeSpan::Zero());
        int frames = 0;
        while (!fetch.IsCompleted() && frames < 20) {
            Step(0.5);
            ++frames;
        }
        EXPECT_TRUE(fetch.IsFaulted());
        (void)fetch.Exception();
        EXPECT_NEAR(frames * 0.5, timeout / 1000.0, 1.0) << timeout;
        auto info = RemoteConfigSdk::Info();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->LastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info->LastFetchFailureReason, FetchFailureReason::Error);
    }
}

TEST_F(RemoteConfigSdkTest, FetchedValuesServeOnlyOnceActivated) {
    std::ofstream(RemoteConfigSdk::ConfigPath()) << R"({"k": "remote", "n": 3})";
    RemoteConfigSdk::SetDefaultsAsync({{"k", std::string("default")}, {"d", true}}).Forget();
    auto fetch = RemoteConfigSdk::FetchAsync(engine::TimeSpan::FromHours(1));
    Frames(2);
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    // The fetch has succeeded, yet the default still serves: fetched values wait until
    // ActivateAsync.
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").StringValue(), "default");
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").Source, RemoteValueSource::DefaultValue);
    auto activated = RemoteConfigSdk::ActivateAsync();
    Frames(2);
    EXPECT_TRUE(activated.Result());
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").StringValue(), "remote");
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").Source, RemoteValueSource::RemoteValue);
    EXPECT_EQ(RemoteConfigSdk::GetValue("n").StringValue(), "3");
    // Typed values read back as text: the default true becomes "True", and the remote number 3
    // becomes "3".
    EXPECT_EQ(RemoteConfigSdk::GetValue("d").StringValue(), "True");
    EXPECT_EQ(RemoteConfigSdk::GetValue("x").Source, RemoteValueSource::StaticValue);
    EXPECT_TRUE(RemoteConfigSdk::GetValue("x").ByteValue.empty());
    // Counts the union of remote and default keys: k, n and d. Asking for the unknown x added
    // nothing.
    EXPECT_EQ(RemoteConfigSdk::AllValues().size(), 3u);
    // The defaults are recorded sorted by key, d before k, although k was given first.
    EXPECT_EQ(RemoteConfigSdk::Calls().front().detail, "d=True;k=default;");
}

// A server file that cannot be read is said once, naming the file, and the
// fetch ends as it does offline; the defaults still serve.
TEST_F(RemoteConfigSdkTest, AnUnreadableServerFileReadsAsNoAnswer) {
    // Balanced brackets 100000 deep, which would exhaust the stack of a parser that recurses per
    // level. The other two contents are valid JSON that is no object, and an object cut short.
    const std::string deep = "{\"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& content : {deep, std::string("[1, 2]"), std::string("{\"k\": ")}) {
        SCOPED_TRACE(content.substr(0, 12));
        std::ofstream(RemoteConfigSdk::ConfigPath(), std::ios::trunc) << content;
        RemoteConfigSdk::SetDefaultsAsync({{"k", std::string("default")}}).Forget();
        // Made anew for each content, so the count of one error is per fetch.
        qmtest::LogCapture log;
        auto fetch = RemoteConfigSdk::FetchAsync(engine::TimeSpan::Zero());
        Frames(2);
        EXPECT_TRUE(fetch.IsFaulted());
        (void)fetch.Exception();
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(RemoteConfigSdk::ConfigPath()));
        EXPECT_EQ(RemoteConfigSdk::Info()->LastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_EQ(RemoteConfigSdk::GetValue("k").StringValue(), "default");
    }
}

}  // namespace
