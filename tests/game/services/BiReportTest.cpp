/*
 * Checks that reports made through BiReport reach the analytics SDK under the right name, with
 * their parameters in order and the user properties in front. Everything is read back from the
 * SDK's call log: Send clears the log and runs one report, and Last turns the tail of the log into
 * a name, a parameter text and a property list. Expected parameters are ordered key and value
 * lists dumped as JSON text, so order and value type both count. The later tests let the game
 * itself report, through swipes, spent coins, pause and resume, and read the same log.
 */
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/notifications/NotificationsModule.h"
#include "engine/core/Player.h"
#include "game/LevelFixture.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/UserData.h"

namespace {

using J = nlohmann::ordered_json;
using Params = std::vector<std::pair<std::string, J>>;
using Call = platform::sdk::AnalyticsCall;
using Gridquest::LevelDataStructure::MapPosition;

// Joins a row's own parameters to the shared groups. The left list is a copy, so the shared
// constants stay as they are, and the order of the operands is the order expected in the event.
Params operator+(Params a, const Params& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The parameters an event reached the SDK with, as Text() writes them,
// without the three the analysis package adds to every event.
std::string SentText(const std::vector<platform::sdk::AnalyticsParameter>& sent) {
    // Each parameter becomes a [key, value] pair in an array and not a field of an object, so the
    // order is compared and a key sent twice stays visible.
    J array = J::array();
    for (const auto& p : sent) {
        if (p.key == "lib_net_status" || p.key == "lib_event_timestamp" || p.key == "lib_event_id") continue;
        // The value keeps the type it was sent with, so the number 3 and the text "3" give
        // different output: ["node",3] against ["node","3"].
        std::visit([&](const auto& v) { array.push_back(J::array({p.key, v})); }, p.value);
    }
    return array.dump();
}

// Has to write the same shape as SentText, because the two strings are compared directly.
std::string Text(const Params& params) {
    J array = J::array();
    for (const auto& [key, value] : params) array.push_back(J::array({key, value}));
    return array.dump();
}

// Listed in the order of sending. The whole list is compared, so a missing, extra or moved
// property fails the test.
const std::vector<std::string> kUserProperties = {
    "coins_hold",    "coins_cost",     "bonus_words_collected", "target_words_collected",
    "travel_points", "current_streak", "max_streak",            "current_dc_streak",
    "max_dc_streak", "keys",           "travel_items"};

class BiReportTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartServices();
    }

    // What one report handed to the SDK: the user properties before its
    // event, and the event's name and parameters.
    struct Sent {
        std::vector<std::string> properties;  // "key=value"
        std::string name;
        std::string params;
    };
    static Sent Last() {
        auto calls = platform::sdk::AnalyticsSdk::Calls();
        Sent sent;
        // If the last call is not an event, the result stays empty; the tests read an empty name
        // as no event sent.
        if (calls.empty() || calls.back().kind != Call::Kind::LogEvent) return sent;
        sent.name = calls.back().name;
        sent.params = SentText(calls.back().parameters);
        // Walks back from the call before the event and stops at the first one that is not a user
        // property, so properties of an earlier event are left out. For two properties and an
        // event, i starts at 2 and the body sees indexes 1 and 0. The test comes before the
        // decrement, so a lone event ends the loop without any access.
        for (auto i = calls.size() - 1; i-- > 0 && calls[i].kind == Call::Kind::SetUserProperty;) {
            // The walk runs backwards, so inserting at the front restores the order of sending.
            sent.properties.insert(sent.properties.begin(), calls[i].name + "=" + calls[i].value);
        }
        return sent;
    }
    static Sent Send(const std::function<void(BiReport&)>& report) {
        // Without this, a report that sends nothing would return the event of the report before
        // it.
        platform::sdk::AnalyticsSdk::Reset();
        report(BiReport::Instance());
        return Last();
    }
    static std::string Property(const Sent& sent, const std::string& key) {
        for (const auto& p : sent.properties) {
            // The "=" is part of the match, so a key that merely begins another key does not
            // match. A property that was not sent gives "none", which cannot be taken for an empty
            // value or 0.
            if (p.rfind(key + "=", 0) == 0) return p.substr(key.size() + 1);
        }
        return "none";
    }
};

