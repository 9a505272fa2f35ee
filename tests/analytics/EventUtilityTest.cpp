/*
 * Checks the rules for event names, parameter keys and values and user properties, which are
 * enforced in debug packages only. A table pairs each call with the exact message it must throw.
 * The kind of package follows the app identifier, and Reload is needed after changing it. The last
 * test goes through a started module to show that a refused event throws to its sender and is not
 * sent.
 */
#include <functional>
#include <stdexcept>

#include "analytics/AnalysisModule.h"
#include "analytics/EventUtility.h"
#include "engine/core/AppInfo.h"
#include "analytics/AnalyticsFixture.h"

using namespace Corvelle::Analysis;

namespace {

const std::string M = EventUtility::Marker;

// Repeats the whole unit, so characters of several bytes stay intact. A count of zero gives an
// empty text.
std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

// The message the check throws; empty when it passes.
std::string Failure(const std::function<void()>& check) {
    // Only invalid_argument is turned into text. Any other exception leaves this function and
    // fails the test, so it cannot pass for a refused name.
    try {
        check();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

// The message is compared in full, so a change in the wording or in the quoted name shows up as a
// failure.
struct Case {
    const char* name;
    std::function<void()> check;
    std::string message;  // empty: passes
};

class EventUtilityTest : public qmtest::AnalyticsTest {};

TEST_F(EventUtilityTest, DebugPackagesCheckNamesKeysAndValues) {
    // One a and 39 times 字 make 40 units, the longest name allowed, although UTF-8 needs 118 bytes
    // for them. One more 字 makes 41 and is refused.
    const std::string cjk40 = "a" + Repeat("字", 39);  // letters in UTF-16: one unit each
    // 3 + 47 makes 50 characters, so this name breaks the length rule and the ga_ prefix rule
    // together. The table expects the length message, which fixes the order of the checks.
    const std::string ga50 = "ga_" + Repeat("x", 47);
    const std::string value100 = Repeat("v", 100);
    const std::string key25 = Repeat("k", 25);
    // Each limit is tried on both sides: names at 40 and 41, values at 100 and 101, property keys
    // at 24 and 25. The lambdas refer to the texts above, which is fine because they run before
    // this function ends.
    const Case cases[] = {
        {"reserved", [] { EventUtility::CheckEvent("session_start", {}); },
         M + "session_start 为统计事件 eventName 保留字，不可作为事件名使用"},
        {"prefix", [] { EventUtility::CheckEvent("firebase_x", {}); },
         M + "firebase_ 为统计事件 eventName 保留前缀，不可以其开头：firebase_x"},
        {"digit first", [] { EventUtility::CheckEvent("9abc", {}); },
         M + "统计事件 eventName 必须以字母开头，只能是字母数字下划线组合：9abc"},
        {"blank", [] { EventUtility::CheckEvent("  ", {}); }, M + "统计事件 eventName 不可为空"},
        {"40 units", [&] { EventUtility::CheckEvent(cjk40, {}); }, ""},
        {"41 units", [&] { EventUtility::CheckEvent(cjk40 + "字", {}); },
         M + "统计事件 eventName 长度必须为[1, 40]范围内：" + cjk40 + "字"},
        {"symbol", [] { EventUtility::CheckEvent("a-b", {}); },
         M + "统计事件 eventName 必须以字母开头，只能是字母数字下划线组合：a-b"},
        {"first rule wins", [&] { EventUtility::CheckEvent(ga50, {}); },
         M + "统计事件 eventName 长度必须为[1, 40]范围内：" + ga50},
        {"key error passes", [] { EventUtility::CheckEvent("level_end", {{"error", 1}}); }, ""},
        {"key prefix", [] { EventUtility::CheckEvent("level_end", {{"ga_x", 1}}); },
         M + "ga_ 为统计事件 EventParameter.Key 保留前缀，不可以其开头：ga_x"},
        {"value 100", [&] { EventUtility::CheckEvent("e", {{"k", value100}}); }, ""},
        {"value 101", [&] { EventUtility::CheckEvent("e", {{"k", value100 + "v"}}); },
         M + "统计事件 [e] 的参数 [k] 的参数值长度超过 100 了：" + value100 + "v"},
        {"property reserved", [] { EventUtility::CheckUserProperty("user_id", "1"); },
         M + "user_id 为用户属性 UserProperty.Key 保留字，不可作为属性名使用"},
        {"property 25", [&] { EventUtility::CheckUserProperty(key25, "1"); },
         M + "用户属性 UserProperty.Key 长度必须为[1, 24]范围内：" + key25},
        {"property 24", [&] { EventUtility::CheckUserProperty(key25.substr(1), std::nullopt); }, ""},
        {"property value 101", [&] { EventUtility::CheckUserProperty("p", value100 + "v"); },
         M + "用户属性 [p] 的值长度超过 100 了：" + value100 + "v"},
    };
    // In a release package the checks pass everything, and the failures in the table would then
    // say nothing about the rules.
    ASSERT_TRUE(EventUtility::IsDebugPackage());
    for (const auto& c : cases) EXPECT_EQ(Failure(c.check), c.message) << c.name;
}

TEST_F(EventUtilityTest, ReleasePackagesCheckNothing) {
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
    // The new identifier takes effect for the checks through this call.
    EventUtility::Reload();
    for (const char* name : {"session_start", "firebase_x", "9abc", ""}) {
        // Name, key and value break the rules at the same time, so an empty message shows that
        // none of them was checked.
        EXPECT_EQ(Failure([&] { EventUtility::CheckEvent(name, {{"ga_k", Repeat("v", 101)}}); }), "") << name;
    }
    EXPECT_EQ(Failure([] { EventUtility::CheckUserProperty("user_id", Repeat("v", 101)); }), "");
}

TEST_F(EventUtilityTest, AnInvalidEventThrowsInTheCallerAndSendsNothing) {
    auto module = StartModule();
    int raised = 0;
    // The profile raises events of its own at each start; leaving them out lets raised stay at 0
    // when the bad event is stopped.
    module->OnSendEvent().Add([&](const EventInfo& e) { raised += !Incidental(e.EventName); });
    // The throw comes out of SendEvent itself, not out of a later frame. The frames that follow
    // would deliver the event if it had been queued in spite of the throw.
    EXPECT_THROW(module->SendEvent("session_start", false, {}), std::invalid_argument);
    Frames(3);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(FirebaseEvents().empty());
}

}  // namespace
