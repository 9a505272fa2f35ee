/*
 * Sends log lines through the logging path and checks what arrives at the adapters. The registered
 * LoggerSettings hold a builder that supplies the adapters; starting a LoggerModule reads them, so
 * the settings must be registered first. From then on Log and the loggers from LogUtils write to
 * the same adapters, filtered by environment and priority, on the calling thread or on a logger
 * thread. Other tests call the builder, the adapters and the command receiver directly.
 */
#include <pthread.h>

#include <mutex>
#include <thread>

#include "support/runtime/RuntimeFixture.h"
#include "core/io/Log.h"
#include "core/io/LogAdapters.h"
#include "core/io/LoggerModule.h"
#include "core/io/LoggerObjects.h"
#include "core/io/LoggerSettings.h"
#include "core/io/VirtualLogCat.h"
#include "core/logging/LogUtils.h"
#include "core/settings/SettingStore.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/LogCache.h"
#include "engine/core/AppInfo.h"
#include "platform/native/AndroidLog.h"

using namespace Plinthar::IO;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::LogUtils;
using Plinthar::GameServices::SettingStore;

namespace {

// Remembers what it was given, and on which thread.
class RecordingAdapter : public ILogAdapter {
public:
    struct Line {
        int priority;
        std::string tag, message, thread;
    };
    // Accepts each line, so one that is missing from the record was held back before it got here.
    bool IsLoggable(int, const std::string&) override { return true; }
    void Log(int priority, const std::string& tag, const std::string& message, const std::optional<std::string>&,
             std::optional<int>) override {
        // Linux thread names take at most 16 bytes with the final zero, so the buffer is large
        // enough. The name is read here because this code runs on whichever thread does the
        // writing.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        std::lock_guard lock(mutex);
        lines.push_back({priority, tag, message, name});
    }
    bool StacktraceRequired() override { return false; }
    bool ThreadInfoRequired() override { return false; }
    // Returns a copy made under the lock, so a test can go through it while the logger thread is
    // still adding lines.
    std::vector<Line> Snapshot() {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Guards lines, which in async mode one thread fills while another polls.
    std::mutex mutex;
    std::vector<Line> lines;
};

class ScrivletLoggerTest : public qmtest::RuntimeTest {
protected:
    // Shipped-like settings over one recording adapter.
    std::shared_ptr<RecordingAdapter> InstallSettings(LogEnvironment environment, int logLevel = 0, bool async = false) {
        auto adapter = std::make_shared<RecordingAdapter>();
        auto settings = std::make_shared<LoggerSettings>();
        // The lambda shares ownership of the adapter, so the logger writes into the same object
        // that the test gets back and inspects.
        settings->AndroidBuilder = std::make_shared<LogBuilder>([adapter] {
            return std::vector<std::shared_ptr<ILogAdapter>>{adapter};
        });
        settings->Environment = environment;
        settings->LogLevel = logLevel;
        settings->IsAsyncMode = async;
        SettingStore::RegisterSettings(settings);
        return adapter;
    }
    void StartLogger() {
        // The module is gone when this function returns, yet the logger it set up stays in static
        // state and serves the lines that follow.
        LoggerModule module;
        module.InitAPI();
        // ASSERT_EQ returns from this helper only; the calling test goes on after a failed start.
        ASSERT_EQ(module.CurrentStatus(), Plinthar::GameServices::Status::Initialized);
    }
};

TEST_F(ScrivletLoggerTest, EnableRuleFollowsTheIdentifierAndTheEnvironment) {
    struct Case {
        const char* identifier;
        LogEnvironment environment;
        bool enabled;
    };
    // Debug needs a debug identifier and Release a production one; a mismatch turns the logger
    // off. In the last row inner only begins a segment, so the identifier does not count as a
    // debug one.
    const Case cases[] = {
        {"com.quillmarsh.wordsearch.inner", LogEnvironment::Debug, true},
        {"com.quillmarsh.wordsearch", LogEnvironment::Debug, false},
        {"com.quillmarsh.wordsearch", LogEnvironment::Release, true},
        {"com.quillmarsh.wordsearch.inner", LogEnvironment::Release, false},
        {"com.quillmarsh.wordsearch.test", LogEnvironment::Debug, true},
        {"com.DefaultCompany.game", LogEnvironment::Debug, true},
        {"", LogEnvironment::Debug, true},
        {"com.quillmarsh.innerworld", LogEnvironment::Debug, false},
    };
    for (const auto& c : cases) {
        // Both resets come before the next start, so that the lines of this case cannot end up in
        // the adapter of the previous one.
        LogUtils::Reset();
        LoggerObjects::Reset();
        engine::AppInfo::SetIdentifier(c.identifier);
        auto adapter = InstallSettings(c.environment);
        StartLogger();
        EXPECT_EQ(LoggerModule::IsEnvironmentEnabled(), c.enabled) << c.identifier;
        LogUtils::Provide("Pkg", LogLevel::All)->Log(std::string("hello"), LogLevel::Info);
        Log::I("Direct", "world");
        auto lines = adapter->Snapshot();
        // A disabled logger drops the lines of both routes. The size must be settled here because
        // the checks below index the list.
        ASSERT_EQ(lines.size(), c.enabled ? 2u : 0u) << c.identifier;
        if (c.enabled) {
            EXPECT_EQ(lines[0].priority, 4);
            // Loggers from LogUtils put their tag in square brackets; a direct Log call leaves it
            // as given.
            EXPECT_EQ(lines[0].tag, "[Pkg]");
            EXPECT_EQ(lines[0].message, "hello");
            EXPECT_EQ(lines[1].tag, "Direct");
        }
    }
}

TEST_F(ScrivletLoggerTest, BeforeTheLoggerStartsLinesGoToTheInGameConsole) {
    std::vector<std::string> seen;
    auto handle = VirtualLogCat::OnMessageReceivedThreaded().Add(
        [&](int priority, const std::string& tag, const std::string& message, const std::optional<std::string>&) {
            seen.push_back(std::to_string(priority) + " " + tag + " " + message);
        });
    // The placeholder {0} takes the first argument after the format, giving "count 3"; on this
    // route the tag also gets the GameLog- prefix.
    Log::I("Boot", "count {0}", 3);
    Log::V("Boot", "too quiet");  // the fallback writes from priority 2 up
    // The handler refers to the local vector and the event outlives this test, so leaving it
    // attached would let later lines write into a dead object.
    VirtualLogCat::OnMessageReceivedThreaded().Remove(handle);
    EXPECT_EQ(seen, (std::vector<std::string>{"4 GameLog-Boot count 3", "2 GameLog-Boot too quiet"}));
}

TEST_F(ScrivletLoggerTest, EachLevelMapsToOnePriority) {
    auto adapter = InstallSettings(LogEnvironment::Debug);
    StartLogger();
    auto logger = LogUtils::Provide("Pkg", LogLevel::All);
    logger->Log(std::string("f"), LogLevel::Fatal);
    logger->Log(std::string("e"), LogLevel::Error);
    logger->Log(std::string("w"), LogLevel::Warn);
    logger->Log(std::string("i"), LogLevel::Info);
    logger->Log(std::string("d"), LogLevel::Debug);
    // With two level bits set the line is written once, at the higher priority: Error and Fatal
    // together give a single 7.
    logger->Log(std::string("both"), LogLevel::Error | LogLevel::Fatal);
    std::vector<int> priorities;
    for (const auto& l : adapter->Snapshot()) priorities.push_back(l.priority);
    EXPECT_EQ(priorities, (std::vector<int>{7, 6, 5, 4, 3, 7}));
}

TEST_F(ScrivletLoggerTest, PriorityFloorOfTheSettings) {
    auto adapter = InstallSettings(LogEnvironment::Debug, 5);
    StartLogger();
    Log::V("T", "v");
    Log::I("T", "i");
    Log::W("T", "w");
    Log::Wtf("T", "a");
    ASSERT_EQ(adapter->Snapshot().size(), 2u);
    EXPECT_EQ(adapter->Snapshot()[0].message, "w");
}

TEST_F(ScrivletLoggerTest, AsyncModeWritesInOrderOnTheLoggerThread) {
    auto adapter = InstallSettings(LogEnvironment::Debug, 0, true);
    StartLogger();
    for (int i = 0; i < 50; ++i) Log::D("T", "line {0}", i);
    // In async mode a log call can return before its line is written, so the test polls. It sleeps
    // 1 ms at a time, at most 2000 times, and stops once 50 lines are in. If they never come, the
    // size check below fails and the test does not hang.
    for (int tries = 0; tries < 2000 && adapter->Snapshot().size() < 50; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto lines = adapter->Snapshot();
    ASSERT_EQ(lines.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].message, "line " + std::to_string(i));
        // At 13 characters this name is within the 15 that Linux allows, so it is reported in
        // full.
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].thread, "Logger-Thread");
    }
}

