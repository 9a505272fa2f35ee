/*
 * Drives the remote config module against an SDK whose answers the tests script, then compares
 * fetch results, values, log lines and recorded SDK calls. A test prepares the shared settings,
 * the config file and the fetch script, creates and initialises the module, and steps frames until
 * the first fetch settles. The SDK, the setting store and the game context are static state, so
 * preparation has to come before the module starts. Tests that loop over cases drop the module and
 * reset the SDK after each one, or a script or recorded call would carry over.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/remoteconfig/DebugService.h"
#include "analytics/remoteconfig/FirebaseService.h"
#include "analytics/remoteconfig/RemoteConfigModule.h"
#include "core/corvelle/FirebaseUtil.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "platform/sdk/FirebaseSdk.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "support/runtime/RuntimeFixture.h"

using namespace Corvelle::RemoteConfig;
using platform::sdk::FetchFailureReason;
using platform::sdk::FetchScript;
using platform::sdk::LastFetchStatus;
using platform::sdk::RemoteConfigCall;
using platform::sdk::RemoteConfigError;
using platform::sdk::RemoteConfigSdk;
using Setting::ValueType;

namespace {

// Fills the typed slots side by side, and the type decides which one is read: Default("count",
// Long, "", 42) reads back as "42" although its string is empty.
Setting::ConfigValue Default(std::string key, ValueType type, std::string s, std::int64_t l = 0, double d = 0,
                             bool b = false) {
    Setting::ConfigValue v;
    v.Key = std::move(key);
    v.ValueType = type;
    v.LocalValueString = std::move(s);
    v.LocalValueLong = l;
    v.LocalValueDouble = d;
    v.LocalValueBool = b;
    return v;
}

class RemoteConfigTest : public qmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Clears scripts and recorded calls left by an earlier test before a module can act on
        // them.
        RemoteConfigSdk::Reset();
        settings_ = std::make_shared<RemoteConfigSetting>();
        // The tests assert on ordinary progress lines as well as errors, so the log must not be
        // filtered.
        settings_->SetLogLevel(Plinthar::GameServices::LogLevel::All);
        Plinthar::GameServices::SettingStore::RegisterSettings(settings_);
    }
    void TearDown() override {
        // Modules gone, their background fetches run out (the longest waits
        // for its thirty-second time-out), so no coroutine is left hanging.
        Plinthar::GameServices::GameContext::Reset();
        // 70 frames of 0.5 s make 35 s of game time, five more than the time-out. The SDK is reset
        // only afterwards, so fetches run out under the script they began with.
        Frames(70, 0.5);
        RemoteConfigSdk::Reset();
        RuntimeTest::TearDown();
    }

    // Registers the module without initialising it, which lets a test see how it behaves before
    // InitAPI.
    std::shared_ptr<RemoteConfigModule> Make() {
        auto module = std::make_shared<RemoteConfigModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module);
        return module;
    }
    // Returns with initialisation begun but the first fetch possibly still open. Settings, file
    // and scripts must be in place before this call; use AwaitFetch to see the outcome.
    std::shared_ptr<RemoteConfigModule> Start() {
        auto module = Make();
        module->InitAPI();
        return module;
    }
    // Opening the file truncates it, so the new JSON replaces the old. The temporary stream closes
    // at the end of the statement, so the text is on disk before the next call.
    static void WriteRemote(const std::string& json) { std::ofstream(RemoteConfigSdk::ConfigPath()) << json; }

    // Steps frames until the first fetch has ended; fails past `maxFrames`.
    FetchResult AwaitFetch(RemoteConfigModule& module, int maxFrames = 30, double dt = 1.0 / 60.0) {
        // Time moves only through Step, so the loop is bounded by frames and not by the clock. A
        // task that never completes also returns Failure, but the EXPECT has then failed the test,
        // so a hang cannot pass for an expected Failure.
        auto task = module.GetFetchResultAsync();
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Step(dt);
        EXPECT_TRUE(task.IsCompleted()) << "no fetch result within " << maxFrames << " frames";
        return task.IsCompleted() ? task.Result() : FetchResult::Failure;
    }

    // Counts since the last SDK reset; the comparison adds 1 for a match and 0 otherwise.
    static int CallCount(RemoteConfigCall::Kind kind) {
        int n = 0;
        for (const auto& c : RemoteConfigSdk::Calls()) n += c.kind == kind;
        return n;
    }

    // The same object the setting store holds, so a test changes the module's settings by editing
    // it before Start.
    std::shared_ptr<RemoteConfigSetting> settings_;
};

TEST_F(RemoteConfigTest, ReadsBeforeInitLogAndGiveNothing) {
    qmtest::LogCapture log;
    auto module = Make();
    // Nowhere to keep it yet.
    int changed = 0;
    // Handle 0 means the handler was not kept; a kept one gets a non-zero handle.
    EXPECT_EQ(module->AddConfigChangedEvent([&] { ++changed; }), 0u);

    auto value = module->GetValue("any");
    EXPECT_EQ(value.StringValue(), "");
    EXPECT_EQ(value.Source(), ValueSource::None);
    auto fetch = module->GetFetchResultAsync();
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(fetch.Result(), FetchResult::Failure);
    // One line from GetValue and one from GetFetchResultAsync. The total of two errors below also
    // shows that the refused subscription logs no error.
    EXPECT_EQ(qmtest::LinesWith(log, "RemoteConfigModule 尚未初始化成功").size(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);

    WriteRemote(R"({"k": "v"})");
    module->InitAPI();
    EXPECT_EQ(AwaitFetch(*module), FetchResult::Success);
    // A successful update after the first fetch would call a kept handler, so the zero below
    // proves the early one was not adopted by InitAPI.
    RemoteConfigSdk::RaiseConfigUpdate(RemoteConfigError::None);
    Frames(5);
    EXPECT_EQ(changed, 0);
}

TEST_F(RemoteConfigTest, ForcedLocalValuesComeFromTheConfigList) {
    settings_->SetDebug(true);
    settings_->ForceUseLocalValue = true;
    // The key "text" appears twice on purpose: the later entry replaces the earlier one.
    settings_->ConfigList = {Default("text", ValueType::String, "hello"),
                             Default("count", ValueType::Long, "", 42),
                             Default("ratio", ValueType::Double, "", 0, 0.5),
                             Default("flag", ValueType::Bool, "", 0, 0, true),
                             Default("text", ValueType::String, "later wins")};
    auto module = Start();
    auto fetch = module->GetFetchResultAsync();
    // No frame has been stepped since Start, so with forced local values the result must be there
    // at once.
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(fetch.Result(), FetchResult::Success);

    struct Case {
        const char* key;
        const char* text;
        ValueSource source;
    };
    for (const auto& c : {Case{"text", "later wins", ValueSource::Local}, Case{"count", "42", ValueSource::Local},
                          Case{"ratio", "0.5", ValueSource::Local}, Case{"flag", "True", ValueSource::Local},
                          Case{"absent", "", ValueSource::None}}) {
        auto value = module->GetValue(c.key);  // asked of Firebase, answered by Debug
        EXPECT_EQ(value.StringValue(), c.text) << c.key;
        EXPECT_EQ(value.Source(), c.source) << c.key;
    }
    EXPECT_DOUBLE_EQ(module->GetValue("ratio").DoubleValue(), 0.5);
    // "later wins" is not a number, so the conversion throws instead of giving 0.
    EXPECT_THROW(module->GetValue("text").DoubleValue(), std::invalid_argument);
}

TEST_F(RemoteConfigTest, AnUnregisteredSourceRaises) {
    struct Case {
        bool force;
        RemoteSource asked;
    };
    // Both cases end at the Debug source, which is not enabled here: the first because forcing
    // local values redirects a Firebase request, the second by asking for it directly. Hence the
    // one message for both.
    for (auto c : {Case{true, RemoteSource::Firebase}, Case{false, RemoteSource::Debug}}) {
        settings_->ForceUseLocalValue = c.force;
        auto module = Start();
        try {
            (void)module->GetValue("k", c.asked);
            // Reached only if GetValue returned, which would otherwise let the test pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "[RemoteSource]Debug 没有启用");
        }
        EXPECT_THROW((void)module->GetFetchResultAsync(c.asked), std::runtime_error);
        Frames(5);
        // Drops this round's module before the next Start registers another.
        Plinthar::GameServices::GameContext::Reset();
        RemoteConfigSdk::Reset();
    }
}

TEST_F(RemoteConfigTest, FirebaseValuesNameTheirSource) {
    qmtest::LogCapture log;
    WriteRemote(R"({"both": "from server", "remote_only": "7.25"})");
    // "both" is also on the server, so its default must lose. "local_only" holds false, which must
    // still be reported as a Local "False" and not as a missing value.
    settings_->ConfigList = {Default("both", ValueType::String, "default"),
                             Default("local_only", ValueType::Bool, "", 0, 0, false)};
    auto module = Start();
    EXPECT_EQ(AwaitFetch(*module), FetchResult::Success);

    struct Case {
        const char* key;
        const char* text;
        ValueSource source;
    };
    for (const auto& c : {Case{"both", "from server", ValueSource::Remote}, Case{"remote_only", "7.25", ValueSource::Remote},
                          Case{"local_only", "False", ValueSource::Local}, Case{"neither", "", ValueSource::None}}) {
        auto value = module->GetValue(c.key);
        EXPECT_EQ(value.StringValue(), c.text) << c.key;
        EXPECT_EQ(value.Source(), c.source) << c.key;
    }
    EXPECT_DOUBLE_EQ(module->GetValue("remote_only").DoubleValue(), 7.25);

    std::vector<std::string> settings, fetches;
    for (const auto& c : RemoteConfigSdk::Calls()) {
        if (c.kind == RemoteConfigCall::Kind::SetConfigSettings) settings.push_back(c.detail);
        if (c.kind == RemoteConfigCall::Kind::Fetch) fetches.push_back(c.detail);
    }
    // Thirty seconds and six hours, in milliseconds.
    EXPECT_EQ(settings, std::vector<std::string>{"30000,21600000"});
    // Comparing whole vectors checks the count too: one settings call and one fetch, with the
    // cache expiration passed to the fetch.
    EXPECT_EQ(fetches, std::vector<std::string>{"21600000"});
    EXPECT_EQ(qmtest::LinesWith(log, "Register Firebase").size(), 1u);
    EXPECT_EQ(qmtest::LinesWith(log, "Fetch completed successfully!").size(), 1u);
    EXPECT_EQ(qmtest::LinesWith(log, "Remote data loaded and ready (last fetch time ").size(), 1u);
    EXPECT_EQ(qmtest::LinesWith(log, "[Firebase]both:from server").size(), 1u);
}

TEST_F(RemoteConfigTest, FetchOutcomesBecomeFetchResults) {
    struct Case {
        const char* name;
        // Without a script the SDK answers from the config file: success when it exists, failure
        // when it does not, as the "offline" case shows.
        std::optional<FetchScript> script;
        bool writeFile;
        bool infoMissing;
        bool infoFault;
        FetchResult result;
        const char* line;
    };
    // The end of the throttling is logged month first, so 2 January 2026 becomes 01/02/2026.
    FetchScript throttled{LastFetchStatus::Failure, FetchFailureReason::Throttled,
                          engine::DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc)};
    FetchScript failed{LastFetchStatus::Failure, FetchFailureReason::Error};
    FetchScript pending{LastFetchStatus::Pending};
    const Case cases[] = {
        {"success", std::nullopt, true, false, false, FetchResult::Success, "Remote data loaded and ready"},
        {"throttled", throttled, true, false, false, FetchResult::Failure, "Fetch throttled until 01/02/2026 03:04:05"},
        {"error", failed, true, false, false, FetchResult::Failure, "Fetch failed for unknown reason"},
        {"offline", std::nullopt, false, false, false, FetchResult::Failure, "Fetch failed for unknown reason"},
        {"pending", pending, true, false, false, FetchResult::Failure, "Latest Fetch call still pending."},
        {"no info", std::nullopt, true, true, false, FetchResult::Failure, "Fetch completed successfully!"},
        {"info fault", std::nullopt, true, false, true, FetchResult::Failure, "Get [ConfigInfo] 异常:ConfigInfo unavailable. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::LogCapture log;
        // Removed first so that "offline" does not find the file of an earlier case; removing an
        // absent file is no error.
        std::filesystem::remove(RemoteConfigSdk::ConfigPath());
        if (c.writeFile) WriteRemote(R"({"k": "v"})");
        // These must be set before Start, which sets the fetch going.
        RemoteConfigSdk::SetFetchScript(c.script);
        RemoteConfigSdk::SetInfoMissing(c.infoMissing);
        RemoteConfigSdk::SetInfoFault(c.infoFault);
        auto module = Start();
        EXPECT_EQ(AwaitFetch(*module), c.result);
        EXPECT_EQ(qmtest::LinesWith(log, c.line).size(), 1u);
        // Fetched data is activated only when the whole chain succeeds. In "no info" the fetch
        // itself completes, yet the result is Failure and nothing is activated.
        EXPECT_EQ(CallCount(RemoteConfigCall::Kind::Activate), c.result == FetchResult::Success ? 1 : 0);
        Plinthar::GameServices::GameContext::Reset();
        RemoteConfigSdk::Reset();
    }
}

TEST_F(RemoteConfigTest, UpdatesAfterTheFirstFetchActivateAndAnnounce) {
    qmtest::LogCapture log;
    WriteRemote(R"({"k": "first"})");
    FetchScript slow;
    // Ten frames keep the first fetch open while the test subscribes and raises an update; after
    // the four frames below it is still running.
    slow.DelayFrames = 10;
    RemoteConfigSdk::SetFetchScript(slow);
    auto module = Start();
    int changed = 0;
    auto handle = module->AddConfigChangedEvent([&] { ++changed; });
    EXPECT_NE(handle, 0u);
    Frames(4);
    ASSERT_FALSE(module->GetFetchResultAsync().IsCompleted());
    EXPECT_EQ(RemoteConfigSdk::ListenerCount(), 1u);
    RemoteConfigSdk::RaiseConfigUpdate(RemoteConfigError::None);  // before the first fetch ended
    EXPECT_EQ(AwaitFetch(*module), FetchResult::Success);
    // Gives an update wrongly held back time to show. The single Activate belongs to the first
    // fetch, so the early update was dropped and not queued.
    Frames(3);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(CallCount(RemoteConfigCall::Kind::Activate), 1);

    WriteRemote(R"({"k": "second"})");
    // An update that carries an error is only logged. The file already says "second", but the
    // value stays "first" because nothing was activated.
    RemoteConfigSdk::RaiseConfigUpdate(RemoteConfigError::ConfigUpdateStreamError);
    Frames(3);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(qmtest::LinesWith(log, "Error occurred while listening: ConfigUpdateStreamError").size(), 1u);
    EXPECT_EQ(module->GetValue("k").StringValue(), "first");

    // The same update without an error activates the new data and then calls the handler once.
    RemoteConfigSdk::RaiseConfigUpdate(RemoteConfigError::None);
    Frames(3);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(module->GetValue("k").StringValue(), "second");

    // The count stays at 1 although another good update follows, so the handle given at
    // subscription is enough to unsubscribe.
    module->RemoveConfigChangedEvent(handle);
    RemoteConfigSdk::RaiseConfigUpdate(RemoteConfigError::None);
    Frames(3);
    EXPECT_EQ(changed, 1);
}

// Each of these once left every awaiter of the fetch waiting for ever.
TEST_F(RemoteConfigTest, BrokenStartsEndInFailureWithinBoundedFrames) {
    struct Case {
        const char* name;
        int dependencyStatus;
        bool defaultsFault;
        bool neverEnds;
    };
    // One fault per case, each at a different stage: the dependency check, setting the defaults,
    // and the fetch itself.
    for (auto c : {Case{"firebase unavailable", 2, false, false}, Case{"set defaults faults", 0, true, false},
                   Case{"fetch never answers", 0, false, true}}) {
        SCOPED_TRACE(c.name);
        qmtest::LogCapture log;
        WriteRemote(R"({"k": "v"})");
        platform::sdk::FirebaseSdk::SetDependencyStatus(c.dependencyStatus);
        RemoteConfigSdk::SetDefaultsFault(c.defaultsFault);
        if (c.neverEnds) {
            FetchScript never;
            // Only the module's own time-out can end this fetch. The limit of 80 frames at 0.5 s
            // is 40 s, which leaves 20 frames to spare.
            never.NeverEnds = true;
            RemoteConfigSdk::SetFetchScript(never);
        }
        settings_->ConfigList = {Default("k", ValueType::String, "local")};
        auto module = Start();
        // Half a second a frame: the thirty-second time-out is 60 frames away.
        EXPECT_EQ(AwaitFetch(*module, 80, 0.5), FetchResult::Failure);
        if (c.defaultsFault) {
            EXPECT_EQ(module->Firebase()->CurrentStatus(), Plinthar::GameServices::Status::InitializeFailed);
            EXPECT_EQ(qmtest::LinesWith(log, "SetDefaultsAsync failed.").size(), 1u);
        }
        if (c.neverEnds) {
            EXPECT_EQ(qmtest::LinesWith(log, "Fetch encountered an error.").size(), 1u);
        }
        // This loop also changes the dependency status, so the Firebase SDK and FirebaseUtil are
        // reset as well; otherwise the first case's failure could reach the next ones.
        Plinthar::GameServices::GameContext::Reset();
        platform::sdk::FirebaseSdk::Reset();
        Corvelle::Core::FirebaseUtil::Reset();
        RemoteConfigSdk::Reset();
    }
}

TEST_F(RemoteConfigTest, SettingsDescribeThemselves) {
    settings_->ConfigList = {Default("a", ValueType::Double, "", 0, 0.25), Default("b", ValueType::Long, "", -3)};
    // Six hours are 6 x 3,600,000 = 21,600,000 ms, the figure the SDK receives in the fetch test.
    EXPECT_EQ(settings_->CacheExpirationTimeSpan().TotalMilliseconds(), 21600000.0);
    EXPECT_EQ(settings_->DefaultTimeoutTimeSpan().TotalMilliseconds(), 30000.0);
    auto text = settings_->ToString();
    // Spaces and line breaks are part of the match. Each list entry prints the slot of its own
    // type, so "a" gives 0.25 and "b" gives -3.
    EXPECT_NE(text.find("\nFirebaseEnable: True\n CacheExpiration: 6\n CacheExpirationTimeSpan: 06:00:00\n ConfigList: \n"
                        "a = 0.25\nb = -3"),
              std::string::npos)
        << text;
    // The cast makes a type outside the enumeration; reading such a value must throw rather than
    // fall back to some slot.
    auto bad = Default("x", static_cast<ValueType>(9), "");
    EXPECT_THROW((void)bad.Value(), std::out_of_range);
}

}  // namespace
