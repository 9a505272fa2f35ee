/*
 * Drives UserStrategyHandler from remote rules to the group a player ends up in. A test fills the
 * remote values, optionally stores an earlier group, and calls Start, which replays early events
 * and then waits for the asynchronous start. After that, sent events, StartCheck or passing time
 * cause further decisions, observed through the archive, the log, the sent events and the change
 * event. The handler and the archive cache are static state, so they have to be reset between
 * cases, and archive files land from worker threads, so file checks must wait.
 */
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/UserStrategyHandler.h"
#include "analytics/events/EventsFixture.h"
#include "archive/Archives.h"
#include "engine/core/Time.h"

namespace {

using namespace Corvelle::Analysis;

class StrategyTest : public qmtest::EventExtensionTest {
protected:
    void SetUp() override {
        EventExtensionTest::SetUp();
        UserStrategyHandler::Reset();
    }
    // The handler was handed raw pointers to the fixture's analysis and remote objects, so it is
    // reset before the base class tears down. The data path then leaves the extra folders before
    // they are deleted.
    void TearDown() override {
        UserStrategyHandler::Reset();
        EventExtensionTest::TearDown();
        engine::AppInfo::SetPersistentDataPath(data_.Str());
        // Writes into the extra folders end before they go.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        folders_.clear();
    }
    // Archive reads and writes run on workers: frames without time let them land.
    template <typename Done>
    void Settle(Done done) {
        // Bounded at 3000 rounds, so work that never finishes ends in a failed check instead of a
        // hanging test. The condition is tested before each step, so finished work costs no frame.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Milliseconds since the Unix epoch: a tick is 100 ns, so 10000 ticks make one millisecond.
    // The start time handed to the handler has to be in this unit.
    std::int64_t Now() const { return (kStart.AddHours(hours_).Ticks() - engine::DateTime::UnixEpoch().Ticks()) / 10000; }
    void Start(std::int64_t firstOpenTime) {
        // Listening begins before the early events are sent, so they are noted although no
        // strategy group has started yet. Swapping these steps would lose them, and the case about
        // static events before the start would fail.
        UserStrategyHandler::StartListeningEvents(analysis_.get());
        for (const auto& e : before_) Send(e);
        auto task = UserStrategyHandler::StartHandleAsync(remote_.get(), firstOpenTime);
        Settle([&] { return task.IsCompleted(); });
        ASSERT_TRUE(task.IsCompleted());
    }
    // Reads the group from the controller's in-memory archive value, so no file write has to land
    // first. An unknown key gives "?", which shows up as a plain mismatch. The cast relies on the
    // controllers being StrategyGroupController objects.
    std::string Group(const std::string& key = UserStrategyHandler::DefaultKey) {
        for (const auto& c : UserStrategyHandler::Controllers()) {
            if (c->RemoteKey() == key) return static_cast<StrategyGroupController&>(*c).Archive->MemoryValue()->group;
        }
        return "?";
    }
    // A new data folder: writes of the last case still landing stay in theirs.
    void FreshInstall() {
        UserStrategyHandler::Reset();
        // Cached archives would otherwise carry the group of the last case into the new folder.
        Plinthar::Archive::ArchiveCache::Reset();
        folders_.push_back(std::make_unique<qmtest::TempDir>());
        engine::AppInfo::SetPersistentDataPath(folders_.back()->Str());
    }
    std::filesystem::path Data() const {
        return folders_.empty() ? data_.Path() : folders_.back()->Path();
    }
    double hours_ = 0;
    std::vector<std::unique_ptr<qmtest::TempDir>> folders_;
    std::vector<std::string> before_;
};

struct Case {
    const char* name;
    const char* rules;
    // Without a value no group is stored before the start, and the player counts as being in group
    // NULL.
    std::optional<UserStrategy> stored;
    std::int64_t openedHoursAgo;
    std::vector<std::string> before;  // sent before the strategies start
    std::vector<std::string> after;   // "" runs a check of every group
    const char* group;
    // Counts checks, not moves. With a static condition on lvl and the events lvl, lvl, the start
    // makes one and the first lvl another; the repeat adds none, which gives 2.
    int decisions;  // of the group, the start's own included
};

TEST_F(StrategyTest, EdgeCases) {
    const Case cases[] = {
        {"NULL admits any current group",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1}])",
         UserStrategy{"g0", 1}, 0, {}, {}, "g1", 1},
        {"an empty current group never admits a player in NULL",
         R"([{"strategy_group":"g1","strategy_priority":1,"strategy_time_limit":-1}])", std::nullopt, 0, {}, {}, "NULL", 1},
        {"time limit 0 is over once the first open has passed",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":0}])",
         std::nullopt, 1, {}, {}, "NULL", 1},
        {"time limit 2 holds within two hours",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":2}])",
         std::nullopt, 1, {}, {}, "g1", 1},
        {"an equal priority moves the player",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":3,"strategy_time_limit":-1}])",
         UserStrategy{"g0", 3}, 0, {}, {}, "g1", 1},
        {"a lower priority does not",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":2,"strategy_time_limit":-1}])",
         UserStrategy{"g0", 3}, 0, {}, {}, "g0", 1},
        {"a cared event sent twice decides once",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_static_condition":["lvl"]},
             {"strategy_group":"g2","strategy_current_group":"g1","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_static_condition":["lvl"]}])",
         std::nullopt, 0, {}, {"lvl", "lvl"}, "g1", 2},
        {"events before the start count as static, not as tags",
         R"([{"strategy_group":"g2","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_dynamic_condition":["dyn"]},
             {"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_static_condition":["lvl"]}])",
         std::nullopt, 0, {"lvl", "dyn"}, {}, "g1", 1},
        {"a move clears the tags: a dynamic condition is met again",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_dynamic_condition":["d"]},
             {"strategy_group":"g2","strategy_current_group":"g1","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_dynamic_condition":["d"]}])",
         std::nullopt, 0, {}, {"d", "", "other"}, "g1", 3},
        {"the tag sent again after the move moves on",
         R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_dynamic_condition":["d"]},
             {"strategy_group":"g2","strategy_current_group":"g1","strategy_priority":1,"strategy_time_limit":-1,
              "strategy_dynamic_condition":["d"]}])",
         std::nullopt, 0, {}, {"d", "d"}, "g2", 3},
    };
    // For the steps "d", "" and "other" after a start, the start finds no tag, "d" moves the
    // player to g1 and clears the tags, and the forced check then finds d unmet for g2. "other"
    // belongs to no condition and triggers nothing, so the group stays g1 after 3 decisions.
    // Sending "d" twice instead reaches g2, also with 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall();
        if (c.stored) {
            // Stored through the same archive name the handler uses, and before Start, so the
            // first decision already sees this group and priority.
            auto archive = Plinthar::Archive::Archives::GetJsonArchive<UserStrategy>("Cv_User_Strategy");
            archive->SetValue(*c.stored);
        }
        remote_->values = {{"user_grouping_strategy", c.rules}};
        before_ = c.before;
        // Capturing begins before Start because the start's own decision is part of the expected
        // count.
        qmtest::LogCapture log;
        // Hours become milliseconds here. An opening one hour ago has passed a limit of 0 but is
        // still within a limit of 2.
        Start(Now() - c.openedHoursAgo * 3'600'000);
        for (const auto& e : c.after) {
            if (e.empty()) {
                UserStrategyHandler::StartCheck();
            } else {
                Send(e);
            }
        }
        EXPECT_EQ(Group(), c.group);
        EXPECT_EQ(qmtest::LinesWith(log, "开始检查[user_grouping_strategy]").size(), static_cast<std::size_t>(c.decisions));
    }
}

