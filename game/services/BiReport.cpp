/*
 * Turns game events into named analytics events with typed parameters. A Report method usually
 * lists its own values and passes them to one of the ReportCommon or ReportGameCommon layers,
 * which append the player's location and level state; all of these end in Report, which refreshes
 * the user properties and calls SendDirect. The location comes from IPlayerLocation through the
 * Level helper, with fallback values when no level is in play. Quit and resume reports also share
 * two remembered strings, written on quitting and used up on return.
 */
#include "game/services/BiReport.h"

#include <stdexcept>

#include "core/analysis/IAnalysis.h"
#include "core/notifications/NotificationsModule.h"
#include "core/runtime/AbstractPackage.h"
#include "core/runtime/GameContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Number.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/UserData.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/IPlayerLocation.h"

namespace {

using Gridquest::LevelDataStructure::GridquestType;
using Gridquest::LevelDataStructure::WordLine;

// "F2" in en-US: 3.5 is "3.50" whatever the device's language.
std::string F2(double value) { return engine::ToString(value, "F2"); }
// Widens to the 64-bit integer that BiValue holds, so a count or an id doesn't depend on an
// implicit conversion.
std::int64_t Int(int value) { return std::int64_t{value}; }
// Sends a bool as the integer 1 or 0. A bare bool in a parameter list stays a bool, so swapping
// one for the other changes the type that analytics receives.
std::int64_t Flag(bool value) { return value ? 1 : 0; }

// Empty both when no location provider is wired and when the provider reports no level. The
// queries below each ask again, so they follow the player but hold no common snapshot.
std::optional<PlayedLevel> Level() {
    auto* where = Wired<IPlayerLocation>::Get();
    return where ? where->CurrentLevel() : std::nullopt;
}

// Adds at the end without looking for duplicates, so a caller must not use a key that a common
// layer appends.
void Append(BiParams& to, std::initializer_list<std::pair<std::string, BiValue>> more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// Must complete before events can reach the service. It throws when the service isn't registered
// or doesn't start, so the caller has to handle the exception.
engine::Task<> BiReport::InitAsync() {
    _analysisReport = Plinthar::GameServices::GameContext::Resolve<Corvelle::Analysis::IAnalysis>();
    if (_analysisReport == nullptr) throw std::runtime_error("BiReport: no analysis service is registered.");
    // A service without IAwaitInit counts as ready at once.
    if (auto* awaitable = dynamic_cast<Plinthar::GameServices::IAwaitInit*>(_analysisReport)) {
        auto result = co_await awaitable->InitTask();
        if (result != Plinthar::GameServices::InitResult::Success) {
            throw std::runtime_error("BiReport: the analysis service failed to start.");
        }
    }
}

// Sending

void BiReport::SendDirect(const std::string& eventName, const BiParams& eventArgs) {
    // Without a service the event isn't sent, but OnEvent below still fires, so listeners inside
    // the game get it either way.
    if (_analysisReport != nullptr) {
        std::vector<Corvelle::Analysis::EventParameter> converted;
        converted.reserve(eventArgs.size());
        for (const auto& [key, value] : eventArgs) {
            // The visit passes on each value with its own type, so numbers reach the service as
            // numbers and not as text.
            std::visit([&](const auto& v) { converted.emplace_back(key, v); }, value);
        }
        Corvelle::Analysis::AnalysisExtension::SendEvent(_analysisReport, eventName, converted);
    }
    OnEvent.Invoke(eventName, eventArgs);
}

// Copies the player's current totals to the service. Report calls it before sending, so an event
// is accompanied by the state at that moment; a new balance should therefore be stored before its
// event is reported.
void BiReport::SetUserProperties() {
    if (_analysisReport == nullptr) return;
    auto& data = DataCenter::Instance();
    const auto& user = data.UserData();
    // Values go out as decimal text whatever their integer type. In the list below, target words
    // are the total without the bonus words: 500 in all with 80 bonus words gives "420".
    auto set = [this](const char* key, long long value) { _analysisReport->SetUserProperty(key, std::to_string(value)); };
    set("coins_hold", user.CoinCount);
    // Spends are summed as a negative count.
    set("coins_cost", -static_cast<long long>(user.ConsumedCoinCount));
    set("bonus_words_collected", user.TotalBounsWordsSum);
    set("target_words_collected", static_cast<std::uint32_t>(user.TotalWordsSum - user.TotalBounsWordsSum));
    set("travel_points", user.TotalTravel);
    set("current_streak", data.WinningStreakCount());
    set("max_streak", data.WSMaxCount);
    set("current_dc_streak", data.DailyCurrentCount);
    set("max_dc_streak", data.DailyCurrentMaxCount);
    set("keys", user.TotalTravelKeys);
    set("travel_items", user.TotalTravelBoxExpend);
}

// The usual way out. Calling SendDirect instead skips the user properties, and with them the need
// for player data.
void BiReport::Report(const std::string& eventName, BiParams eventArgs) {
    SetUserProperties();
    SendDirect(eventName, eventArgs);
}

// The lightest layer: activity and level only, without the word map or the start count. The
// parameters are taken by value, so appending never alters the caller's list.
void BiReport::ReportCommon(const std::string& eventName, BiParams eventArgs) {
    Append(eventArgs, {{"activity_name", GetActivityName()}, {"activity_id", Int(GetActivityID())}, {"levelid", Int(GetLevelID())}});
    Report(eventName, std::move(eventArgs));
}

// Adds the word map and the start count to what ReportCommon sends. The numbered variants add
// their own fields first and then all end here.
void BiReport::ReportGameCommon(const std::string& eventName, BiParams eventArgs) {
    Append(eventArgs, {{"activity_name", GetActivityName()},
                       {"activity_id", Int(GetActivityID())},
                       {"levelid", Int(GetLevelID())},
                       {"qid", Int(GetWordMapID())},
                       {"rank_lid", Int(GetRankLid())}});
    Report(eventName, std::move(eventArgs));
}

void BiReport::ReportGameCommon0(const std::string& eventName, BiParams eventArgs, const std::string& swipe_letter,
                                 const WordLine& searchLine) {
    // The counts are read when the report is made, so whether a swipe's own word is included
    // depends on whether the caller has already recorded it.
    auto [targets, bonuses] = GetCurrentFoundWordCount();
    Append(eventArgs, {{"swipe_letter", swipe_letter},
                       {"letter_num", std::int64_t{static_cast<std::int64_t>(searchLine.GetPoints().size())}},
                       {"angle", Int(searchLine.GetDegree())},
                       {"target_words_num", Int(targets)},
                       {"bonus_words_num", Int(bonuses)},
                       {"swipe_time", Int(GetLineTimeWithinOneSearch())}});
    ReportGameCommon(eventName, std::move(eventArgs));
}

void BiReport::ReportGameCommon1(const std::string& eventName, BiParams eventArgs) {
    // These are the map's fixed totals, not what is left of them; ReportGameCommon2 supplies the
    // remainder as well.
    auto [total, hidden, grid] = GetCurrentWordMapInfo();
    Append(eventArgs, {{"total_words", Int(total)}, {"hidden_words", Int(hidden)}, {"grid_size", grid}});
    ReportGameCommon(eventName, std::move(eventArgs));
}

void BiReport::ReportGameCommon2(const std::string& eventName, BiParams eventArgs) {
    auto [remaining, remainingHidden, bonuses] = GetCurrentLevelInfo();
    Append(eventArgs, {{"remaining_words", Int(remaining)},
                       {"remaining_hidden_words", Int(remainingHidden)},
                       {"bonus_words_num", Int(bonuses)}});
    // Goes through ReportGameCommon1, so the event holds both the totals and the remainder.
    ReportGameCommon1(eventName, std::move(eventArgs));
}

void BiReport::ReportGameCommon3(const std::string& eventName, BiParams eventArgs) {
    auto [remaining, remainingHidden, bonuses] = GetCurrentLevelInfo();
    Append(eventArgs, {{"remaining_words", Int(remaining)},
                       {"remaining_hidden_words", Int(remainingHidden)},
                       {"bonus_words_num", Int(bonuses)}});
    // Same remainder as in ReportGameCommon2, but without total_words, hidden_words and grid_size.
    // A change to the three shared fields has to be made in both.
    ReportGameCommon(eventName, std::move(eventArgs));
}

// Location queries

std::string BiReport::GetActivityName() {
    auto level = Level();
    // "outside" is for the time when no level is in play, and goes together with the -1 that the
    // id queries return.
    return level ? GetActivityName(level->SearchType, level->HasHiddenWord) : "outside";
}

std::string BiReport::GetActivityName(int type, bool hasHidden) {
    // A hidden word outranks the type, so a rhyme level with one is "classic_hidden" and not
    // "classic_rhyme".
    if (hasHidden) return "classic_hidden";
    switch (static_cast<GridquestType>(type)) {
        case GridquestType::Antonym: return "classic_antonym";
        case GridquestType::Synonym: return "classic_synonym";
        case GridquestType::Sentence: return "daily_quote";
        case GridquestType::Rhyme: return "classic_rhyme";
        // Also takes numbers that match no named type, since the int is cast without a check.
        default: return "classic_normal";
    }
}

int BiReport::GetActivityID() {
    auto level = Level();
    return level ? GetActivityID(level->Mode) : -1;
}

int BiReport::GetActivityID(LevelMode mode) {
    switch (mode) {
        case LevelMode::Classic: return 0;
        case LevelMode::DailyChallenge: return 1;
    }
    // Reached only by a mode outside the two cases. A new mode would be reported as -1, the same
    // as no level, until it gets a case.
    return -1;
}

int BiReport::GetLevelID() {
    auto level = Level();
    return level ? level->LevelID : -1;
}

int BiReport::GetWordMapID() {
    auto level = Level();
    return level ? level->WordMapID : -1;
}

// Comes from the saved record and not from the level, so it has a value outside a level too.
int BiReport::GetRankLid() { return DataCenter::Instance().BiReportData().LevelStartTimes; }

std::pair<int, int> BiReport::GetCurrentFoundWordCount() {
    auto level = Level();
    // Counts fall back to 0, while ids and the swipe time fall back to -1.
    return level ? std::pair{level->FoundAnswerLines, level->FoundBonusWords} : std::pair{0, 0};
}

int BiReport::GetLineTimeWithinOneSearch() {
    auto level = Level();
    return level ? level->LineTimeWithinOneSearch : -1;
}

std::tuple<int, int, std::string> BiReport::GetCurrentWordMapInfo() {
    auto level = Level();
    if (!level) return {0, 0, std::string()};
    // Rows come first: 8 rows and 6 columns give "8_6". Outside a level the text is empty.
    return {level->AnswerWords, level->HiddenWords, std::to_string(level->Rows) + "_" + std::to_string(level->Columns)};
}

std::tuple<int, int, int> BiReport::GetCurrentLevelInfo() {
    auto level = Level();
    if (!level) return {0, 0, 0};
    // The remaining answers are worked out here, so 12 answer words with 5 found lines give 7. The
    // hidden remainder is taken as the level reports it.
    return {level->AnswerWords - level->FoundAnswerLines, level->RemainHiddenWords, level->FoundBonusWords};
}

// Start-up, quit and resume

void BiReport::ReportGameConfigInit(int num) { SendDirect("game_config_init", {{"node", Int(num)}}); }

void BiReport::ReportAppFirstOpenIfNeeded() {
    auto& report = DataCenter::Instance().BiReportData();
    // Lets the first-open event out only while the saved record still says so; later launches
    // return here.
    if (!report.FirstOpen) return;
    report.SetFirstOpen();
    ReportAppFirstOpen();
}

void BiReport::ReportAppFirstOpen() { Report("app_first_open"); }

void BiReport::ReportAppOpen() {
    // An open counts as "push" when there is a last notification id, and as "normal" otherwise.
    Report("app_open", {{"type", std::string(LastRemoteNotificationId().empty() ? "normal" : "push")}});
}

void BiReport::ReportPushClickIfNeeded(bool iosRestricted) {
    (void)iosRestricted;  // an iPhone-only restriction
    std::string id = LastRemoteNotificationId();
    if (!id.empty()) ReportPushClick(id);
}

void BiReport::ReportPushClick(const std::string& id) { Report("push_click", {{"push_id", id}}); }

void BiReport::ReportAppUpdateIfNeeded() {
    auto& report = DataCenter::Instance().BiReportData();
    const std::string version = engine::AppInfo::Version();
    // No stored version means a first run: it records the install day and sends no update event.
    if (report.LastVersion.empty()) {
        report.SetSetupDate(engine::DateTime::Today().Ticks());
    } else if (report.IsAppUpdated(version)) {
        // Must come before SetLastVersion, because the event has to name the version the player
        // came from.
        ReportAppUpdateOpen(report.LastVersion);
    } else {
        // With the version unchanged nothing is written; the other two branches go on to store the
        // running version.
        return;
    }
    report.SetLastVersion(version);
}

void BiReport::ReportAppUpdateOpen(const std::string& last_version) {
    auto& data = DataCenter::Instance();
    Report("app_update_open", {{"last_version", last_version},
                               {"last_daily_levelid", Int(data.DailyChallengeData().DailyLevel)},
                               {"last_classic_levelid", Int(data.GetNewestClassicLevelID())}});
}

void BiReport::ReportAppQuit(const std::string& scene, const std::string& type) {
    Report("app_quit", {{"scene", scene}, {"type", type}});
}

void BiReport::ReportAppResume(const std::string& scene, const std::string& type) {
    Report("app_resume", {{"scene", scene}, {"type", type}});
}

std::string BiReport::GetAppQuitResumeScene() {
    // Where the player is comes from the game's root, which sees the screens.
    auto* where = Wired<IPlayerLocation>::Get();
    // Without a provider or a user interface, none of the questions below can be put.
    if (where == nullptr || !where->HasUI()) return "other";
    // The order of the checks is the priority, since several can be true at once. Being in a level
    // beats any open window, and "UIHome" comes last so that a window open together with it gives
    // the scene.
    if (where->IsInLevel()) return where->LevelSessionMode() == LevelMode::DailyChallenge ? "daily_gaming" : "classic_gaming";
    if (where->IsWindowOpen("UIBgCheck")) return "new_bg";
    if (where->IsWindowOpen("UINewBadge")) return "travel_display";
    // Only a classic settle has a scene of its own; a daily one falls through to the window
    // checks.
    if (where->IsInSettle() && where->LevelSessionMode() == LevelMode::Classic) return "classic_success";
    if (where->IsWindowOpen("UIQuote")) return "quotes_collected";
    if (where->IsWindowOpen("UIDaily")) return "daily";
    if (where->IsWindowOpen("UIHome")) return "home";
    return "other";
}

namespace {

// Why the app or the level was left, as both quit types tell it.
std::string QuitType(std::string& remembered) {
    auto& ads = AdManager::Instance();
    // The assignment both stores the reason and returns it. The caller passes in its own string,
    // so the app and the level remember separately.
    if (ads.IsRewardShow()) return remembered = "reward_ad";
    if (ads.IsInterstitialAdShow()) return remembered = "inter_ad";
    // An ordinary quit wipes an older ad reason, which would otherwise turn up at the next resume.
    remembered.clear();
    return "front_to_back";
}

}  // namespace

std::string BiReport::GetAppQuitResumeType(bool quit) {
    if (quit) return QuitType(_appQuitType);
    // A notification wins and the remembered type waits for a later resume.
    if (!LastRemoteNotificationId().empty()) return "push";
    // Taking the text also empties it, so an ad explains one resume only: after a quit during a
    // rewarded ad the first resume gives "reward_ad", and a further one without a new quit gives
    // "front_to_back".
    if (!_appQuitType.empty()) return std::exchange(_appQuitType, std::string());
    return "front_to_back";
}

// Works like GetAppQuitResumeType but on its own string, so an app resume doesn't use up the
// level's reason. Notifications play no part here.
std::string BiReport::GetGameQuitContinueType(bool quit) {
    if (quit) return QuitType(_gameQuitScene);
    if (!_gameQuitScene.empty()) return std::exchange(_gameQuitScene, std::string());
    return "back_to_front";
}

std::string BiReport::LastRemoteNotificationId() {
    auto* module = Plinthar::GameServices::GameContext::JustResolveAPI<Corvelle::Notifications::NotificationsModule>();
    // A missing module and a missing id both become an empty string, which the callers read as
    // "not opened from a notification".
    if (module == nullptr || !module->LastNotificationId()) return {};
    return *module->LastNotificationId();
}

// Coins and records

void BiReport::ReportCoinChange(const std::string& scene, int num) { Report("coin_change", {{"scene", scene}, {"num", Int(num)}}); }

void BiReport::ReportQuoteCollect(int quote_id, const std::string& date) {
    Report("quote_collect", {{"quote_id", Int(quote_id)}, {"date", date}});
}

// Goes out as "daily_tasks_reward_get"; look for that event name in the analytics data, not for
// the method's.
void BiReport::ReportPurchaseClick(int which) { Report("daily_tasks_reward_get", {{"which", Int(which)}}); }

// Level play

void BiReport::ReportGameNewDailyStart(const std::string& scene, int startday) {
    // Adds the word map id by itself because ReportCommon leaves it out; the event has no
    // "rank_lid".
    ReportCommon("game_daily_start", {{"scene", scene}, {"start_day", Int(startday)}, {"qid", Int(GetWordMapID())}});
}

void BiReport::ReportGameNewStart() {
    // First counted, so the level's own start is in its "rank_lid".
    DataCenter::Instance().BiReportData().AddLevelStartTimes(1);
    // With 4 starts saved before this call, the event carries a rank_lid of 5.
    ReportGameCommon1("game_new_start", {{"scene", std::string("new")}});
}

// Uses the fullest layer, so a continued level reports its totals as well as what is left to find.
void BiReport::ReportGameContinue(const std::string& scene) { ReportGameCommon2("game_continue", {{"scene", scene}}); }

void BiReport::ReportGameContinueFromSaved() { Report("game_continue_from_saved_play"); }

void BiReport::ReportGameQuit(const std::string& scene, bool is_guide_quit) {
    ReportGameCommon3("game_quit", {{"scene", scene}, {"is_guide_quit", Flag(is_guide_quit)}});
}

void BiReport::ReportGameWin(float win_time) {
    auto& data = DataCenter::Instance();
    auto level = Level();
    // The casts give both branches the same base type, so the reference binds to the saved record
    // without copying it. Without a level in play the classic record is used.
    const LevelData& record = level && level->Mode == LevelMode::DailyChallenge
                                  ? static_cast<const LevelData&>(data.DailyChallengeLevelData())
                                  : static_cast<const LevelData&>(data.ClassicLevelData());
    std::string sequence;
    if (auto* where = Wired<IPlayerLocation>::Get()) {
        for (const auto& word : where->FoundAnswerWords()) {
            // The separator goes in front of each word but the first, so CAT and DOG become
            // "CAT_DOG". Without a provider the sequence stays empty.
            if (!sequence.empty()) sequence += '_';
            sequence += word;
        }
    }
    // The swipe, hint and bonus figures come from the saved record, so it must still hold this
    // level when the win is reported; clearing it earlier would lose them.
    ReportGameCommon("game_win", {{"win_time", F2(win_time)},
                                  {"total_swipes", Int(record.TotalSwipeTimes)},
                                  {"invalid_swipes", Int(record.InvalidSwipeTimes)},
                                  {"bonus_words_num", Int(static_cast<int>(record.FoundBonusWords.size()))},
                                  {"win_hint_num", Int(record.TotalHintCount)},
                                  {"win_rotate_num", Int(record.TotalRotateCount)},
                                  {"word_sequence", sequence}});
}

void BiReport::ReportItemUse(const std::string& which, float use_time) {
    // Element 0 is the number of answer words still to find; the other two values aren't needed.
    auto remaining = std::get<0>(GetCurrentLevelInfo());
    ReportGameCommon("item_use", {{"which", which}, {"use_time", F2(use_time)}, {"remaining_words", Int(remaining)}});
}

void BiReport::ReportTargetWordSwipe(const std::string& swipe_letter, const WordLine& searchLine, bool is_reverse,
                                     float search_time, bool is_hidden) {
    // is_reverse and is_hidden go out as real bools here, not as the 1 or 0 that Flag gives other
    // events.
    ReportGameCommon0("target_word_swipe",
                      {{"is_reverse", is_reverse}, {"search_time", F2(search_time)}, {"is_hidden", is_hidden}},
                      swipe_letter, searchLine);
}

// This and the next two swipe reports have the same fields and differ only in the event name, so
// their rows can be compared directly.
void BiReport::ReportBonusWordSwipe(const std::string& swipe_letter, const WordLine& searchLine) {
    ReportGameCommon0("bonus_word_swipe", {}, swipe_letter, searchLine);
}

void BiReport::ReportRepeatWordSwipe(const std::string& swipe_letter, const WordLine& searchLine) {
    ReportGameCommon0("repeat_word_swipe", {}, swipe_letter, searchLine);
}

void BiReport::ReportInvalidSwipe(const std::string& swipe_letter, const WordLine& searchLine) {
    ReportGameCommon0("invalid_swipe", {}, swipe_letter, searchLine);
}

void BiReport::ReportComboOn() {
    auto [targets, bonuses] = GetCurrentFoundWordCount();
    ReportCommon("combo_on", {{"target_words_num", Int(targets)}, {"bonus_words_num", Int(bonuses)}});
}

void BiReport::ReportComboOff(int target, int bounds, bool isWin) {
    // Only the target count is lowered by 2: 5 targets and 1 bonus word are sent as 3 and 1. There
    // is no lower limit, so fewer than 2 targets would give a negative number.
    ReportCommon("combo_off", {{"combo_target_num", Int(target - 2)}, {"combo_bonus_num", Int(bounds)}, {"is_game_win", Flag(isWin)}});
}

void BiReport::ReportStreakIgnite(const std::string& date, int streakCount, bool isGuide) {
    // Lists the five location fields itself instead of calling ReportGameCommon. A field added to
    // that layer won't appear in this event unless it is added here too.
    Report("streak_ignite", {{"activity_name", GetActivityName()},
                             {"activity_id", Int(GetActivityID())},
                             {"levelid", Int(GetLevelID())},
                             {"qid", Int(GetWordMapID())},
                             {"rank_lid", Int(GetRankLid())},
                             {"streak_date", date},
                             {"streak_days", Int(streakCount)},
                             {"is_guide", Flag(isGuide)}});
}

// Sent directly, so the user properties aren't refreshed for it.
void BiReport::ReportTwisterTipShow(int num) { SendDirect("twister_tip_show", {{"type", Int(num)}}); }

void BiReport::ReportTwisterGuideClick() { Report("twister_guide_click"); }

// Screens shown

void BiReport::ReportHomePv() { Report("home_pv"); }
void BiReport::ReportDailyPv() { Report("daily_pv"); }
void BiReport::ReportClassicGamingPv() { Report("classic_gaming_pv"); }
void BiReport::ReportDailyGamingPv() { Report("daily_gaming_pv"); }
void BiReport::ReportClassicSuccessPv(bool is_daily) { Report("classic_success_pv", {{"is_daily", Flag(is_daily)}}); }

// Eight ints in a row: the compiler won't notice two swapped arguments, so the order has to match
// the call in UIStatistics::OnVisible.
void BiReport::ReportStatisticsPv(int level_completed, int total_words, int bonus_words, int quotes_collected,
                                  int travel_points, int countries_unlocked, int places_unlocked, int badges_collected) {
    Report("statistics_pv", {{"level_completed", Int(level_completed)},
                             {"total_words", Int(total_words)},
                             {"bonus_words", Int(bonus_words)},
                             {"quotes_collected", Int(quotes_collected)},
                             {"travel_points", Int(travel_points)},
                             {"countries_unlocked", Int(countries_unlocked)},
                             {"places_unlocked", Int(places_unlocked)},
                             {"badges_collected", Int(badges_collected)}});
}

void BiReport::ReportBonusWordsPv(const std::string& scene, const std::string& type, int progress) {
    Report("bonus_words_pv", {{"scene", scene}, {"type", type}, {"progress", Int(progress)}});
}

void BiReport::ReportMoreCoinsPv(const std::string& type) { Report("more_coins_pv", {{"type", type}}); }
void BiReport::ReportTravelRewardPv(int points) { Report("travel_reward_pv", {{"points", Int(points)}}); }
void BiReport::ReportTravelDisplayPv(int places) { Report("travel_display_pv", {{"places", Int(places)}}); }

void BiReport::ReportMegaPv(const std::string& scene, bool isready) {
    // The event name is "travel_collection_pv", and readiness is sent as 1 or 0.
    Report("travel_collection_pv", {{"scene", scene}, {"is_ready", Flag(isready)}});
}

void BiReport::ReportQuotesPv(int quotes_count) { Report("quotes_pv", {{"quotes_count", Int(quotes_count)}}); }
void BiReport::ReportStreakPV(int current_streak) { Report("streak_pv", {{"current_streak", Int(current_streak)}}); }
void BiReport::ReportDailyTasksPv(const std::string& scene) { Report("daily_tasks_pv", {{"scene", scene}}); }
void BiReport::ReportWordBrainPv(const std::string& scene) { Report("word_brain_pv", {{"scene", scene}}); }
void BiReport::ReportRateUsPv() { Report("rate_us_pv"); }
void BiReport::ReportFeedbackPv() { Report("feedback_pv"); }
void BiReport::ReportPrivacyPv() { Report("privacy_pv"); }

// Dialogs and clicks

void BiReport::ReportDlgClose(const std::string& type) { Report("dlg_close", {{"type", type}}); }
// Maps 0 to "dlg_click" and any other number to "blank_click", the same two texts that the
// statistics dialog passes on closing.
void BiReport::ReportDlgClose(int type) { ReportDlgClose(std::string(type == 0 ? "dlg_click" : "blank_click")); }

void BiReport::ReportSwitchClick(const std::string& switch_name, bool state) {
    Report("switch_click", {{"switch_name", switch_name}, {"state", Flag(state)}});
}

void BiReport::ReportClassicPlayClick(const std::string& scene) { Report("classic_play_click", {{"scene", scene}}); }
void BiReport::ReportDailyClick(const std::string& scene) { Report("daily_click", {{"scene", scene}}); }
void BiReport::ReportTravelDisplayClick(const std::string& scene) { Report("travel_display_click", {{"scene", scene}}); }
void BiReport::ReportTravelPointsClick(const std::string& scene) { Report("travel_points_click", {{"scene", scene}}); }
void BiReport::ReportRewardClaimClick(const std::string& scene) { Report("reward_claim_click", {{"scene", scene}}); }
void BiReport::ReportDoubleClaimClick(const std::string& scene) { Report("double_claim_click", {{"scene", scene}}); }
void BiReport::ReportWatchClick() { Report("watch_click"); }
void BiReport::ReportWinCoinsClick() { Report("classic_win_coins_click"); }

void BiReport::ReportDisplayCheckClick(int place_id, bool is_bg_unlock, bool is_badge_unlock) {
    Report("display_check_click",
           {{"place_id", Int(place_id)}, {"is_bg_unlock", Flag(is_bg_unlock)}, {"is_badge_unlock", Flag(is_badge_unlock)}});
}

// The click, success and failure events share type and place_id, so a download can be followed
// from one to the next. Only the click also tells whether the badge is unlocked.
void BiReport::ReportDownloadClick(const std::string& type, int place_id, bool is_badge_unlock) {
    Report("download_click", {{"type", type}, {"place_id", Int(place_id)}, {"is_badge_unlock", Flag(is_badge_unlock)}});
}

void BiReport::ReportDownloadSucceed(const std::string& type, int place_id) {
    Report("download_succeed", {{"type", type}, {"place_id", Int(place_id)}});
}

void BiReport::ReportDownloadFail(const std::string& type, int place_id) {
    Report("download_fail", {{"type", type}, {"place_id", Int(place_id)}});
}

void BiReport::ReportContactUsClick() { Report("contact_us_click"); }
void BiReport::ReportRateSubmitClick(int star) { Report("rate_submit_click", {{"star", Int(star)}}); }
// Sends the text exactly as passed in; any trimming or limit on its length is up to the caller.
void BiReport::ReportFeedbackSend(const std::string& content) { Report("feedback_send", {{"content", content}}); }
void BiReport::ReportPrivacyAcceptClick() { Report("privacy_accept_click"); }
void BiReport::ReportTosClick(const std::string& scene) { Report("tos_click", {{"scene", scene}}); }
void BiReport::ReportPrivacyPolicyClick(const std::string& scene) { Report("privacy_policy_click", {{"scene", scene}}); }

// Features and collections

void BiReport::ReportBgUnlock(int bg_id) { Report("bg_unlock", {{"bg_id", Int(bg_id)}}); }
void BiReport::ReportBadgeUnlock(int badge_id) { Report("badge_unlock", {{"badge_id", Int(badge_id)}}); }
// The count travels under the key "which" and is sent unchanged, unlike the level in
// ReportWordBrainRewardGet.
void BiReport::ReportTravelItemUnlock(int count) { Report("travel_item_unlock", {{"which", Int(count)}}); }
void BiReport::ReportTravelItemCheck(int count) { Report("travel_item_check", {{"which", Int(count)}}); }
// Callers count levels from 0 and the event counts from 1, so level 0 is sent as 1.
void BiReport::ReportWordBrainRewardGet(int level) { Report("word_brain_reward_get", {{"which", Int(level + 1)}}); }
void BiReport::ReportGuideShow(const std::string& guide_name) { Report("guide_show", {{"guide_name", guide_name}}); }
void BiReport::ReportBonusGuideShow(const std::string& scene) { Report("bonus_guide_show", {{"scene", scene}}); }
void BiReport::ReportDailyGuideShow(const std::string& scene) { Report("daily_guide_show", {{"scene", scene}}); }

void BiReport::ReportGuideDismiss(const std::string& guide_name, double interval_time, bool is_app_quit) {
    // interval_time stays a double, whereas win_time, use_time and search_time are sent as text
    // with two decimals.
    Report("guide_dismiss", {{"guide_name", guide_name}, {"interval_time", interval_time}, {"is_app_quit", Flag(is_app_quit)}});
}

void BiReport::ReportBadgeCheckClick(int badge_id) { Report("badge_check_click", {{"badge_id", Int(badge_id)}}); }
void BiReport::ReportCurrentCountryClick() { Report("current_country_click"); }
