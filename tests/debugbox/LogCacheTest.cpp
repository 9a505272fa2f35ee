/*
 * Checks the log cache from pushing through trimming, querying and stack trace text, up to the
 * console panel that switches it on. Lines come in by two ways: logger calls with a priority
 * number, and engine output heard while the cache is started, which is marked by debugLog. Queries
 * copy matching entries into the caller's list and report a pattern problem as a returned text.
 * The cache is static, so the fixture resets it around each test and enables it before lines are
 * pushed.
 */
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/LogCache.h"
#include "debugbox/LogLevelExtension.h"
#include "debugbox/WindowController.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;
using Box::LogCache;
using Box::LogEntry;
using Box::LogLevel;

namespace {

class LogCacheTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        LogCache::Reset();
        DebugBoxToolKit::Reset();
        // Enabling comes after the resets, so that they cannot undo it.
        LogCache::SetIsEnable(true);
    }
    void TearDown() override {
        LogCache::Reset();
        DebugBoxToolKit::Reset();
        PlayerTest::TearDown();
    }
    // Pushes a finished entry with its level set directly, without the mapping from priority
    // numbers. With engineLine it poses as engine output, though no engine call is made.
    static void Push(LogLevel level, const std::string& tag, const std::string& message, bool engineLine = false) {
        LogEntry entry;
        entry.level = level;
        entry.tag = tag;
        entry.message = message;
        entry.debugLog = engineLine;
        LogCache::PushLog(entry);
    }
    static std::vector<std::string> Messages(const std::vector<LogEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.message);
        return out;
    }
};

TEST_F(LogCacheTest, EveryPushTrimsAtTheCacheSizeTenAtATime) {
    // A push into a full cache first drops min(10, size) of the oldest lines, then adds its own.
    // With size 20 the 21st push leaves 10 and adds one, giving 11. With size 100 the count falls
    // to 91 at push 101 and climbs back to 100 every tenth push, so push 10000 ends at 100.
    const struct {
        const char* name;
        int maxCacheSize;
        int loggerLines;
        int engineLines;
        std::size_t kept;
    } cases[] = {
        {"no limit", 0, 30, 0, 30},
        {"full at five: the push drops min(10, 5)", 5, 6, 0, 1},
        {"twenty", 20, 21, 0, 11},
        {"engine lines trim too", 100, 0, 10000, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the lines of the previous case, which would otherwise count towards this one.
        LogCache::Clear();
        LogCache::SetMaxCacheSize(c.maxCacheSize);
        for (int i = 0; i < c.loggerLines; ++i) LogCache::PushLog(6, "T", std::to_string(i), std::nullopt);
        for (int i = 0; i < c.engineLines; ++i) Push(LogLevel::Debug, "", std::to_string(i), true);
        // Size 0 means no limit, so a bound far above the 30 lines stands in for it.
        EXPECT_LE(LogCache::LOGEntries().size(), static_cast<std::size_t>(c.maxCacheSize ? c.maxCacheSize : 1000000));
        EXPECT_EQ(LogCache::LOGEntries().size(), c.kept);
        // Each case uses one of the two loops, so the larger count less one is the number in the
        // last message.
        EXPECT_EQ(LogCache::LOGEntries().back().message, std::to_string(std::max(c.loggerLines, c.engineLines) - 1))
            << "the newest stays";
    }
    // Trimming does not lower the counts.
    EXPECT_EQ(LogCache::LogsCount(LogLevel::Debug), 10000);
}

TEST_F(LogCacheTest, PrioritiesLevelsAndEngineLinesMapAsTheConsoleShowsThem) {
    // Accepted priorities run from 2 to 7, and these are the neighbours on either side.
    for (int priority : {1, 8}) {
        EXPECT_THROW(LogCache::PushLog(priority, "T", "x", std::nullopt), std::out_of_range);
        try {
            LogCache::PushLog(priority, "T", "x", std::nullopt);
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "priority");
        }
    }
    const std::pair<int, LogLevel> priorities[] = {{2, LogLevel::Verbose}, {3, LogLevel::Debug}, {4, LogLevel::Info},
                                                   {5, LogLevel::Warning}, {6, LogLevel::Error}, {7, LogLevel::Assert}};
    for (auto [priority, level] : priorities) EXPECT_EQ(LogCache::LevelOf(priority), level) << priority;

    const struct {
        LogLevel level;
        const char* mark;
        // Red, green, blue, alpha from 0 to 1. The warning's fractions are 235/255 and 4/255,
        // written out in float precision so that the exact comparison holds.
        engine::Color color;
    } looks[] = {
        {LogLevel::Verbose, "【叮嘱】", {0.5f, 0.5f, 0.5f, 1}},
        {LogLevel::Debug, "【调试】", {1, 1, 1, 1}},
        {LogLevel::Info, "【信息】", {0, 1, 0, 1}},
        {LogLevel::Warning, "【警告】", {1, 0.92156863f, 0.015686275f, 1}},
        {LogLevel::Error, "【错误】", {1, 0, 0, 1}},
        {LogLevel::Assert, "【断言】", {1, 0, 1, 1}},
    };
    for (const auto& look : looks) {
        EXPECT_EQ(Box::LogLevelExtension::Mark(look.level), look.mark);
        EXPECT_EQ(Box::LogLevelExtension::Color(look.level), look.color);
    }
    try {
        // The casts here and below make values that match none of the six levels. Both lookups
        // throw for them instead of falling back to some default look.
        Box::LogLevelExtension::Mark(static_cast<LogLevel>(3));
        ADD_FAILURE() << "another level is refused";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "level");
    }
    EXPECT_THROW(Box::LogLevelExtension::Color(static_cast<LogLevel>(64)), std::out_of_range);

    // From here until Stop the cache hears the engine's own log calls. An exception is kept as an
    // Error, and engine lines have an empty tag because no logger named one.
    LogCache::Start();
    engine::Debug::LogException(std::runtime_error("boom"));
    engine::Debug::LogWarning("careful");
    ASSERT_EQ(LogCache::LOGEntries().size(), 2u);
    EXPECT_EQ(LogCache::LOGEntries()[0].level, LogLevel::Error);
    EXPECT_TRUE(LogCache::LOGEntries()[0].debugLog);
    EXPECT_EQ(LogCache::LOGEntries()[0].tag, "");
    EXPECT_EQ(LogCache::LOGEntries()[1].level, LogLevel::Warning);
    LogCache::Stop();
    engine::Debug::Log("unheard");
    EXPECT_EQ(LogCache::LOGEntries().size(), 2u);
}