TEST_F(StrategyTest, AMoveIsSentAsTheKeysEventAndRaised) {
    remote_->values = {{"user_grouping_strategy",
                        R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":4,
                             "strategy_time_limit":-1,"strategy_static_condition":["game_config_init"]}])"}};
    std::vector<std::string> raised;
    UserStrategyHandler::OnStrategyChangedEvent().Add([&](const StrategyContext& c) {
        raised.push_back(c.GroupControllerId + ":" + c.Strategy + ":" + std::to_string(c.Priority));
    });
    Start(Now());
    // The static condition is not met at the start, so nothing may be sent until game_config_init
    // arrives.
    EXPECT_TRUE(Sent("user_grouping").empty());
    Send("game_config_init");
    EXPECT_EQ(Sent("user_grouping"), std::vector<std::string>{"user_grouping_strategy group_name=g1 strategy_priority=4"});
    EXPECT_EQ(raised, std::vector<std::string>{"user_grouping_strategy:g1:4"});
    // A text, then an integer.
    Frames(3);
    // Without this flag the loop would pass silently if the event never reached Firebase.
    bool seen = false;
    for (const auto& e : FirebaseEvents()) {
        if (e.name != "user_grouping_strategy") continue;
        seen = true;
        ASSERT_GE(e.parameters.size(), 2u);
        EXPECT_EQ(e.parameters[0].key, "group_name");
        EXPECT_TRUE(std::holds_alternative<std::string>(e.parameters[0].value));
        EXPECT_EQ(e.parameters[1].key, "strategy_priority");
        EXPECT_TRUE(std::holds_alternative<std::int64_t>(e.parameters[1].value));
    }
    EXPECT_TRUE(seen);
}

