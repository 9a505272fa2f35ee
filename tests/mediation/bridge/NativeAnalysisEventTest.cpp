/*
 * Sends native command strings through CommandBridge::ExecuteCmdFromNative and checks which
 * analytics events reach a recording fake. A test writes its events as JSON, Command
 * percent-encodes them into the events argument, and Names and Params read back what the fake
 * stored in sending order. Well-formed events must arrive with typed parameters; a malformed one
 * must end the command with a failure event that describes the exception. In test mode the same
 * fault is thrown to the caller instead. The application identifier decides between the two, so it
 * is set before Mediation::Instance() is called.
 */
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "mediation/MediationFixture.h"
#include "mediation/bridge/analytics/NativeAnalysisEvent.h"
#include "mediation/bridge/protocol/CommandBridge.h"
#include "mediation/engine/core/Mediation.h"

using Tarnwick::Extension::Analytics::NativeAnalysisEvent;
using Tarnwick::Plugins2::Protocol::CommandBridge;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* kFailure = "lib_temp_zt_native_event_exception";

// Keeps letters and digits and writes any other byte as a percent sign with two uppercase hex
// digits, so that quotes, braces or ampersands in the JSON cannot be taken for the command's own
// syntax. The text {"n" becomes %7B%22n%22.
std::string PercentEncoded(const std::string& text) {
    std::string out;
    // The byte is unsigned because std::isalnum has undefined behaviour for negative values other
    // than EOF, and a plain char from a UTF-8 sequence may be negative.
    for (const unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating null; one byte needs no
            // more than two hex digits.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string Command(const std::string& eventsJson) {
    return "zt://cmd/send_analysis_events?events=" + PercentEncoded(eventsJson);
}

class NativeAnalysisEventTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        // Production: a fault becomes an event.
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
        (void)Tarnwick::Core::Mediation::Instance();
        // The fixture keeps the registered fake so that tests can read its sent list and clear it
        // between commands.
        analysis_ = Register<qmtest::AnalysisFake>();
    }

    Strings Names() const {
        Strings names;
        for (const auto& sent : analysis_->sent) names.push_back(sent.name);
        return names;
    }
    // Renders a parameter as key, type and value, such as a(Int64): 5, so one comparison covers
    // all three. An index past the events sent throws std::out_of_range.
    Strings Params(std::size_t index) const {
        Strings texts;
        for (const auto& parameter : analysis_->sent.at(index).parameters) texts.push_back(parameter.ToString());
        return texts;
    }

    std::shared_ptr<qmtest::AnalysisFake> analysis_;
};

TEST_F(NativeAnalysisEventTest, EventsGoOutUnderThePlugInsNameWithTheirTypedParametersInOrder) {
    // The number t picks the type: 1 gives Int64, 2 Double and 0 String. The unquoted 7 with type
    // 0 becomes the text 7, while a missing v and an explicit null both give a null string. A
    // missing p and an empty p both mean an event without parameters.
    const auto answer = CommandBridge::ExecuteCmdFromNative(
        Command(R"([{"n":"x","p":[{"k":"a","v":"5","t":1},{"k":"b","v":"0.5","t":2},{"k":"c","v":7,"t":0},)"
                R"({"k":"d","t":0},{"k":"e","v":null,"t":0}]},{"n":"y"},{"n":"z","p":[]}])"));
    EXPECT_FALSE(answer);
    ASSERT_EQ(Names(), (Strings{"x", "y", "z"}));
    EXPECT_EQ(Params(0), (Strings{"a(Int64): 5", "b(Double): 0.5", "c(String): 7", "d(String): null", "e(String): null"}))
        << "nothing added";
    EXPECT_TRUE(Params(1).empty());
    EXPECT_TRUE(Params(2).empty());
}

