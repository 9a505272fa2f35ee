/*
 * Runs the core event extension on the shared fixture: a test starts it, ends the remote fetch
 * with a rule list or a failure, sends ordinary events and reads back what was raised, tracked and
 * stored. Counts and rules live in two files that outlast a restart, so a scenario can drop the
 * extension and start another on the same data. At sets the clock, while the minute check is
 * called directly or driven by frames. EdgeCases walks a table of steps; the other tests look at
 * loops, firing rates, the ticker, date text and settings.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/CoreEventExtension.h"
#include "analytics/events/EventStartTime.h"
#include "analytics/events/MinuteTicker.h"
#include "analytics/events/EventsFixture.h"

namespace {

using namespace Corvelle::Analysis;
using Corvelle::RemoteConfig::FetchResult;

// No time window, rate or single_event is set, so the defaults apply: two "a" fill the group and
// one core event goes out.
const char* kRule = R"([{"event_name":"core1","adjust_key":"tk","event_group":[{"event_name":"a","send_threshold":2}]}])";

class CoreEventTest : public qmtest::EventExtensionTest {
protected:
    void TearDown() override {
        // The extension goes first, while the module and packages it was started on are still in
        // place.
        extension_.reset();
        EventExtensionTest::TearDown();
    }
    // A new start of the extension; its fetch waits for Serve or Fail.
    void Start() {
        // Released before the new one is made; assigning directly would build the second while the
        // first still lived and used the same files.
        extension_.reset();
        remote_->Refetch();
        extension_ = std::make_shared<CoreEventExtension>();
        extension_->InitAPI();
    }
    void Serve(const std::string& value) {
        remote_->values["core_event_config"] = value;
        remote_->End(FetchResult::Success);
        Frames(2);
    }
    void Fail() {
        remote_->End(FetchResult::Failure);
        Frames(2);
    }
    std::shared_ptr<CoreEventExtension> extension_;
};

TEST_F(CoreEventTest, AFullGroupSendsTracksAndStoresTheCoreEvent) {
    Start();
    Serve(kRule);
    EXPECT_EQ(extension_->CurrentStatus(), Plinthar::GameServices::Status::Initialized);
    Send("a");
    EXPECT_TRUE(Sent("core").empty());
    Send("a");
    EXPECT_EQ(Sent("core"), std::vector<std::string>{"core1 a=2"});

    // The counts come first, then the three parameters every event gets.
    auto params = FirebaseEvents();
    ASSERT_FALSE(params.empty());
    const auto& core = params.back();
    EXPECT_EQ(core.name, "core1");
    // Read from the backend events, because EventText leaves out the three added parameters: one
    // count plus three makes 4.
    ASSERT_EQ(core.parameters.size(), 4u);
    EXPECT_EQ(core.parameters[0].key, "a");
    EXPECT_EQ(std::get<std::int64_t>(core.parameters[0].value), 2);
    EXPECT_EQ(core.parameters[1].key, "lib_net_status");

    EXPECT_EQ(attribution_->events, (std::vector<std::pair<std::string, std::string>>{{"tk", "core1"}}));

    auto record = ReadData("CoreEventRecord");
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["StartDateTimeString"], "12/31/2026 12:00:00");
    ASSERT_EQ(record["CoreEventInfos"].size(), 1u);
    const auto& info = record["CoreEventInfos"][0];
    EXPECT_EQ(info["eventKey"], "core1");
    EXPECT_EQ(info["IsAced"], true);
    // Firing empties the counts, so the group starts again from zero.
    EXPECT_EQ(info["CoreDict"], nlohmann::json::parse(R"({"keys":[],"values":[]})"));
    auto rules = ReadData("CoreEventConditions");
    EXPECT_EQ(rules["DataList"][0]["adjust_key"], "tk");
    EXPECT_EQ(rules["DataList"][0]["event_group"][0]["send_threshold"], 2);
}

TEST_F(CoreEventTest, RulesThatReachTheirOwnCoreEventAreDroppedAtParse) {
    qmtest::LogCapture log;
    Start();
    // x needs y, y needs w and w needs x, so these three form a ring, and self names itself. z and
    // chain lean on x, but nothing leads back to them, so they stay. Four rules go, yet three loop
    // lines are expected, the first for x.
    Serve(R"([
        {"event_name":"self","event_group":[{"event_name":"self","send_threshold":1}]},
        {"event_name":"x","event_group":[{"event_name":"y","send_threshold":1}]},
        {"event_name":"y","event_group":[{"event_name":"w","send_threshold":1}]},
        {"event_name":"w","event_group":[{"event_name":"b","send_threshold":1},{"event_name":"x","send_threshold":1}]},
        {"event_name":"z","event_group":[{"event_name":"x","send_threshold":1}]},
        {"event_name":"chain","event_group":[{"event_name":"z","send_threshold":1}]}])");
    auto rules = ReadData("CoreEventConditions")["DataList"];
    std::vector<std::string> kept;
    for (const auto& rule : rules) kept.push_back(rule["event_name"]);
    EXPECT_EQ(kept, (std::vector<std::string>{"z", "chain"}));
    auto loops = qmtest::LinesWith(log, "CoreEventCondition's event group forms a loop");
    ASSERT_EQ(loops.size(), 3u);
    EXPECT_NE(loops[0].find("[CoreEventExtension] [x] CoreEventCondition's event group forms a loop"), std::string::npos)
        << loops[0];
    // What is left nests without end no more: x -> z -> chain.
    Send("x");
    // With its rule gone, x is an ordinary event; the z it fires is itself counted and fires
    // chain.
    EXPECT_EQ(Sent("z"), std::vector<std::string>{"z x=1"});
    EXPECT_EQ(Sent("chain"), std::vector<std::string>{"chain z=1"});
}

// One step of a scenario.
struct Step {
    enum Kind { Serve, Fail, Send, At, Tick, Restart } kind;
    // The served value for Serve, event names split at blanks for Send.
    std::string text = {};
    // A repeat count for Send, hours since kStart for At.
    double number = 1;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;  // the core events sent, in order
    int errors = 0;                     // Error lines of the extension
};

std::vector<std::string> Times(int n, const std::string& text) { return std::vector<std::string>(n, text); }

TEST_F(CoreEventTest, EdgeCases) {
    const std::string single =
        R"([{"event_name":"core1","single_event":true,"event_group":[{"event_name":"a","send_threshold":1}]}])";
    const std::string open =
        R"([{"event_name":"core1","event_end":-1,"event_group":[{"event_name":"a","send_threshold":1}]}])";
    const std::string ended =
        R"([{"event_name":"core1","event_end":2,"event_group":[{"event_name":"a","send_threshold":1}]}])";
    // The limit is exclusive for counting: a member at exactly 5 hours comes too late, whereas a
    // group already parked still goes out at that hour.
    const std::string limit5 =
        R"([{"event_name":"core1","time_limit":5,"event_group":[{"event_name":"a","send_threshold":1}]}])";
    // The group fills at hour 0, before time_limit_begin, and is parked; the check at hour 0
    // leaves it and the one at hour 5 sends it.
    const std::string parkThenLimit =
        R"([{"event_name":"core1","time_limit_begin":1,"time_limit":5,
             "event_group":[{"event_name":"a","send_threshold":1}]}])";
    // "b b a" fills the group once per round, 55 rounds in total, and five groups are lost to the
    // cap of 50. Sent parameters follow the rule's order, a before b, not the order of arrival.
    // The second check inside the window adds nothing.
    const std::string later = R"([{"event_name":"core1","time_limit_begin":1,
             "event_group":[{"event_name":"a","send_threshold":1},{"event_name":"b","send_threshold":2}]}])";
    const std::string rate0 =
        R"([{"event_name":"core1","multi_shots_rate":0,"event_group":[{"event_name":"a","send_threshold":1}]}])";
    // When b and then a are sent before the fetch ends, core2 must come before core1 although the
    // rules are listed the other way.
    const std::string two = R"([{"event_name":"core1","event_group":[{"event_name":"a","send_threshold":1}]},
                                {"event_name":"core2","event_group":[{"event_name":"b","send_threshold":1}]}])";
    const std::string keyed =
        R"([{"event_key":"k","event_name":"core1","event_group":[{"event_name":"a","send_threshold":2}]}])";
    // The same event_key ties this rule to the stored count: one "a" from before plus one after
    // makes 2, with the one sent under the empty list left out. The event still goes out as core1,
    // not core9.
    const std::string rekeyed =
        R"([{"event_key":"k","event_name":"core9","event_group":[{"event_name":"a","send_threshold":2}]}])";
    const Scenario scenarios[] = {
        {"single_event fires once, also after a restart",
         {{Step::Serve, single}, {Step::Send, "a"}, {Step::Send, "a"}, {Step::Restart}, {Step::Serve, single},
          {Step::Send, "a"}},
         {"core1 a=1"}},
        {"event_end -1 never stops counting", {{Step::Serve, open}, {Step::At, "", 10000}, {Step::Send, "a"}},
         {"core1 a=1"}},
        {"past event_end nothing counts", {{Step::Serve, ended}, {Step::At, "", 2.5}, {Step::Send, "a"}}, {}},
        {"time_limit 5: a member at 5 h is not counted",
         {{Step::Serve, limit5}, {Step::At, "", 5}, {Step::Send, "a"}},
         {}},
        {"time_limit 5: a minute check at exactly 5 h sends what was parked",
         {{Step::Serve, parkThenLimit}, {Step::Send, "a"}, {Step::Tick}, {Step::At, "", 5}, {Step::Tick}},
         {"core1 a=1"}},
        {"a closed report window parks at most 50 groups, sent at the first check inside it",
         {{Step::Serve, later},
          {Step::Send, "b b a", 55},
          {Step::At, "", 0.5},
          {Step::Tick},
          {Step::At, "", 1},
          {Step::Tick},
          {Step::Tick}},
         Times(50, "core1 a=1 b=2")},
        {"rate 0 fires without sending", {{Step::Serve, rate0}, {Step::Send, "a", 3}}, {}},
        {"a removed rule keeps its counts and resumes under its identity",
         {{Step::Serve, keyed}, {Step::Send, "a"}, {Step::Restart}, {Step::Serve, "[]"}, {Step::Send, "a"},
          {Step::Restart}, {Step::Serve, rekeyed}, {Step::Send, "a"}},
         {"core1 a=2"}},
        {"events sent before the fetch are counted in order",
         {{Step::Send, "b"}, {Step::Send, "a"}, {Step::Serve, two}},
         {"core2 b=1", "core1 a=1"}},
        {"a failed fetch keeps the stored rules",
         {{Step::Serve, two}, {Step::Restart}, {Step::Fail}, {Step::Send, "b"}},
         {"core2 b=1"}},
        {"a value that is no rule list keeps the stored rules",
         {{Step::Serve, two}, {Step::Restart}, {Step::Serve, R"({"event_name":"core3"})"}, {Step::Send, "b"}},
         {"core2 b=1"},
         1},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // Each from a fresh install.
        std::filesystem::remove(std::filesystem::path(data_.Path()) / "CoreEventRecord");
        std::filesystem::remove(std::filesystem::path(data_.Path()) / "CoreEventConditions");
        // Back to hour 0 before Start, so that the new record's start time, from which the limits
        // run, is kStart.
        At(0);
        sent_.clear();
        qmtest::LogCapture log;
        Start();
        for (const auto& step : scenario.steps) {
            switch (step.kind) {
                case Step::Serve: Serve(step.text); break;
                case Step::Fail: Fail(); break;
                case Step::Send:
                    for (int i = 0; i < static_cast<int>(step.number); ++i) {
                        std::istringstream names(step.text);
                        for (std::string name; names >> name;) EventExtensionTest::Send(name);
                    }
                    break;
                // Hours are absolute, so 0.5 followed by 1 means one hour after the start, not one
                // and a half.
                case Step::At: At(step.number); break;
                case Step::Tick: MinuteTicker::Instance()->CheckTime(); break;
                case Step::Restart: Start(); break;
            }
        }
        // Core events are named "core…", and members are single letters.
        std::vector<std::string> core;
        for (const auto& s : sent_) {
            if (s.rfind("core", 0) == 0) core.push_back(s);
        }
        EXPECT_EQ(core, scenario.expected);
        int errors = 0;
        for (const auto& line : log.Lines()) {
            // Counted by exclusion: a line of this extension that is neither Log nor Warning adds
            // one.
            errors += line.text.find("[CoreEventExtension]") != std::string::npos &&
                      line.type != engine::LogType::Log && line.type != engine::LogType::Warning;
        }
        EXPECT_EQ(errors, scenario.errors);
    }
}

TEST_F(CoreEventTest, RateZeroStillEmptiesTheCountsAndMarksTheRuleFired) {
    Start();
    Serve(R"([{"event_name":"core1","multi_shots_rate":0,"event_group":[{"event_name":"a","send_threshold":1}]}])");
    Send("a");
    EXPECT_TRUE(Sent("core").empty());
    // Sending nothing is still a firing: the group is used up and IsAced is set.
    const auto& info = extension_->CoreEventRecordStorage()->Data().CoreEventInfos.at(0);
    EXPECT_TRUE(info.IsAced);
    EXPECT_TRUE(info.CoreDict.Dictionary().empty());
}

TEST_F(CoreEventTest, AFractionalRateDrawsFromTheEngineGenerator) {
    Start();
    Serve(R"([{"event_name":"core1","multi_shots_rate":2.5,"event_group":[{"event_name":"a","send_threshold":1}]}])");
    // The same draws the firings will make.
    engine::Random::InitState(11);
    std::size_t expected = 0;
    // Rate 2.5 means two sure sends and a third when the draw is below 0.5. The loop takes one
    // draw per firing in the same order; an added draw in the firing path would break the match.
    for (int i = 0; i < 20; ++i) expected += 2 + (0.5f > engine::Random::Value() ? 1 : 0);
    engine::Random::InitState(11);
    Send("a", 20);
    EXPECT_EQ(Sent("core").size(), expected);
    // Twenty firings give 40 to 60 sends; the strict bounds show that both outcomes of the draw
    // occurred.
    EXPECT_GT(expected, 40u);
    EXPECT_LT(expected, 60u);
}

TEST_F(CoreEventTest, TheTickerChecksEveryMinuteOfGameTime) {
    auto* ticker = MinuteTicker::Instance();
    EXPECT_EQ(ticker->Name(), "UserValueEventUtil");
    int ticks = 0;
    auto handle = ticker->AddEveryMinuteEvent([&](MinuteTicker* sender) {
        EXPECT_EQ(sender, ticker);
        ++ticks;
    });
    // The checks sit one second off the minute: 59 s, then 61 s, then 121 s in total.
    Frames(118, 0.5);  // 59 s
    EXPECT_EQ(ticks, 0);
    Frames(4, 0.5);
    EXPECT_EQ(ticks, 1);
    Frames(120, 0.5);
    EXPECT_EQ(ticks, 2);
    // The handler holds `ticks` by reference, so it has to be off the ticker before that local
    // goes.
    ticker->RemoveEveryMinuteEvent(handle);
    Frames(120, 0.5);
    EXPECT_EQ(ticks, 2);
}

TEST_F(CoreEventTest, TheStartTimeKeepsItsValueWhenTheStoredTextDoesNotParse) {
    // Besides empty text and another layout, the parser must refuse month 13, 30 February and
    // numbers without their leading zero.
    for (const char* bad : {"", "2026-12-31 12:00:00", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "1/2/2026 3:04:05"}) {
        EXPECT_FALSE(EventStartTime::Parse(bad).has_value()) << bad;
    }
    auto parsed = EventStartTime::Parse("02/28/2025 23:59:58");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(EventStartTime::ToText(*parsed), "02/28/2025 23:59:58");

    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before Start reads it.
    std::ofstream(std::filesystem::path(data_.Path()) / "CoreEventRecord")
        << R"({"StartDateTimeString":"yesterday","CoreEventInfos":[]})";
    At(3);
    Start();
    Fail();
    // With unreadable text the record takes the clock's time at the start, 12:00 plus 3 hours.
    EXPECT_EQ(EventStartTime::ToText(extension_->CoreEventRecordStorage()->Data().StartDateTime), "12/31/2026 15:00:00");
}

TEST_F(CoreEventTest, TheSettingsTextListsTheKeyAndPaths) {
    CoreEventSetting setting;
    setting.SetAutoInit(false);
    setting.SetEnable(false);
    setting.SetDebug(true);
    // The setters have no effect: these three values stay the same whatever was passed.
    EXPECT_TRUE(setting.AutoInit());
    EXPECT_TRUE(setting.Enable());
    EXPECT_FALSE(setting.Debug());
    EXPECT_EQ(setting.ToString(),
              "AutoInit: True\n Enable: True\nLogLevel: All\n Debug: False\n RemoteConfigKey: core_event_config\n "
              "CoreEventRecordStoragePath: CoreEventRecord\n CoreEventConditionsStoragePath: CoreEventConditions");
}

}  // namespace