TEST_F(ScrivletLoggerTest, EchoAndBuilderRefuseWhatTheyCannotWrite) {
    auto printer = std::make_shared<LoggerPrinter>(std::vector<std::shared_ptr<ILogAdapter>>{std::make_shared<RecordingAdapter>()}, false, 2);
    // A try block rather than EXPECT_THROW, because the message text is checked too; FAIL() covers
    // the case where nothing is thrown.
    try {
        LoggerObjects::Echo(printer, 4, "T", std::nullopt);
        FAIL() << "a null message must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "object checked is null.");
    }
    // The two build calls treat an empty adapter list differently: BuildOnly() returns null, while
    // BuildLogger() throws.
    LogBuilder empty([] { return std::vector<std::shared_ptr<ILogAdapter>>{}; });
    EXPECT_EQ(empty.BuildOnly(), nullptr);
    try {
        empty.BuildLogger();
        FAIL() << "no adapters must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Please configure at least one LogAdapter instance");
    }
}

TEST_F(ScrivletLoggerTest, AdaptersFormatTheirTags) {
    platform::native::AndroidLog::SetEcho(false);
    platform::native::AndroidLog::SetRecording(true);
    platform::native::AndroidLog::Clear();
    LogCatAdapter2 logcat;
    logcat.Log(6, "Net", "down", std::nullopt, std::nullopt);
    logcat.Log(4, "GameLog", "same", std::nullopt, std::nullopt);
    logcat.Log(4, "", "none", std::nullopt, std::nullopt);
    auto lines = platform::native::AndroidLog::Lines();
    // The switches are static, so they are put back before the first ASSERT; a failed check would
    // otherwise return early and leave them changed for later tests.
    platform::native::AndroidLog::SetRecording(false);
    platform::native::AndroidLog::SetEcho(true);
    ASSERT_EQ(lines.size(), 3u);
    // A tag is joined to the GameLog prefix unless it is empty or already equal to it; both of
    // those come out as plain GameLog.
    EXPECT_EQ(lines[0].tag, "GameLog-Net");
    EXPECT_EQ(lines[0].priority, 6);
    EXPECT_EQ(lines[1].tag, "GameLog");
    EXPECT_EQ(lines[2].tag, "GameLog");

    qmtest::LogCapture log;
    PlayerLogAdapter player("GameLog");
    player.Log(5, "[Audio]", "quiet", std::nullopt, std::nullopt);
    player.Log(7, "[Audio]", "dead", std::nullopt, std::nullopt);
    player.Log(9, "[Audio]", "unknown", std::nullopt, std::nullopt);
    // Priority 9 matches no log type and writes nothing, so three calls leave two lines: 5 as a
    // warning and 7 as an error.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Lines()[0].text, "GameLog-[Audio] quiet");
    EXPECT_EQ(log.Lines()[1].type, engine::LogType::Error);
}