TEST_F(NativeAnalysisEventTest, ParametersAreTypedAsTheyAreMadeAndDescribeThemselves) {
    // The first three go through the constructor that takes optional text and a type number; the
    // others get their type from the C++ argument. The grouping comma is accepted in a double, so
    // 1,000.25 becomes 1000.25.
    const NativeAnalysisEvent event("x", std::vector<NativeAnalysisEvent::Param>{
                                             {"a", std::optional<std::string>("-12"), 1},
                                             {"b", std::optional<std::string>("1,000.25"), 2},
                                             {"c", std::optional<std::string>(), 0},
                                             {"d", std::string("t")},
                                             {"e", std::int64_t{3}},
                                             {"f", 0.25}});
    Strings parameters;
    for (const auto& param : *event.Params) parameters.push_back(param.ToEventParameter().ToString());
    EXPECT_EQ(parameters, (Strings{"a(Int64): -12", "b(Double): 1000.25", "c(String): null", "d(String): t",
                                   "e(Int64): 3", "f(Double): 0.25"}));
    // A null value prints as nothing after "Value: ", and the parameters are joined by a comma
    // without a space.
    EXPECT_EQ(event.ToString(), "EventName: x, Params: Key: a, Value: -12,Key: b, Value: 1000.25,Key: c, Value: ,"
                                "Key: d, Value: t,Key: e, Value: 3,Key: f, Value: 0.25");
    // Rows the constructor must refuse: text that is not a number of the given type, a null for a
    // numeric type, and type numbers outside 0 to 2. The message is compared for the last group
    // alone.
    const struct {
        std::optional<std::string> value;
        int type;
        std::string error;  // empty: any message
    } bad[] = {{"abc", 1, ""}, {"1.5", 1, ""}, {"x", 2, ""}, {std::nullopt, 1, ""}, {"1", 3, "_type : 3"},
               {"1", -1, "_type : -1"}};
    for (const auto& c : bad) {
        try {
            // The temporary is built just for the exception it throws; reaching the next line is
            // the failure.
            NativeAnalysisEvent::Param("k", c.value, c.type);
            ADD_FAILURE() << c.value.value_or("null") << " " << c.type;
        } catch (const std::exception& e) {
            if (!c.error.empty()) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
    }
}

TEST_F(NativeAnalysisEventTest, AnEventThatDoesNotReadEndsTheCommandWithTheFailureEventAfterTheOnesSent) {
    // sentBefore lists the events expected ahead of the failure event. Events go out one by one as
    // they are read, which the last row shows: ok is sent, the empty name stops the command, and
    // the third event is not reached.
    const struct {
        std::string events;
        Strings sentBefore;
    } cases[] = {
        {"[{", {}},
        {R"({"n":"x"})", {}},
        {R"([{"n":""}])", {}},
        {R"([{"p":[]}])", {}},
        {R"([{"n":5}])", {}},
        {R"([7])", {}},
        {R"([{"n":"x","p":{}}])", {}},
        {R"([{"n":"x","p":[{"v":"1","t":0}]}])", {}},
        {R"([{"n":"x","p":[{"k":1,"v":"1","t":0}]}])", {}},
        {R"([{"n":"x","p":[{"k":"a","v":"1"}]}])", {}},
        {R"([{"n":"x","p":[{"k":"a","v":"1","t":"1"}]}])", {}},
        {R"([{"n":"x","p":[{"k":"a","v":"1","t":3}]}])", {}},
        {R"([{"n":"x","p":[{"k":"a","v":"abc","t":1}]}])", {}},
        {R"([{"n":"x","p":[{"k":"a","v":"abc","t":2}]}])", {}},
        {R"([{"n":"x","p":[{"k":"a","t":1}]}])", {}},
        {R"([{"n":"ok"},{"n":""},{"n":"never"}])", {"ok"}},
    };
    engine::Debug::SetEcho(false);
    for (const auto& c : cases) {
        // All rows share one fake, so names left from the row before would spoil the comparison.
        analysis_->sent.clear();
        EXPECT_NO_THROW(CommandBridge::ExecuteCmdFromNative(Command(c.events))) << c.events;
        auto expected = c.sentBefore;
        expected.push_back(kFailure);
        EXPECT_EQ(Names(), expected) << c.events;
        // The code below calls back() on this list, which is undefined when the list is empty, so
        // the test stops here if nothing was sent.
        ASSERT_FALSE(analysis_->sent.empty());
        Strings keys;
        for (const auto& parameter : analysis_->sent.back().parameters) keys.push_back(parameter.Key());
        // The eight keys come in this fixed order for each kind of fault, including those with no
        // inner exception to describe.
        EXPECT_EQ(keys, (Strings{"raw_command_start", "raw_command_end", "outer_exception_name",
                                 "outer_exception_message", "outer_exception_stack", "inner_exception_name",
                                 "inner_exception_message", "inner_exception_stack"}))
            << c.events;
        for (const auto& parameter : analysis_->sent.back().parameters) {
            EXPECT_LE(parameter.ValueText().size(), 100u) << parameter.Key();
        }
    }
    engine::Debug::SetEcho(true);
}

TEST_F(NativeAnalysisEventTest, TheFailureEventCutsTheCommandFromCharacterTwentyAndKeepsItsLastHundred) {
    // Characters 0 to 19 are cut from the start field, which leaves the ten characters is_events?
    // of this command.
    const std::string shortCommand = "zt://cmd/send_analysis_events?";  // 30 characters, no events
    ASSERT_EQ(shortCommand.size(), 30u);
    CommandBridge::ExecuteCmdFromNative(shortCommand);
    const std::string longCommand = Command(R"([{"n":"x","p":[{"k":"a","v":"not a number at all","t":1}]}])");
    ASSERT_GT(longCommand.size(), 100u);
    CommandBridge::ExecuteCmdFromNative(longCommand);

    ASSERT_EQ(Names(), (Strings{kFailure, kFailure}));
    // The end field holds the whole command because 30 characters are fewer than 100. Without a
    // nested exception the inner fields are still sent, as empty strings.
    EXPECT_EQ(Params(0), (Strings{"raw_command_start(String): " + shortCommand.substr(20),
                                  "raw_command_end(String): " + shortCommand,
                                  "outer_exception_name(String): std::invalid_argument",
                                  "outer_exception_message(String): no events in the command",
                                  "outer_exception_stack(String): ", "inner_exception_name(String): ",
                                  "inner_exception_message(String): ", "inner_exception_stack(String): "}));
    // The start field runs from index 20 up to index 99, so it holds 80 characters, while the end
    // field takes a full 100. For commands of fewer than 180 characters the two overlap.
    EXPECT_EQ(Params(1).at(0), "raw_command_start(String): " + longCommand.substr(20, 80));
    EXPECT_EQ(Params(1).at(1), "raw_command_end(String): " + longCommand.substr(longCommand.size() - 100));
}

TEST_F(NativeAnalysisEventTest, InTestModeAFaultyEventIsAnErrorAndNoEvent) {
    // SetUp has already called Instance() under the production identifier, so the restart has to
    // come before the new identifier and the next Instance() call.
    Restart();
    engine::AppInfo::SetIdentifier("");  // a debug package
    (void)Tarnwick::Core::Mediation::Instance();
    ASSERT_TRUE(Tarnwick::Core::Mediation::Instance().TestMode());
    // Drops whatever was recorded before the command, so that the names compared below are its
    // own.
    analysis_->sent.clear();
    try {
        CommandBridge::ExecuteCmdFromNative(Command(R"([{"n":"ok"},{"n":"x","p":3}])"));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "native 事件解析错误，需要立刻反馈给开发");
    }
    // The first event left before the second was found faulty, and the exception does not take it
    // back. No failure event follows it, unlike in production.
    EXPECT_EQ(Names(), (Strings{"ok"})) << "what was sent stays sent";
    EXPECT_TRUE(LogHas("native 事件解析错误，需要立刻反馈给开发"));
}

}  // namespace
