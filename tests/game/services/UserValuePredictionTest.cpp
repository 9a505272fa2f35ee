/*
 * Tests how BiReport sends a player's daily records to a prediction host and how it counts new
 * events into those records. A loopback server plays the host and keeps the requests, while a log
 * capture shows the attempts and their outcome. The request needs both game frames and real time
 * to move on, so RunRequest steps the one and sleeps for the other until the task ends.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/android/AndroidPlatformService.h"
#include "engine/core/Time.h"
#include "game/LevelFixture.h"
#include "game/data/records/BiReportData.h"
#include "support/LoopbackServer.h"

namespace {

using qmtest::LoopbackServer;

class UserValuePredictionTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartServices();
        // Installed three days ago: day 3 is a day to send on.
        auto& report = DataCenter::Instance().BiReportData();
        // The install time and the one stored record, for day 1, are written before DataInit and
        // LoadData so that both work on them. Days 0 and 2 have no record on purpose.
        report.InstallTime = (engine::DateTime::Now() - engine::TimeSpan::FromDays(3)).Ticks();
        report.SetUserValueRecords(1, UserValueStruct{1, 40, 9, 5, 2, 1, 1});
        auto& bi = BiReport::Instance();
        bi.DataInit();
        bi.LoadData();
    }

    // Frames until the request has ended; returns the game time at which
    // each attempt began.
    std::vector<double> RunRequest(qmtest::LogCapture& log) {
        auto& bi = BiReport::Instance();
        std::vector<double> starts;
        double now = 0;
        std::size_t seen = 0;
        // Each pass moves game time by 1/60 s but sleeps only 1 ms, which lets the network work
        // proceed while a 3 s wait costs about 180 passes. The seen index makes sure a log line is
        // looked at once. A line logged during a step gets the time after that step, and 4000
        // passes, about 66 s of game time, bound a request that hangs.
        for (int i = 0; i < 4000 && !bi.PostTask().IsCompleted(); ++i) {
            for (; seen < log.Lines().size(); ++seen) {
                if (log.Lines()[seen].text.find("开始发送请求第") != std::string::npos) starts.push_back(now);
            }
            Step(1.0 / 60.0);
            now += 1.0 / 60.0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(bi.PostTask().IsCompleted());
        EXPECT_FALSE(bi.PostTask().IsFaulted());
        return starts;
    }

    static std::vector<std::string> UserValueLines(const qmtest::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& l : log.Lines()) {
            if (l.text.rfind("[USER_VALUE]", 0) == 0) lines.push_back(l.text);
        }
        return lines;
    }
};

TEST_F(UserValuePredictionTest, AGoodReplyIsParsedAndLoggedAfterOneRequestWithTheDaysBefore) {
    EXPECT_EQ(BiReport::Instance().Day(), 3);
    EXPECT_TRUE(BiReport::Instance().IsNeedSend());
    LoopbackServer server([](const LoopbackServer::Request&) {
        return LoopbackServer::Reply{200, R"({"status":"ok","uid":"u","weight":0.75})"};
    });
    BiReport::Instance().SetPredictionHost(server.BaseUrl());
    qmtest::LogCapture log;
    BiReport::Instance().TryGetUserValue();
    RunRequest(log);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/v1/predict/weight");
    EXPECT_EQ(LoopbackServer::Header(requests[0], "Content-Type"), "application/json");
    auto body = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    // An ordered_json keeps the keys as they were sent, so this checks their order too; plain json
    // would sort them.
    EXPECT_EQ(keys, (std::vector<std::string>{"predict_day", "game_id", "platform", "version", "uid", "fo_country", "events"}));
    EXPECT_EQ(body["predict_day"], 3);  // days 0, 1 and 2; today is still being counted
    EXPECT_EQ(body["game_id"], "grid_quest");
    EXPECT_EQ(body["platform"], "android");
    EXPECT_EQ(body["uid"], Corvelle::Analysis::ApplicationExtension::GetClientId().value_or(""));
    ASSERT_EQ(body["events"].size(), 3u);
    EXPECT_EQ(body["events"][0]["day_diff"], 0);
    EXPECT_EQ(body["events"][1]["event_count"], 40);
    EXPECT_EQ(body["events"][1]["game_win_cnt"], 1);
    // Day 2 has no stored record, yet it is sent with a count of zero and not skipped.
    EXPECT_EQ(body["events"][2]["event_count"], 0);

    auto lines = UserValueLines(log);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[USER_VALUE] [EVENT_SEND]  " + requests[0].body);
    EXPECT_EQ(lines[1], "[USER_VALUE] 开始发送请求第 1 次");
    EXPECT_EQ(lines[2], R"([USER_VALUE] 请求成功: {"status":"ok","uid":"u","weight":0.75})");
    EXPECT_EQ(lines[3], "[USER_VALUE] 请求成功: success == ok   weight == 0.75");
}

TEST_F(UserValuePredictionTest, AFailingServerGetsThreeAttemptsThreeSecondsApart) {
    struct Case {
        int status;
        const char* reply;
        const char* failure;  // the start of each attempt's warning
    };
    // An error status and a 200 whose body does not parse are both failures and take the same
    // retries.
    for (const Case& c : {Case{503, "busy", "[USER_VALUE] 请求失败: HTTP 503"},
                          Case{200, "not json", "[USER_VALUE] 请求异常: "}}) {
        SCOPED_TRACE(c.reply);
        LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{c.status, c.reply}; });
        BiReport::Instance().SetPredictionHost(server.BaseUrl());
        qmtest::LogCapture log;
        BiReport::Instance().PostUserValue();
        auto starts = RunRequest(log);

        EXPECT_EQ(server.Requests().size(), 3u);
        ASSERT_EQ(starts.size(), 3u);
        for (int i = 1; i < 3; ++i) {
            // The small tolerance covers rounding in the sum of many 1/60 steps; the upper bound
            // leaves half a second, 30 frames, for the request itself.
            EXPECT_GE(starts[i] - starts[i - 1], 3.0 - 1e-6);
            EXPECT_LT(starts[i] - starts[i - 1], 3.5);
        }
        std::vector<std::string> warnings;
        for (const auto& l : log.Lines()) {
            if (l.type == engine::LogType::Warning) warnings.push_back(l.text);
        }
        // Two warnings for each attempt: the failure at 0, 2 and 4, and after it what happens
        // next, a retry at 1 and 3 and giving up at 5.
        ASSERT_EQ(warnings.size(), 6u);
        for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(warnings[attempt * 2].rfind(c.failure, 0), 0u) << warnings[attempt * 2];
        EXPECT_EQ(warnings[1], "[USER_VALUE] 3秒后重新请求...");
        EXPECT_EQ(warnings[3], "[USER_VALUE] 3秒后重新请求...");
        EXPECT_EQ(warnings[5], "[USER_VALUE] 多次尝试失败，不再请求!");
    }
}

TEST_F(UserValuePredictionTest, WithoutAHostOneWarningAndNothingSent) {
    qmtest::LogCapture log;
    BiReport::Instance().PostUserValue();
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    // No task was started at all, so this test steps frames itself; RunRequest waits for a task to
    // complete.
    EXPECT_FALSE(BiReport::Instance().PostTask().IsValid());
}

TEST_F(UserValuePredictionTest, TheRecorderCountsTodaysEventsOnceLoaded) {
    auto& bi = BiReport::Instance();
    // The five calls give an event count of 5, with the repeated name counted twice, and land
    // under day 3, today's distance from the install.
    for (const char* name : {"target_word_swipe", "target_word_swipe", "invalid_swipe", "game_win", "home_pv"}) {
        bi.OnSendEventCallback(Corvelle::Analysis::EventInfo{name, false, {}});
    }
    auto today = DataCenter::Instance().BiReportData().GetUserValueRecords(3);
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(*today, (UserValueStruct{3, 5, 4, 2, 1, 0, 1}));
}

}  // namespace
