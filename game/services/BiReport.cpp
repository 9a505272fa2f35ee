#include "game/services/BiReport.h"

#include <stdexcept>

#include "core/analysis/IAnalysis.h"
#include "core/notifications/NotificationsModule.h"
#include "core/runtime/AbstractPackage.h"
#include "core/runtime/GameContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Number.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/ui/shell/IPlayerLocation.h"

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

engine::Task<> BiReport::InitAsync() {
    _analysis = Plinthar::GameServices::GameContext::Resolve<Corvelle::Analysis::IAnalysis>();
    if (_analysis == nullptr) throw std::runtime_error("BiReport: no analysis service is registered.");
    if (auto* awaitable = dynamic_cast<Plinthar::GameServices::IAwaitInit*>(_analysis)) {
        auto result = co_await awaitable->InitTask();
        if (result != Plinthar::GameServices::InitResult::Success) {
            throw std::runtime_error("BiReport: the analysis service failed to start.");
        }
    }
}

void BiReport::SendEvent(const std::string& name, const BiParams& parameters) {
    if (_analysis != nullptr) {
        std::vector<Corvelle::Analysis::EventParameter> converted;
        converted.reserve(parameters.size());
        for (const auto& [key, value] : parameters) {
            std::visit([&](const auto& v) { converted.emplace_back(key, v); }, value);
        }
        Corvelle::Analysis::AnalysisExtension::SendEvent(_analysis, name, converted);
    }
    OnEvent.Invoke(name, parameters);
}

void BiReport::ReportGameConfigInit(int num) { SendEvent("game_config_init", {{"node", std::int64_t{num}}}); }

void BiReport::ReportAppFirstOpenIfNeeded() {
    auto& report = DataCenter::Instance().BiReportData();
    if (!report.FirstOpen) return;
    report.SetFirstOpen();
    SendEvent("app_first_open");
}

void BiReport::ReportAppOpen() {
    SendEvent("app_open", {{"type", std::string(LastRemoteNotificationId().empty() ? "normal" : "push")}});
}

void BiReport::ReportPushClickIfNeeded(bool iosRestricted) {
    (void)iosRestricted;  // an iPhone-only restriction
    std::string id = LastRemoteNotificationId();
    if (id.empty()) return;
    SendEvent("push_click", {{"push_id", id}});
}

void BiReport::ReportAppUpdateIfNeeded() {
    auto& center = DataCenter::Instance();
    auto& report = center.BiReportData();
    const std::string version = engine::AppInfo::Version();
    if (report.LastVersion.empty()) {
        report.SetSetupDate(engine::DateTime::Today().Ticks());
    } else if (report.LastVersion != version) {
        SendEvent("app_update_open", {{"last_version", report.LastVersion},
                                      {"last_daily_levelid", std::int64_t{center.GetNewestDailyChallengeLevelID()}},
                                      {"last_classic_levelid", std::int64_t{center.GetNewestClassicLevelID()}}});
    } else {
        return;
    }
    report.SetLastVersion(version);
}

void BiReport::ReportAppQuit(const std::string& scene, const std::string& type) {
    SendEvent("app_quit", {{"scene", scene}, {"type", type}});
}

void BiReport::ReportAppResume(const std::string& scene, const std::string& type) {
    SendEvent("app_resume", {{"scene", scene}, {"type", type}});
}

std::string BiReport::GetAppQuitResumeScene() {
    // Where the player is comes from the game's root, which sees the screens.
    auto* where = Wired<IPlayerLocation>::Get();
    if (where == nullptr || !where->HasUI()) return "other";
    if (where->IsInLevel()) return where->LevelSessionMode() == LevelMode::DailyChallenge ? "daily_gaming" : "classic_gaming";
    // The background-check, new-badge and quote windows come with their screens.
    if (where->IsInSettle() && where->LevelSessionMode() == LevelMode::Classic) return "classic_success";
    if (where->IsWindowOpen("UIDaily")) return "daily";
    if (where->IsWindowOpen("UIHome")) return "home";
    return "other";
}

std::string BiReport::GetAppQuitResumeType(bool quit) {
    // No ad shows in this build (every ad is answered as not available), so
    // nothing is remembered for the resume.
    if (quit) {
        _quitAdType.clear();
        return "front_to_back";
    }
    if (!LastRemoteNotificationId().empty()) return "push";
    if (!_quitAdType.empty()) return std::exchange(_quitAdType, std::string());
    return "front_to_back";
}

std::string BiReport::LastRemoteNotificationId() {
    auto* module = Plinthar::GameServices::GameContext::JustResolveAPI<Corvelle::Notifications::NotificationsModule>();
    if (module == nullptr || !module->LastNotificationId()) return {};
    return *module->LastNotificationId();
}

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

void BiReport::ReportTwisterTipShow(int num) { SendEvent("twister_tip_show", {{"type", std::int64_t{num}}}); }

void BiReport::ReportTwisterGuideClick() { SendEvent("twister_guide_click"); }

std::string BiReport::GetGameQuitContinueType(bool quit) { return quit ? "front_to_back" : "back_to_front"; }