TEST_F(LogCacheTest, QueriesFilterByLevelSourceAndText) {
    // The four lines differ in level, source, tag and text, so each filter below picks its own
    // subset. Only the third is an engine line, and only the last has the searched text in its
    // tag.
    Push(LogLevel::Info, "tag", "abc");
    Push(LogLevel::Warning, "net", "a.c literal");
    Push(LogLevel::Error, "", "engine abc", true);
    Push(LogLevel::Verbose, "a.c", "by tag");
    const struct {
        const char* name;
        // Levels combine as bits, so a single level cast to int is a mask that lets just that
        // level through.
        int mask;
        bool regex;
        const char* filter;
        // virtualLog admits lines with debugLog unset, debugLog those with it set. With both off
        // nothing passes, whatever the mask and filter say.
        bool virtualLog, debugLog;
        // Expected messages in the order they were pushed. As a regex the dot in a.c stands for
        // any character, so "abc" matches; as a literal it has to be a real dot, in the message or
        // the tag.
        std::vector<std::string> shown;
    } cases[] = {
        {"blank filter: all", Box::kAllLogLevels, false, "  \t", true, true,
         {"abc", "a.c literal", "engine abc", "by tag"}},
        {"regex a.c", Box::kAllLogLevels, true, "a.c", true, true, {"abc", "a.c literal", "engine abc", "by tag"}},
        {"literal a.c: tag or message", Box::kAllLogLevels, false, "a.c", true, true, {"a.c literal", "by tag"}},
        {"case-sensitive", Box::kAllLogLevels, false, "ABC", true, true, {}},
        {"warnings only", static_cast<int>(LogLevel::Warning), false, "", true, true, {"a.c literal"}},
        {"logger lines only", Box::kAllLogLevels, false, "", true, false, {"abc", "a.c literal", "by tag"}},
        {"engine lines only", Box::kAllLogLevels, false, "", false, true, {"engine abc"}},
        {"no source", Box::kAllLogLevels, false, "", false, false, {}},
        {"anchored regex", Box::kAllLogLevels, true, "^engine", true, true, {"engine abc"}},
    };
    for (const auto& c : cases) {
        std::vector<LogEntry> entries{LogEntry{}};  // emptied first
        const auto error = LogCache::GetLogEntries(entries, c.mask, c.regex, c.filter, c.virtualLog, c.debugLog);
        // No returned text means the pattern was usable, even when nothing matched.
        EXPECT_FALSE(error) << c.name;
        EXPECT_EQ(Messages(entries), c.shown) << c.name;
    }
}