// Outside a level every location reads as nowhere.
const Params C = {{"activity_name", "outside"}, {"activity_id", -1}, {"levelid", -1}};
// The rank is an argument because it changes within the table below: rows before game_new_start
// expect 0, and that row expects 1.
Params G(int rank) { return C + Params{{"qid", -1}, {"rank_lid", rank}}; }
// Puts the board's values ahead of the location. Outside a level the word counts are 0 and the
// grid size is an empty text, not a missing parameter.
Params B(int rank) { return Params{{"total_words", 0}, {"hidden_words", 0}, {"grid_size", ""}} + G(rank); }
const Params R = {{"remaining_words", 0}, {"remaining_hidden_words", 0}, {"bonus_words_num", 0}};

TEST_F(BiReportTest, EveryEventCarriesItsParametersInOrderAfterTheElevenUserProperties) {
    // The expected angle is asked of the line itself, so the table does not fix how degrees are
    // counted.
    const WordLine line(MapPosition{0, 0}, MapPosition{2, 2});
    const int angle = line.GetDegree();
    // Shared by the four swipe events. letter_num is the length of CAT, 3. swipe_time is -1
    // outside a level, whereas the test inside a level expects 0 or more.
    const Params S = Params{{"swipe_letter", "CAT"}, {"letter_num", 3}, {"angle", angle}, {"target_words_num", 0},
                            {"bonus_words_num", 0}, {"swipe_time", -1}} + G(0);
    auto& data = DataCenter::Instance();
    // Both levels are taken from the records, because app_update_open sends whatever the records
    // hold.
    const int dailyLevel = data.DailyChallengeData().DailyLevel;
    const int newest = data.GetNewestClassicLevelID();

    // One report call and what it should produce. A report whose parameters depend on its
    // arguments can have several rows, as dlg_close has: the number 0 becomes dlg_click and 1
    // becomes blank_click.
    struct Row {
        const char* name;
        std::function<void(BiReport&)> send;
        // Types have to match what is sent. Times go as text with two decimals, so 3.5 becomes
        // "3.50", yet interval_time stays the number 1500.5. Booleans go as 1 or 0 in most rows,
        // but as the texts "True" and "False" in target_word_swipe.
        Params params;
        // Marks an event that goes out without the user properties; for such a row the test
        // expects none in front of it.
        bool direct = false;
    };
    // All rows run in this order on one shared state, and game_new_start is last because it raises
    // the start count that the other rows expect to be 0. Some values are worked out by the
    // report: combo_off is given 5 words of which 2 are bonus words and sends 3 target words, and
    // word_brain_reward_get is given 0 and sends 1.
    const std::vector<Row> rows = {
        {"game_config_init", [](BiReport& b) { b.ReportGameConfigInit(3); }, {{"node", 3}}, true},
        {"app_first_open", [](BiReport& b) { b.ReportAppFirstOpen(); }, {}},
        {"app_open", [](BiReport& b) { b.ReportAppOpen(); }, {{"type", "normal"}}},
        {"push_click", [](BiReport& b) { b.ReportPushClick("42"); }, {{"push_id", "42"}}},
        {"app_update_open", [](BiReport& b) { b.ReportAppUpdateOpen("1.0.9"); },
         {{"last_version", "1.0.9"}, {"last_daily_levelid", dailyLevel}, {"last_classic_levelid", newest}}},
        {"app_quit", [](BiReport& b) { b.ReportAppQuit("home", "front_to_back"); }, {{"scene", "home"}, {"type", "front_to_back"}}},
        {"app_resume", [](BiReport& b) { b.ReportAppResume("home", "push"); }, {{"scene", "home"}, {"type", "push"}}},
        {"game_daily_start", [](BiReport& b) { b.ReportGameNewDailyStart("new", 4); },
         Params{{"scene", "new"}, {"start_day", 4}, {"qid", -1}} + C},
        {"game_continue", [](BiReport& b) { b.ReportGameContinue("saved_play"); }, Params{{"scene", "saved_play"}} + R + B(0)},
        {"game_continue_from_saved_play", [](BiReport& b) { b.ReportGameContinueFromSaved(); }, {}},
        {"game_quit", [](BiReport& b) { b.ReportGameQuit("page_back", true); },
         Params{{"scene", "page_back"}, {"is_guide_quit", 1}} + R + G(0)},
        {"game_win", [](BiReport& b) { b.ReportGameWin(3.5f); },
         Params{{"win_time", "3.50"}, {"total_swipes", 0}, {"invalid_swipes", 0}, {"bonus_words_num", 0},
                {"win_hint_num", 0}, {"win_rotate_num", 0}, {"word_sequence", ""}} + G(0)},
        {"target_word_swipe", [&](BiReport& b) { b.ReportTargetWordSwipe("CAT", line, true, 1.25f, false); },
         Params{{"is_reverse", "True"}, {"search_time", "1.25"}, {"is_hidden", "False"}} + S},
        {"bonus_word_swipe", [&](BiReport& b) { b.ReportBonusWordSwipe("CAT", line); }, S},
        {"repeat_word_swipe", [&](BiReport& b) { b.ReportRepeatWordSwipe("CAT", line); }, S},
        {"invalid_swipe", [&](BiReport& b) { b.ReportInvalidSwipe("CAT", line); }, S},
        {"item_use", [](BiReport& b) { b.ReportItemUse("fan", 2.0f); },
         Params{{"which", "fan"}, {"use_time", "2.00"}, {"remaining_words", 0}} + G(0)},
        {"combo_on", [](BiReport& b) { b.ReportComboOn(); }, Params{{"target_words_num", 0}, {"bonus_words_num", 0}} + C},
        {"combo_off", [](BiReport& b) { b.ReportComboOff(5, 2, true); },
         Params{{"combo_target_num", 3}, {"combo_bonus_num", 2}, {"is_game_win", 1}} + C},
        {"streak_ignite", [](BiReport& b) { b.ReportStreakIgnite("3/5/2026", 4, false); },
         G(0) + Params{{"streak_date", "3/5/2026"}, {"streak_days", 4}, {"is_guide", 0}}},
        {"twister_tip_show", [](BiReport& b) { b.ReportTwisterTipShow(2); }, {{"type", 2}}, true},
        {"twister_guide_click", [](BiReport& b) { b.ReportTwisterGuideClick(); }, {}},
        {"coin_change", [](BiReport& b) { b.ReportCoinChange("hint_use", -200); }, {{"scene", "hint_use"}, {"num", -200}}},
        {"home_pv", [](BiReport& b) { b.ReportHomePv(); }, {}},
        {"daily_pv", [](BiReport& b) { b.ReportDailyPv(); }, {}},
        {"classic_gaming_pv", [](BiReport& b) { b.ReportClassicGamingPv(); }, {}},
        {"daily_gaming_pv", [](BiReport& b) { b.ReportDailyGamingPv(); }, {}},
        {"classic_success_pv", [](BiReport& b) { b.ReportClassicSuccessPv(true); }, {{"is_daily", 1}}},
        {"statistics_pv", [](BiReport& b) { b.ReportStatisticsPv(1, 2, 3, 4, 5, 6, 7, 8); },
         {{"level_completed", 1}, {"total_words", 2}, {"bonus_words", 3}, {"quotes_collected", 4}, {"travel_points", 5},
          {"countries_unlocked", 6}, {"places_unlocked", 7}, {"badges_collected", 8}}},
        {"bonus_words_pv", [](BiReport& b) { b.ReportBonusWordsPv("classic_gaming", "auto", 7); },
         {{"scene", "classic_gaming"}, {"type", "auto"}, {"progress", 7}}},
        {"more_coins_pv", [](BiReport& b) { b.ReportMoreCoinsPv("classic_hint_get"); }, {{"type", "classic_hint_get"}}},
        {"travel_reward_pv", [](BiReport& b) { b.ReportTravelRewardPv(30); }, {{"points", 30}}},
        {"travel_display_pv", [](BiReport& b) { b.ReportTravelDisplayPv(2); }, {{"places", 2}}},
        {"travel_collection_pv", [](BiReport& b) { b.ReportMegaPv("home", true); }, {{"scene", "home"}, {"is_ready", 1}}},
        {"quotes_pv", [](BiReport& b) { b.ReportQuotesPv(9); }, {{"quotes_count", 9}}},
        {"streak_pv", [](BiReport& b) { b.ReportStreakPV(3); }, {{"current_streak", 3}}},
        {"daily_tasks_pv", [](BiReport& b) { b.ReportDailyTasksPv("daily"); }, {{"scene", "daily"}}},
        {"word_brain_pv", [](BiReport& b) { b.ReportWordBrainPv("home"); }, {{"scene", "home"}}},
        {"rate_us_pv", [](BiReport& b) { b.ReportRateUsPv(); }, {}},
        {"feedback_pv", [](BiReport& b) { b.ReportFeedbackPv(); }, {}},
        {"privacy_pv", [](BiReport& b) { b.ReportPrivacyPv(); }, {}},
        {"dlg_close", [](BiReport& b) { b.ReportDlgClose(std::string("dlg_click")); }, {{"type", "dlg_click"}}},
        {"dlg_close", [](BiReport& b) { b.ReportDlgClose(0); }, {{"type", "dlg_click"}}},
        {"dlg_close", [](BiReport& b) { b.ReportDlgClose(1); }, {{"type", "blank_click"}}},
        {"switch_click", [](BiReport& b) { b.ReportSwitchClick("music", false); }, {{"switch_name", "music"}, {"state", 0}}},
        {"classic_play_click", [](BiReport& b) { b.ReportClassicPlayClick("streaks"); }, {{"scene", "streaks"}}},
        {"daily_click", [](BiReport& b) { b.ReportDailyClick("home"); }, {{"scene", "home"}}},
        {"travel_display_click", [](BiReport& b) { b.ReportTravelDisplayClick("home"); }, {{"scene", "home"}}},
        {"travel_points_click", [](BiReport& b) { b.ReportTravelPointsClick("classic_success"); }, {{"scene", "classic_success"}}},
        {"reward_claim_click", [](BiReport& b) { b.ReportRewardClaimClick("7_day_reward"); }, {{"scene", "7_day_reward"}}},
        {"double_claim_click", [](BiReport& b) { b.ReportDoubleClaimClick("bonus_words"); }, {{"scene", "bonus_words"}}},
        {"watch_click", [](BiReport& b) { b.ReportWatchClick(); }, {}},
        {"classic_win_coins_click", [](BiReport& b) { b.ReportWinCoinsClick(); }, {}},
        {"display_check_click", [](BiReport& b) { b.ReportDisplayCheckClick(3, true, false); },
         {{"place_id", 3}, {"is_bg_unlock", 1}, {"is_badge_unlock", 0}}},
        {"download_click", [](BiReport& b) { b.ReportDownloadClick("full_card", 3, true); },
         {{"type", "full_card"}, {"place_id", 3}, {"is_badge_unlock", 1}}},
        {"download_succeed", [](BiReport& b) { b.ReportDownloadSucceed("only_photo", 3); }, {{"type", "only_photo"}, {"place_id", 3}}},
        {"download_fail", [](BiReport& b) { b.ReportDownloadFail("only_photo", 3); }, {{"type", "only_photo"}, {"place_id", 3}}},
        {"contact_us_click", [](BiReport& b) { b.ReportContactUsClick(); }, {}},
        {"rate_submit_click", [](BiReport& b) { b.ReportRateSubmitClick(5); }, {{"star", 5}}},
        {"feedback_send", [](BiReport& b) { b.ReportFeedbackSend("好玩"); }, {{"content", "好玩"}}},
        {"privacy_accept_click", [](BiReport& b) { b.ReportPrivacyAcceptClick(); }, {}},
        {"tos_click", [](BiReport& b) { b.ReportTosClick("welcome"); }, {{"scene", "welcome"}}},
        {"privacy_policy_click", [](BiReport& b) { b.ReportPrivacyPolicyClick("setting"); }, {{"scene", "setting"}}},
        {"bg_unlock", [](BiReport& b) { b.ReportBgUnlock(4); }, {{"bg_id", 4}}},
        {"badge_unlock", [](BiReport& b) { b.ReportBadgeUnlock(4); }, {{"badge_id", 4}}},
        {"quote_collect", [](BiReport& b) { b.ReportQuoteCollect(12, "3/5/2026"); }, {{"quote_id", 12}, {"date", "3/5/2026"}}},
        {"travel_item_unlock", [](BiReport& b) { b.ReportTravelItemUnlock(2); }, {{"which", 2}}},
        {"travel_item_check", [](BiReport& b) { b.ReportTravelItemCheck(5); }, {{"which", 5}}},
        {"word_brain_reward_get", [](BiReport& b) { b.ReportWordBrainRewardGet(0); }, {{"which", 1}}},
        {"daily_tasks_reward_get", [](BiReport& b) { b.ReportPurchaseClick(6); }, {{"which", 6}}},
        {"guide_show", [](BiReport& b) { b.ReportGuideShow("hint_guide"); }, {{"guide_name", "hint_guide"}}},
        {"bonus_guide_show", [](BiReport& b) { b.ReportBonusGuideShow("level 7"); }, {{"scene", "level 7"}}},
        {"daily_guide_show", [](BiReport& b) { b.ReportDailyGuideShow("home"); }, {{"scene", "home"}}},
        {"guide_dismiss", [](BiReport& b) { b.ReportGuideDismiss("fan_guide", 1500.5, true); },
         {{"guide_name", "fan_guide"}, {"interval_time", 1500.5}, {"is_app_quit", 1}}},
        {"badge_check_click", [](BiReport& b) { b.ReportBadgeCheckClick(2); }, {{"badge_id", 2}}},
        {"current_country_click", [](BiReport& b) { b.ReportCurrentCountryClick(); }, {}},
        // Counted first: its own start is in its "rank_lid".
        {"game_new_start", [](BiReport& b) { b.ReportGameNewStart(); }, Params{{"scene", "new"}} + B(1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Sent sent = Send(row.send);
        EXPECT_EQ(sent.name, row.name);
        EXPECT_EQ(sent.params, Text(row.params));
        std::vector<std::string> keys;
        // Only the keys are compared here, cut off at the first "=". The values depend on the
        // records, and some of them are checked in a test of their own.
        for (const auto& p : sent.properties) keys.push_back(p.substr(0, p.find('=')));
        EXPECT_EQ(keys, row.direct ? std::vector<std::string>{} : kUserProperties);
    }
}

TEST_F(BiReportTest, TheFirstRunSendsNoUpdateAndANewerVersionSendsThePreviousOne) {
    auto& report = DataCenter::Instance().BiReportData();
    // An empty last version is what marks the first run.
    report.LastVersion.clear();
    struct Run {
        const char* version;
        const char* sent;  // the "last_version" sent; none: no event
    };
    // The rows are one history, each building on the version stored by the row before. 1.2.0 is
    // stored silently, the same version again sends nothing, 1.3.0 reports 1.2.0 as the previous
    // one, and 1.2.5 is older and changes nothing.
    for (const Run& r : {Run{"1.2.0", nullptr}, Run{"1.2.0", nullptr}, Run{"1.3.0", "1.2.0"}, Run{"1.2.5", nullptr}}) {
        SCOPED_TRACE(r.version);
        engine::AppInfo::SetVersion(r.version);
        Sent sent = Send([](BiReport& b) { b.ReportAppUpdateIfNeeded(); });
        if (r.sent) {
            EXPECT_EQ(sent.name, "app_update_open");
            // Takes the value of the first pair, which is last_version in the order the table
            // above expects.
            EXPECT_EQ(J::parse(sent.params)[0][1], r.sent);
            EXPECT_EQ(report.LastVersion, r.version);
        } else {
            EXPECT_EQ(sent.name, "");
        }
    }
    EXPECT_NE(report.SetupDate, 0);
    EXPECT_EQ(report.LastVersion, "1.3.0");  // going back is no update and keeps the newest
}

TEST_F(BiReportTest, UserPropertiesTellTheRecordsAndCoinsCostIsTheTotalSpent) {
    auto& data = DataCenter::Instance();
    data.UserData().SetTotalTravelKeys(3);
    Sent before = Send([](BiReport& b) { b.ReportHomePv(); });
    EXPECT_EQ(Property(before, "coins_hold"), std::to_string(data.UserData().CoinCount));
    // Nothing has been spent yet. The spend of -150 below has to appear as a positive total, 150.
    EXPECT_EQ(Property(before, "coins_cost"), "0");
    EXPECT_EQ(Property(before, "keys"), "3");

    // AddCoin sends its report by itself, so the log is cleared by hand and read with Last, not
    // through Send.
    platform::sdk::AnalyticsSdk::Reset();
    ASSERT_TRUE(data.AddCoin(-150, "hint_use", false));
    Sent spend = Last();
    EXPECT_EQ(spend.name, "coin_change");
    EXPECT_EQ(Property(spend, "coins_cost"), "150");
    // CoinCount is read after the spend, so the balance must already be updated when the event
    // goes out.
    EXPECT_EQ(Property(spend, "coins_hold"), std::to_string(data.UserData().CoinCount));
}

TEST_F(BiReportTest, InALevelTheReportsSayWhichLevelAndWhatWasFound) {
    struct Case {
        int type;
        bool hidden;
        const char* name;
    };
    // A hidden word outranks the type: type 3 alone is daily_quote, but with a hidden word it is
    // classic_hidden, and so is type 1.
    for (const Case& c : {Case{0, false, "classic_normal"}, Case{1, false, "classic_antonym"}, Case{2, false, "classic_synonym"},
                          Case{3, false, "daily_quote"}, Case{4, false, "classic_rhyme"}, Case{3, true, "classic_hidden"},
                          Case{1, true, "classic_hidden"}}) {
        EXPECT_EQ(BiReport::GetActivityName(c.type, c.hidden), c.name) << c.type << " " << c.hidden;
    }

    auto& level = Enter(2);
    const WordMap& map = *level.GetWordMap();
    // The line and the word share index 0 and belong together; that pairing is what makes the
    // swipe count as a target word.
    Swipe(level, map.Lines[0], map.AnswerWords[0]);
    Sent swipe = Last();
    ASSERT_EQ(swipe.name, "target_word_swipe");
    auto params = J::parse(swipe.params);
    // A key that was not sent comes back as null, so it fails the comparison, or throws in
    // get<int>, and does not pass as 0.
    auto value = [&](const std::string& key) -> J {
        for (const auto& p : params) {
            if (p[0] == key) return p[1];
        }
        return nullptr;
    };
    EXPECT_EQ(value("activity_name"), BiReport::GetActivityName(level.SearchType(), level.HasHiddenWord()));
    EXPECT_EQ(value("activity_id"), 0);
    EXPECT_EQ(value("levelid"), 2);
    EXPECT_EQ(value("qid"), level.WordMapID());
    // The word just swiped is already counted in its own event: 1 and not 0.
    EXPECT_EQ(value("target_words_num"), 1);
    EXPECT_GE(value("swipe_time").get<int>(), 0);
    // One answer has been found, so the first value is the number of answers less that one.
    EXPECT_EQ(std::get<0>(BiReport::GetCurrentLevelInfo()), static_cast<int>(map.AnswerWords.size()) - 1);
    // The grid size is rows, an underscore and columns, so 8 rows and 7 columns would read "8_7".
    EXPECT_EQ(std::get<2>(BiReport::GetCurrentWordMapInfo()), std::to_string(map.Row) + "_" + std::to_string(map.Column));
}

TEST_F(BiReportTest, AHiddenWordLevelReportsClassicHidden) {
    int found = -1;
    // Searches levels 1 to 300 for a hidden word instead of naming a level, so it does not depend
    // on which level has one. The search ends at the first hit.
    for (int id = 1; id <= 300 && found < 0; ++id) {
        auto& level = Enter(id);
        if (level.HasHiddenWord()) {
            found = id;
            EXPECT_EQ(BiReport::GetActivityName(), "classic_hidden");
        }
        // Done after each level, the hit included: leave it, let two frames pass, then reset the
        // saved level data, so that progress from one level does not reach the next.
        GameApp::Instance().ExitLevel();
        Frames(2);
        DataCenter::Instance().ClassicLevelData().Reset();
    }
    // Without a hit nothing has been checked, so the test is reported as skipped and not as
    // passed.
    if (found < 0) GTEST_SKIP() << "no shipped classic level has a hidden word";
}

TEST_F(BiReportTest, QuitAndResumeTypesRememberTheAdAndANotificationGoesFirst) {
    using Plinthar::GameServices::GameContext;
    auto notifications = std::make_shared<Corvelle::Notifications::NotificationsModule>();
    // Gives the resume report a source for the last notification id. The test keeps its own
    // pointer, so it can change the id between rounds.
    GameContext::RegisterPackage(notifications);
    auto& ads = AdManager::Instance();
    struct Round {
        bool rewardAd, interAd;
        std::optional<std::string> notification;
        const char* quit;
        const char* resume;
    };
    // The rounds share what BiReport remembers. The second one shows that the ad of the first was
    // used up by its resume. The last one leaves its ad remembered, and the checks after the loop
    // rely on that.
    for (const Round& s : {Round{true, false, std::nullopt, "reward_ad", "reward_ad"},
                           Round{false, false, std::nullopt, "front_to_back", "front_to_back"},
                           Round{false, true, std::nullopt, "inter_ad", "inter_ad"},
                           // A notification answers "push" and the ad waits for the next resume.
                           Round{true, false, std::string("9"), "reward_ad", "push"}}) {
        SCOPED_TRACE(s.quit);
        ads.SetIsRewardShow(s.rewardAd);
        ads.SetIsInterstitialAdShow(s.interAd);
        // Plays the app going to the background. The type of the quit is taken from the ad flags
        // at this moment.
        engine::Player::Instance().SendPause(true);
        EXPECT_EQ(Last().name, "app_quit");
        EXPECT_EQ(Last().params, Text({{"scene", "other"}, {"type", s.quit}}));
        // Both flags are cleared before the resume, so an ad type reported there can only be the
        // one remembered from the quit.
        ads.SetIsRewardShow(false);
        ads.SetIsInterstitialAdShow(false);
        notifications->SetLastNotificationId(s.notification);
        engine::Player::Instance().SendPause(false);
        EXPECT_EQ(Last().params, Text({{"scene", "other"}, {"type", s.resume}}));
    }
    // Without an id the next answer is no longer "push", so the ad left over from the last round
    // can come out.
    notifications->SetLastNotificationId(std::nullopt);
    EXPECT_EQ(BiReport::GetAppQuitResumeType(false), "reward_ad");
    // Asking with false uses the memory up: the first call gave reward_ad, this one falls back.
    EXPECT_EQ(BiReport::GetAppQuitResumeType(false), "front_to_back");

    // The level's own quit and continue types.
    ads.SetIsRewardShow(true);
    // The level's types follow the same pattern with another fallback: the quit under an ad gives
    // reward_ad, the first continue repeats it after the ad has ended, and the second gives
    // back_to_front.
    EXPECT_EQ(BiReport::GetGameQuitContinueType(true), "reward_ad");
    ads.SetIsRewardShow(false);
    EXPECT_EQ(BiReport::GetGameQuitContinueType(false), "reward_ad");
    EXPECT_EQ(BiReport::GetGameQuitContinueType(false), "back_to_front");
}

}  // namespace