// Seven names are listed. Four are refused: the path, the dotted name, the one with a control
// character and the one of 41 letters. The second k1 is dropped without that message, and the
// default key is added at the end, leaving three controllers.
TEST_F(StrategyTest, EachKeyIsAGroupOfItsOwnAndUnusableKeysAreSkipped) {
    const std::string rule = R"([{"strategy_group":"G","strategy_current_group":"NULL","strategy_priority":1,
                                  "strategy_time_limit":-1}])";
    const std::string letters41(41, 'k');
    remote_->values = {
        {"user_grouping_key", R"(["k1","../x","a.b","x\u0001",")" + letters41 + R"(","k2","k1"])"},
        {"k1", rule},
        {"k2", rule},
        {"a.b", rule},
    };
    qmtest::LogCapture log;
    Start(Now());
    std::vector<std::string> keys;
    for (const auto& c : UserStrategyHandler::Controllers()) keys.push_back(c->RemoteKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"k1", "k2", "user_grouping_strategy"}));
    EXPECT_EQ(qmtest::LinesWith(log, "is no valid event name, strategy group skipped.").size(), 4u);
    // The default key has a controller but no rules here, so just k1 and k2 report a move.
    EXPECT_EQ(Sent("k"), (std::vector<std::string>{"k1 group_name=G strategy_priority=1",
                                                   "k2 group_name=G strategy_priority=1"}));
    const auto folder = Data() / "ObjectFiles";
    Settle([&] {
        return std::filesystem::exists(folder / "k1_user.json") && std::filesystem::exists(folder / "k2_user.json");
    });
    EXPECT_TRUE(std::filesystem::exists(folder / "k1_user.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "k2_user.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a_user.json"));
}

TEST_F(StrategyTest, TheHourlyCheckDecidesWithoutEventsAndHonoursAgeLimits) {
    const char* rules = R"([{"strategy_group":"g1","strategy_current_group":"NULL","strategy_priority":1,"strategy_time_limit":-1},
                            {"strategy_group":"g2","strategy_current_group":"g1","strategy_priority":1,"strategy_time_limit":2}])";
    // The first open is at hour 0 and the rule for g2 holds for 2 hours. At hour 1 the periodic
    // check moves the player from g1 to g2; at hour 3 the limit is over and g1 stays. The start
    // itself makes just the first of the two moves.
    for (double later : {1.0, 3.0}) {
        SCOPED_TRACE(later);
        FreshInstall();
        remote_->values = {{"user_grouping_strategy", rules}};
        hours_ = 0;
        // Puts the clock back, since the round before left it at a later hour.
        At(0);
        Start(Now());
        EXPECT_EQ(Group(), "g1");
        At(later);
        // Time is measured from here because the start has already run frames. 3590 seconds are
        // still short of the hour, and the further 20 reach 3610, past the 3600 at which the check
        // is due.
        const double start = engine::Time::UnscaledTime();
        while (engine::Time::UnscaledTime() - start < 3590) Step(10);
        EXPECT_EQ(Group(), "g1");
        Step(20);
        EXPECT_EQ(Group(), later < 2 ? "g2" : "g1");
    }
}

}  // namespace
