#include "game/services/BiReport.h"

#include "engine/core/Number.h"
#include "game/data/DataCenter.h"

namespace {

using Gridquest::LevelDataStructure::WordLine;

// "F2": two decimals, en-US.
std::string F2(double value) { return engine::ToString(value, "F2"); }

BiParams SwipeParams(const std::string& swipeLetter, const WordLine& line) {
    return {{"swipe_letter", swipeLetter},
            {"letter_num", std::int64_t{static_cast<std::int64_t>(line.GetPoints().size())}},
            {"angle", std::int64_t{line.GetDegree()}}};
}

}  // namespace

void BiReport::SendEvent(const std::string& name, const BiParams& parameters) { OnEvent.Invoke(name, parameters); }

void BiReport::ReportCoinChange(const std::string& scene, int num) {
    SendEvent("coin_change", {{"scene", scene}, {"num", std::int64_t{num}}});
}

void BiReport::ReportQuoteCollect(int quote_id, const std::string& date) {
    SendEvent("quote_collect", {{"quote_id", std::int64_t{quote_id}}, {"date", date}});
}

void BiReport::ReportPurchaseClick(int which) {
    SendEvent("daily_tasks_reward_get", {{"which", std::int64_t{which}}});
}

void BiReport::ReportGameNewDailyStart(const std::string& scene, int startDay) {
    SendEvent("game_daily_start", {{"scene", scene}, {"start_day", std::int64_t{startDay}}});
}

void BiReport::ReportGameNewStart() {
    DataCenter::Instance().BiReportData().AddLevelStartTimes(1);
    SendEvent("game_new_start", {{"scene", std::string("new")}});
}

void BiReport::ReportGameContinue(const std::string& scene) { SendEvent("game_continue", {{"scene", scene}}); }

void BiReport::ReportGameContinueFromSaved() { SendEvent("game_continue_from_saved_play"); }

void BiReport::ReportGameQuit(const std::string& scene, bool isGuideQuit) {
    SendEvent("game_quit", {{"scene", scene}, {"is_guide_quit", std::int64_t{isGuideQuit ? 1 : 0}}});
}

void BiReport::ReportGameWin(float winTime) { SendEvent("game_win", {{"win_time", F2(winTime)}}); }

void BiReport::ReportItemUse(const std::string& which, float useTime) {
    SendEvent("item_use", {{"which", which}, {"use_time", F2(useTime)}});
}

void BiReport::ReportTargetWordSwipe(const std::string& swipeLetter, const WordLine& searchLine, bool isReverse,
                                     float searchTime, bool isHidden) {
    BiParams params = {{"is_reverse", std::string(isReverse ? "True" : "False")},
                       {"search_time", F2(searchTime)},
                       {"is_hidden", std::string(isHidden ? "True" : "False")}};
    auto swipe = SwipeParams(swipeLetter, searchLine);
    params.insert(params.end(), swipe.begin(), swipe.end());
    SendEvent("target_word_swipe", params);
}

void BiReport::ReportBonusWordSwipe(const std::string& swipeLetter, const WordLine& searchLine) {
    SendEvent("bonus_word_swipe", SwipeParams(swipeLetter, searchLine));
}

void BiReport::ReportRepeatWordSwipe(const std::string& swipeLetter, const WordLine& searchLine) {
    SendEvent("repeat_word_swipe", SwipeParams(swipeLetter, searchLine));
}

void BiReport::ReportInvalidSwipe(const std::string& swipeLetter, const WordLine& searchLine) {
    SendEvent("invalid_swipe", SwipeParams(swipeLetter, searchLine));
}

void BiReport::ReportStreakIgnite(const std::string& date, int streakCount, bool isGuide) {
    SendEvent("streak_ignite",
              {{"streak_date", date}, {"streak_days", std::int64_t{streakCount}}, {"is_guide", std::int64_t{isGuide ? 1 : 0}}});
}

std::string BiReport::GetGameQuitContinueType(bool quit) { return quit ? "front_to_back" : "back_to_front"; }