// The engine matches with backtracking; a bad or runaway pattern must end in
// an error line, fast, with the cache untouched.
TEST_F(LogCacheTest, ABadOrRunawayPatternGivesItsErrorLineAndAnEmptyList) {
    // A long run of one letter without a b makes (a*)*b try a huge number of ways to split the run
    // before it can fail.
    Push(LogLevel::Info, "tag", std::string(100000, 'a'));
    Push(LogLevel::Info, "tag", "short");
    // One million characters of alternating letters make a repeated group go round once per
    // character, which puts the matcher's backtracking storage under load.
    std::string mega;
    for (int i = 0; i < 500000; ++i) mega += "ab";
    Push(LogLevel::Info, "big", mega);
    const struct {
        const char* pattern;
        const char* line;  // none: it may also just match
    } cases[] = {
        {"(", "正则表达式无效：U_REGEX_MISMATCHED_PAREN"},
        {"(a*)*b", "正则匹配超时"},
        {"(a|b)*c", nullptr},
        {"(a|b)*", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<LogEntry> entries;
        const auto started = std::chrono::steady_clock::now();
        const auto error = LogCache::GetLogEntries(entries, Box::kAllLogLevels, true, c.pattern, true, true);
        const auto took = std::chrono::steady_clock::now() - started;
        // Only the patterns with a fixed outcome are held to the text and the time limit. For the
        // others the engine may finish or give up, and both are accepted.
        if (c.line) {
            ASSERT_TRUE(error);
            EXPECT_EQ(*error, c.line);
            EXPECT_LT(took, std::chrono::milliseconds(200));
        }
        // An error must leave no partial result, so entries found before the failing line may not
        // remain in the list.
        if (error) {
            EXPECT_TRUE(entries.empty());
            EXPECT_TRUE(*error == "正则匹配超时" || error->rfind("正则表达式无效：", 0) == 0) << *error;
        }
        EXPECT_EQ(LogCache::LOGEntries().size(), 3u) << "the cache is left as it was";
    }
}

TEST_F(LogCacheTest, StackTracesDropTheLoggersFramesAndLinkSourcePositions) {
    using Box::StackFrame;
    // Frame values go by position: assembly, type, fallback type, method, parameter types, file,
    // line. The first type wins if given, then the fallback, then "Unknown". Without a file the
    // link is left out, but the space after the parentheses stays.
    const struct {
        const char* name;
        StackFrame frame;
        const char* line;
    } cases[] = {
        {"a file and line",
         {"Game.dll", "Game.Board", "Game.Base", "Swipe", {"Int32", "String"}, "Assets/Board.cs", 42},
         "Game.Board:Swipe (Int32,String) (at <a href=\"Assets/Board.cs\" line=\"42\">Assets/Board.cs:42</a>)\n"},
        {"no file", {"Game.dll", "", "Game.Base", "Tick", {}, "", 0}, "Game.Base:Tick () \n"},
        {"no type", {"Game.dll", "", "", "Run", {"Single"}, "", 0}, "Unknown:Run (Single) \n"},
        {"the logger's own frame", {"Scrivlet.Logger.dll", "Scrivlet.Log", "", "E", {}, "Log.cs", 1}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogCache::FormatStackTrace({c.frame}), c.line) << c.name;

    // The logger's frame formats to an empty string, so just the Tick frame is left in the stored
    // trace.
    LogCache::PushLog(6, "T", "m", Box::StackTrace{cases[3].frame, cases[1].frame});
    ASSERT_EQ(LogCache::LOGEntries().size(), 1u);
    EXPECT_EQ(LogCache::LOGEntries()[0].stacktrace, "Game.Base:Tick () \n");
    // The optional string selects the overload that stores ready-made text as it is, with no
    // frames dropped or reformatted.
    LogCache::PushLog(6, "T", "m", std::optional<std::string>("the logger's own text\n  kept"));
    EXPECT_EQ(LogCache::LOGEntries()[1].stacktrace, "the logger's own text\n  kept");
}

TEST_F(LogCacheTest, OpeningTheConsoleKeepsEngineLinesFromThenOn) {
    // Takes back what SetUp switched on, so that the enabled state checked below is the work of
    // opening the panel.
    LogCache::Reset();
    EXPECT_TRUE(DebugBox::OpenUIPanel<Box::ConsolePanel>());
    ASSERT_EQ(DebugBoxToolKit::Windows().size(), 1u);
    EXPECT_EQ(DebugBoxToolKit::Windows()[0]->Title(), "系统日志");
    EXPECT_TRUE(LogCache::IsEnable());
    // The test makes no call to Start, so this line arrives only if opening the console also began
    // listening to the engine.
    engine::Debug::LogWarning("seen");
    ASSERT_EQ(LogCache::LOGEntries().size(), 1u);
    EXPECT_TRUE(LogCache::LOGEntries()[0].debugLog);
    EXPECT_EQ(LogCache::LOGEntries()[0].level, LogLevel::Warning);
    EXPECT_FALSE(DebugBox::OpenUIPanel<Box::IUIDebugPanel>()) << "an abstract panel cannot open";
}

}  // namespace
