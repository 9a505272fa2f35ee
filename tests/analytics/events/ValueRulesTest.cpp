/*
 * Exercises the rule engine of Collector without a reporter around it: thresholds, rates, platform
 * filters, time windows, activation, group counts and the binding of rules to saved totals. Make
 * parses rules from JSON, saves them and binds them to the record, after which a test feeds values
 * and events by hand. Rules and totals live in two separate data files, so replacing the rules
 * leaves the totals alone. A case that needs a fresh player has to remove the files first.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/RemoteArrayReader.h"
#include "analytics/events/UserValueRecord.h"
#include "analytics/events/EventsFixture.h"

namespace {

using namespace Corvelle::Analysis;

class ValueRulesTest : public qmtest::EventExtensionTest {
protected:
    // The order counts: rules saved earlier are deleted before the new ones are added, and Bind
    // comes last because it links the rules to their revenue states. The record file is not
    // cleared here, which lets a test continue from a saved total.
    std::unique_ptr<Collector> Make(const std::string& rules) {
        auto collector = std::make_unique<Collector>("UserValueRecord", "UserValueConditions");
        collector->DeleteConditions();
        auto parsed = RemoteArrayReader::Read<UserValueCondition>(rules);
        collector->AddConditions(&parsed);
        collector->CommitConditions();
        collector->Bind();
        return collector;
    }
};

// One step: "v 1.5 50026" collects, "a name" activates, "e name" counts a
// sent event, "h 24" moves the clock, "t" is the minute check.
struct Case {
    const char* name;
    const char* rules;
    // In the group case, lvl stands at 1 at the first "t", so the shot is kept. The second lvl
    // meets the 2, the next "t" sends it, and the last "t" finds nothing left. Meeting the count
    // alone sends nothing.
    std::vector<std::string> steps;
    std::vector<std::string> sent;
};

TEST_F(ValueRulesTest, EdgeCases) {
    const Case cases[] = {
        {"no target_platforms admits every network",
         R"([{"event_name":"v1","value_threshold":1}])", {"v 1 50026", "v 1 7"}, {"v1 currency=USD value=1", "v1 currency=USD value=1"}},
        {"an empty list admits only purchase revenue",
         R"([{"event_name":"v1","value_threshold":1,"target_platforms":[]}])", {"v 1 50026", "v 1 -1"}, {"v1 currency=USD value=1"}},
        {"a listed network is admitted, another is not",
         R"([{"event_name":"v1","value_threshold":1,"target_platforms":[50026]}])", {"v 1 50037", "v 1 50026"},
         {"v1 currency=USD value=1"}},
        {"threshold -1 never sends", R"([{"event_name":"v1"}])", {"v 5 1"}, {}},
        {"threshold 0 fires on 0", R"([{"event_name":"v1","value_threshold":0}])", {"v 0 1"}, {"v1 currency=USD value=0"}},
        {"value_rate 0.5 fires once on two values of 1",
         R"([{"event_name":"v1","value_threshold":1,"value_rate":0.5}])", {"v 1 1", "v 1 1"}, {"v1 currency=USD value=1"}},
        {"an activation event releases kept shots, each with its own total",
         R"([{"event_name":"v1","value_threshold":1,"activate_event_name":"go"}])", {"v 1 1", "v 2 1", "a other", "a go"},
         {"v1 currency=USD value=1", "v1 currency=USD value=2"}},
        {"a white-space activation name is activated by any activation event",
         R"([{"event_name":"v1","value_threshold":1,"activate_event_name":" "},
             {"event_name":"v2","value_threshold":9,"activate_event_name":"go"}])", {"v 1 1", "a go"},
         {"v1 currency=USD value=1"}},
        {"low group counts keep shots until the first check after they are met",
         R"([{"event_name":"v1","value_threshold":1,"event_group":[{"event_name":"lvl","send_threshold":2}]}])",
         {"v 1 1", "e lvl", "t", "e lvl", "t", "t"}, {"v1 lvl=2 currency=USD value=1"}},
        {"values count only between value_begin 24 and value_end 48",
         R"([{"event_name":"v1","value_threshold":1,"value_begin":24,"value_end":48}])", {"v 1 1", "h 24", "v 1 1", "h 49", "v 1 1"},
         {"v1 currency=USD value=1"}},
        {"a rule whose group names its own event is dropped",
         R"([{"event_name":"v1","value_threshold":0,"event_group":[{"event_name":"v1","send_threshold":0}]}])", {"v 1 1"}, {}},
    };
    // With a rate of 0.5, two values of 1 add 0.5 each: the first stays below the threshold of 1,
    // the second reaches it and sends value=1. Kept shots work per shot, so 1 and then 2 are
    // released as two events and not as one of 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share these file names, so a total left by one would count towards the next.
        // The clock is reset too, since one case moves it to hour 49.
        std::filesystem::remove(data_.Path() / "UserValueRecord");
        std::filesystem::remove(data_.Path() / "UserValueConditions");
        At(0);
        sent_.clear();
        auto collector = Make(c.rules);
        for (const auto& step : c.steps) {
            // A step such as "t" has no second word, so text stays empty and is not parsed as a
            // number. Kinds without a branch of their own also end in the minute check.
            std::istringstream in(step);
            std::string kind, text;
            in >> kind >> text;
            if (kind == "v") {
                int platform = 0;
                in >> platform;
                collector->Collect(std::stod(text), platform);
            } else if (kind == "a") {
                collector->CheckActive(text);
            } else if (kind == "e") {
                collector->RecordEvent(text);
            } else if (kind == "h") {
                At(std::stod(text));
            } else {
                collector->CheckReportTime();
            }
        }
        // Compares the whole list in order, so an event too many fails a case just as a missing
        // one does.
        EXPECT_EQ(Sent("v"), c.sent);
    }
}

TEST_F(ValueRulesTest, TheRevenueGoesToAttributionInDollars) {
    auto collector = Make(R"([{"event_name":"v1","adjust_key":"tk","value_threshold":1}])");
    collector->Collect(1.5, 1);
    ASSERT_EQ(attribution_->revenues.size(), 1u);
    EXPECT_EQ(attribution_->revenues[0].eventName, "v1");
    // The token is taken from the rule's adjust_key, while the event name stays that of the rule.
    EXPECT_EQ(attribution_->revenues[0].eventToken, "tk");
    EXPECT_EQ(attribution_->revenues[0].revenue, 1.5);
    EXPECT_EQ(attribution_->revenues[0].currency, "USD");
}

TEST_F(ValueRulesTest, TheTwoHundredFiftySeventhKeptValueIsDropped) {
    auto collector = Make(R"([{"event_name":"v1","value_threshold":0,"activate_event_name":"go"}])");
    // A threshold of 0 turns each value into a shot of its own, and go never comes, so they pile
    // up. 0 to 255 fill the 256 places and the last value, 256, is refused; older ones are not
    // pushed out.
    for (int i = 0; i < 257; ++i) collector->Collect(i, 1);
    const auto& info = collector->RecordStorage.Data().RevenueInfos.at(0);
    ASSERT_EQ(info.RevenueStorage.size(), 256u);
    EXPECT_EQ(info.RevenueStorage.back(), 255);
}

TEST_F(ValueRulesTest, RulesOfOneIdentityBindToTheStateTheRecordHolds) {
    {
        auto collector = Make(R"([{"event_key":"k","event_name":"v1","value_threshold":5}])");
        // 2 stays below the threshold of 5, so it remains as an open total. It has to be committed
        // before the collector goes, because the next one reads it from the file.
        collector->Collect(2, 1);
        collector->CommitRecord();
    }
    // Both rules find the stored state; it ends with the later rule.
    auto collector = Make(R"([{"event_key":"k","event_name":"a","value_threshold":5},
                              {"event_key":"k","event_name":"b","value_threshold":3}])");
    const auto& infos = collector->RecordStorage.Data().RevenueInfos;
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].TotalRevenue, 2);
    // The rules share the key k but not the event name, so the key is what ties them to the saved
    // state.
    EXPECT_EQ(infos[0].UserValueCondition->event_name, "b");
    // The saved 2 plus 1 makes 3, which meets the threshold of the later rule and would not have
    // met the 5 of the first.
    collector->Collect(1, 1);
    EXPECT_EQ(Sent("b"), std::vector<std::string>{"b currency=USD value=3"});

    // Without a stored state each rule gets its own.
    std::filesystem::remove(data_.Path() / "UserValueRecord");
    auto fresh = Make(R"([{"event_key":"j","event_name":"a","value_threshold":5},
                          {"event_key":"j","event_name":"b","value_threshold":3}])");
    // Sharing comes from finding a saved state, not from the equal key: with the record file
    // removed, two rules with key j get two states.
    EXPECT_EQ(fresh->RecordStorage.Data().RevenueInfos.size(), 2u);
}

TEST_F(ValueRulesTest, TheRulesFileKeepsAMissingPlatformListAsNull) {
    // The returned collector is dropped at once; what matters is the rules file it has committed.
    Make(R"([{"event_name":"v1","value_threshold":1},{"event_name":"v2","value_threshold":1,"target_platforms":[]}])");
    auto stored = ReadData("UserValueConditions")["DataList"];
    EXPECT_TRUE(stored[0]["target_platforms"].is_null());
    EXPECT_EQ(stored[1]["target_platforms"], nlohmann::json::array());
    // Read back, as after a failed fetch: the first still admits every network.
    Collector again("UserValueRecord", "UserValueConditions");
    const auto& rules = again.ConditionsStorage.Data().DataList;
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_TRUE(rules[0].IsInTargetPlatforms(50026));
    EXPECT_FALSE(rules[1].IsInTargetPlatforms(50026));
}

}  // namespace