TEST_F(ScrivletLoggerTest, LoggerLinesReachTheLogCacheOnlyWhileItIsOn) {
    VirtualConsoleAdapter console;
    console.Log(4, "Tag", "off", std::nullopt, std::nullopt);
    EXPECT_TRUE(Pryglass::Box::LogCache::LOGEntries().empty());
    // The line sent while the cache was off is lost, not held back: only the next one shows up
    // after switching on.
    Pryglass::Box::LogCache::SetIsEnable(true);
    console.Log(4, "Tag", "on", std::nullopt, std::nullopt);
    ASSERT_EQ(Pryglass::Box::LogCache::LOGEntries().size(), 1u);
    EXPECT_EQ(Pryglass::Box::LogCache::LOGEntries()[0].tag, "GameLog-Tag");
    EXPECT_EQ(Pryglass::Box::LogCache::LOGEntries()[0].message, "on");
    std::thread worker([&] { console.Log(4, "Tag", "from the logger thread", std::nullopt, std::nullopt); });
    worker.join();
    // join() has returned, so the worker's call is finished, yet the count is still 1: an entry
    // from another thread waits until Step() runs the main loop and brings it in.
    EXPECT_EQ(Pryglass::Box::LogCache::LOGEntries().size(), 1u);
    Step();
    ASSERT_EQ(Pryglass::Box::LogCache::LOGEntries().size(), 2u);
    EXPECT_EQ(Pryglass::Box::LogCache::LOGEntries()[1].message, "from the logger thread");
}

TEST_F(ScrivletLoggerTest, VirtualLogCommandOpensTheConsole) {
    CommandReceiver receiver;
    // The value 0 is accepted but opens nothing; true means the command was understood, not that a
    // window appeared.
    EXPECT_TRUE(receiver.OnReceiveCmd({"-virtualLog", "0"}));
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Windows().empty());
    EXPECT_TRUE(receiver.OnReceiveCmd({"-virtualLog", "1"}));
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Windows().size(), 1u);
    // Without a value, or with another switch, the command is not taken, and false leaves it open
    // to other receivers.
    EXPECT_FALSE(receiver.OnReceiveCmd({"-virtualLog"}));
    EXPECT_FALSE(receiver.OnReceiveCmd({"-other", "1"}));
}

TEST(LoggerSettingsText, ListsTheFourSwitches) {
    LoggerSettings settings;
    // These are the values of a freshly built object, while the fixture above sets the level to 0
    // by default. The blank at the start of some lines is part of the compared text.
    EXPECT_EQ(settings.ToString(), " Environment: Debug\nLogLevel: 2\n MaxCacheSize: 10000\n IsAsyncMode: False");
}

}  // namespace
