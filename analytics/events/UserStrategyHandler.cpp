/*
 * Groups the player by testing remote rules against the events sent so far, with one controller
 * per remote key. Events that arrive before start-up has finished wait in a pending set. The start
 * coroutine loads the stored event names, builds and compiles the controllers, gathers the names
 * their rules care about, and then merges the waiting events and runs a first check. After that, a
 * sent event is recorded if it is cared about and then passed to the controllers. One State object
 * holds all of this, and a generation counter lets a start that is still suspended notice that
 * Reset has replaced that state.
 */
#include "analytics/events/UserStrategyHandler.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/EventUtility.h"
#include "analytics/events/EcpmRecord.h"
#include "analytics/events/RemoteArrayReader.h"
#include "analytics/events/UserTagEventLogger.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "archive/Archives.h"
#include "core/analysis/IAnalysis.h"
#include "core/threading/FrameContext.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace Corvelle::Analysis {

using Plinthar::Archive::Archives;
using Plinthar::GameServices::LogLevel;

namespace {

constexpr const char* kReportedArchive = "Cv_Strategy_Reported_Events";
constexpr const char* kCaredArchive = "Cv_Strategy_Cared_Events";

struct State {
    std::int64_t firstOpenTime = 0;
    // A set, so an event sent twice while pending is kept once and the sending order is lost.
    std::set<std::string> pendingEvents;
    // Names stored by earlier runs together with those the current rules register.
    std::set<std::string> caredEvents;
    // Cared names sent at least once, in this run or an earlier one; static conditions are tested
    // against this set.
    std::set<std::string> caredReportedEvents;
    bool isPending = true;
    double lastCheckTime = 0;
    engine::Event<const StrategyContext&> changed;
    std::list<std::shared_ptr<IStrategyController>> controllers;
    IAnalysis* analysis = nullptr;
    engine::EventHandle send = 0, update = 0;
};

State& S() {
    static State state;
    return state;
}

// Moves on at each reset, so a start begun before it stops at its next step.
int& Generation() {
    static int generation = 0;
    return generation;
}

void Debug(const std::string& text) { UserTagEventLogger::Log(text, LogLevel::Debug); }
void Info(const std::string& text) { UserTagEventLogger::Log(text, LogLevel::Info); }

// UTC milliseconds since the Unix epoch, the unit in which firstOpenTime is compared.
std::int64_t NowMilliseconds() {
    return (engine::DateTime::UtcNow().Ticks() - engine::DateTime::UnixEpoch().Ticks()) /
           engine::TimeSpan::TicksPerMillisecond;
}

// Puts the whole set into the archive, replacing its value, but does not save it; each caller
// follows with Save.
void StoreReported() {
    auto archive = Archives::GetJsonArchive<AnalysisEventsContainer>(kReportedArchive);
    const auto& names = S().caredReportedEvents;
    archive->SetValue(AnalysisEventsContainer{{names.begin(), names.end()}});
}

}  // namespace

engine::Event<const StrategyContext&>& UserStrategyHandler::OnStrategyChangedEvent() { return S().changed; }
const std::list<std::shared_ptr<IStrategyController>>& UserStrategyHandler::Controllers() { return S().controllers; }
const std::set<std::string>& UserStrategyHandler::CaredEvents() { return S().caredEvents; }
const std::set<std::string>& UserStrategyHandler::CaredReportedEvents() { return S().caredReportedEvents; }
std::int64_t UserStrategyHandler::FirstOpenTime() { return S().firstOpenTime; }

void UserStrategyHandler::Reset() {
    auto& s = S();
    if (s.analysis && s.send) s.analysis->OnSendEvent().Remove(s.send);
    if (s.update) Plinthar::GameServices::FrameContext::Instance().RemoveUpdateHandler(s.update);
    // Both subscriptions must be removed first, because this assignment drops their handles. It
    // also sets isPending again, so events wait until the next start has finished.
    s = State{};
    // The counter lives outside State, so the assignment above cannot set it back to a value that
    // a suspended start still holds.
    ++Generation();
}

// Replaces an earlier subscription, so one event is not handled twice. The pointer is kept and
// used again here and in Reset, so the object must live until then. Null is ignored and leaves the
// current subscription in place.
void UserStrategyHandler::StartListeningEvents(IAnalysis* analysis) {
    if (!analysis) return;
    auto& s = S();
    if (s.analysis && s.send) s.analysis->OnSendEvent().Remove(s.send);
    s.analysis = analysis;
    s.send = analysis->OnSendEvent().Add([](const EventInfo& e) { OnSendEvent(e); });
    Debug("StartListeningEvents");
}

// Turns the throwing name check into a yes or no. Exceptions other than invalid_argument still
// reach the caller.
bool UserStrategyHandler::IsUsableKey(const std::string& remoteKey) {
    try {
        EventUtility::CheckEventName(remoteKey);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// The default key has fixed archive names, while a key such as "abc" gets "abc_user" and
// "abc_container". Changing either scheme would cut players off from their stored group and tags.
std::shared_ptr<IStrategyController> UserStrategyHandler::BuildController(const std::string& remoteKey) {
    if (remoteKey == DefaultKey) {
        return std::make_shared<StrategyGroupController>(remoteKey, "Cv_User_Strategy", "Cv_Label_Container");
    }
    return std::make_shared<StrategyGroupController>(remoteKey, remoteKey + "_user", remoteKey + "_container");
}

void UserStrategyHandler::StartHandle(RemoteConfig::IRemoteConfig* config, std::int64_t firstOpenTime) {
    StartHandleAsync(config, firstOpenTime).Forget();
}

// The config pointer is used after the first wait, so it must still be valid then. With a null
// config only the DefaultKey group is built. After each wait that more work on the state follows,
// the generation is compared and a start overtaken by Reset ends.
engine::Task<> UserStrategyHandler::StartHandleAsync(RemoteConfig::IRemoteConfig* config, std::int64_t firstOpenTime) {
    auto& s = S();
    s.firstOpenTime = firstOpenTime;
    // Counts the hour from the start, since the first check is made at the end of this coroutine.
    s.lastCheckTime = engine::Time::UnscaledTime();
    if (!s.update) s.update = Plinthar::GameServices::FrameContext::Instance().AddUpdateHandler([] { OnUpdate(); });

    const int generation = Generation();
    auto reported = co_await Archives::GetJsonArchiveAsync<AnalysisEventsContainer>(kReportedArchive);
    if (Generation() != generation) co_return;
    if (auto stored = reported->Value()) s.caredReportedEvents.insert(stored->events.begin(), stored->events.end());

    const std::string value =
        config ? config->GetValue("user_grouping_key", RemoteConfig::RemoteSource::Firebase).StringValue() : "";
    Info("user_grouping_key = " + value + ".");
    std::vector<std::string> keys;
    if (!value.empty()) {
        // A list that cannot be read leaves keys empty, so the start goes on with the default
        // group.
        try {
            keys = RemoteArrayReader::Read<std::string>(value);
        } catch (const std::exception& e) {
            UserTagEventLogger::Log(std::string(e.what()), LogLevel::Warn);
        }
    }
    std::vector<std::string> groups;
    for (const auto& key : keys) {
        // Two controllers for one key would share the same archives, so a repeated key is taken
        // once, at its first place.
        if (std::find(groups.begin(), groups.end(), key) != groups.end()) continue;
        // A key names two archives and an event: one that is no valid event
        // name could leave the folder or share an archive with another key.
        if (!IsUsableKey(key)) {
            UserTagEventLogger::Log("[" + key + "] is no valid event name, strategy group skipped.", LogLevel::Warn);
            continue;
        }
        groups.push_back(key);
    }
    // The default group exists even when the remote list omits it; it then comes last.
    if (std::find(groups.begin(), groups.end(), DefaultKey) == groups.end()) groups.emplace_back(DefaultKey);
    for (const auto& key : groups) s.controllers.push_back(BuildController(key));
    for (const auto& controller : s.controllers) controller->Compile(config);

    auto caredArchive = co_await Archives::GetJsonArchiveAsync<AnalysisEventsContainer>(kCaredArchive);
    if (Generation() != generation) co_return;
    std::set<std::string> cared;
    if (auto stored = caredArchive->Value()) cared.insert(stored->events.begin(), stored->events.end());
    const std::size_t storedCount = cared.size();
    for (const auto& controller : s.controllers) {
        // Names are added and never taken out, so an event that an older rule cared about is still
        // recorded after that rule has gone.
        for (auto& name : controller->RegisteredEvents()) cared.insert(name);
    }
    S().caredEvents = cared;
    Info(engine::Format("Strategy cared events count :{0}.", static_cast<std::int64_t>(cared.size())));
    // The set can only have grown, so comparing sizes is enough to find a new name. With 3 stored
    // names and rules that register one of them and one new one, the size is 4 and the archive is
    // saved.
    if (cared.size() > storedCount) {
        caredArchive->SetValue(AnalysisEventsContainer{{cared.begin(), cared.end()}});
        (void)co_await caredArchive->Save();
        if (Generation() != generation) co_return;
    }
    if (UserTagEventLogger::Enabled(LogLevel::Debug)) {
        std::string lines = "CaredEvents:\n";
        for (const auto& name : S().caredEvents) lines += name + "\n";
        Info(lines);
    }

    // Subscribed before StartCheck, so listeners also hear of group changes made by the first
    // check. The key is copied because the handler outlives this loop.
    for (const auto& controller : S().controllers) {
        const std::string key = controller->RemoteKey();
        controller->OnStrategyChangedEvent().Add([key](const std::string& group, std::int32_t priority) {
            S().changed.Invoke(StrategyContext{group, key, priority});
        });
    }

    auto& state = S();
    // Cleared before StartCheck: an event sent by a group change during that check is then handled
    // at once, instead of joining a set that has already been emptied.
    state.isPending = false;
    auto pending = std::move(state.pendingEvents);
    state.pendingEvents.clear();
    bool added = false;
    for (const auto& name : pending) {
        // Waiting events are merged into the history but not passed to the controllers one by one;
        // the single StartCheck below decides with all of them in place.
        if (state.caredEvents.count(name) && state.caredReportedEvents.insert(name).second) added = true;
    }
    StartCheck();
    if (added) {
        StoreReported();
        (void)co_await Archives::GetJsonArchive<AnalysisEventsContainer>(kReportedArchive)->Save();
    }
}

void UserStrategyHandler::OnSendEvent(const EventInfo& eventInfo) { OnSendEvent(eventInfo.EventName); }

void UserStrategyHandler::OnSendEvent(const std::string& eventName) {
    auto& s = S();
    if (s.isPending) {
        s.pendingEvents.insert(eventName);
        Debug(eventName + " In Pending");
        return;
    }
    EventType type = EventType::NotCared;
    if (s.caredEvents.count(eventName)) {
        // The insert succeeds the first time a name is seen, which separates CaredNew from
        // CaredHistory. The name is in the set before the controllers run, so a static condition
        // naming this event already holds for them.
        if (s.caredReportedEvents.insert(eventName).second) {
            Debug(eventName + " 现在已被记录");
            StoreReported();
            Archives::GetJsonArchive<AnalysisEventsContainer>(kReportedArchive)->Save().Forget();
            type = EventType::CaredNew;
        } else {
            Debug(eventName + " 此前记录过");
            type = EventType::CaredHistory;
        }
    } else {
        Debug(eventName + " 不是关心的上报事件");
    }
    // A copy: a group's change event re-enters here.
    auto controllers = s.controllers;
    // Events that are not cared about are passed on too, marked NotCared.
    for (const auto& controller : controllers) controller->OnSendEvent(eventName, type);
}

// Works on a copy of the list, which keeps the controllers alive and the loop valid if a change
// handler alters the state.
void UserStrategyHandler::StartCheck() {
    auto controllers = S().controllers;
    for (const auto& controller : controllers) controller->DecideStrategy();
}

void UserStrategyHandler::OnUpdate() {
    auto& s = S();
    const double now = engine::Time::UnscaledTime();
    // With a last check at 12 s, a call at 3611 s returns and one at 3612 s checks again.
    if (now - s.lastCheckTime < CheckIntervalSeconds) return;
    Debug(engine::Format("OnUpdate checking--[{0}]-[{1}].", now, s.lastCheckTime));
    StartCheck();
    S().lastCheckTime = now;
}

// Tests one rule against the player's present group, the event history and the tags; the first
// test that fails ends it.
bool UserStrategyHandler::IsMatched(const Strategy& strategy, const UserStrategy& user,
                                    const IDynamicTagController& tags) {
    const auto& group = strategy.strategy_group;
    if (group == user.group) {
        Debug("[" + group + "] is the current group.");
        return false;
    }
    if (strategy.strategy_current_group != "NULL" && strategy.strategy_current_group != user.group) {
        Debug("[" + group + "] needs the current group [" + strategy.strategy_current_group + "].");
        return false;
    }
    // Equal priority is enough. A new UserStrategy has priority 1, so a rule with priority 0 is
    // refused and one with 1 passes.
    if (strategy.strategy_priority < user.priority) {
        Debug(engine::Format("[{0}] priority {1} < {2}.", group, strategy.strategy_priority, user.priority));
        return false;
    }
    // A limit of 24 adds 86,400,000 ms to the first open, and the rule holds up to and including
    // that moment. The hours are widened to 64 bits before the product, which would overflow 32
    // bits from 597 hours on.
    if (strategy.strategy_time_limit != -1 &&
        S().firstOpenTime + static_cast<std::int64_t>(strategy.strategy_time_limit) * 3'600'000 < NowMilliseconds()) {
        Debug(engine::Format("[{0}] time limit {1} h is over.", group, strategy.strategy_time_limit));
        return false;
    }
    // Each listed event must have been sent at some time, in any order; an empty list passes.
    for (const auto& name : strategy.strategy_static_condition) {
        if (!S().caredReportedEvents.count(name)) {
            Debug("[" + group + "] static condition [" + name + "] not reported.");
            return false;
        }
    }
    if (!strategy.strategy_dynamic_condition.empty()) {
        return std::all_of(strategy.strategy_dynamic_condition.begin(), strategy.strategy_dynamic_condition.end(),
                           [&](const std::string& tag) { return tags.ContainsTag(tag); });
    }
    return true;
}

}  // namespace Corvelle::Analysis
