/*
 * Picks one strategy group for the player from a remotely configured list and keeps the choice in
 * an archive. Compile must have read the rules before events can lead to a choice: it parses the
 * list under the remote key and gathers the static and dynamic event names into two sets.
 * OnSendEvent looks each event up in those sets and, when it counts, has DecideStrategy test the
 * rules in list order. The first match goes to SaveToUser, which stores the group, clears the tag
 * controller and tells analytics and the subscribers.
 */
#include "analytics/events/StrategyGroupController.h"

#include "analytics/events/UserStrategyHandler.h"
#include "analytics/events/UserTagEventLogger.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "archive/Archives.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"
#include "engine/core/Format.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
void Debug(const std::string& text) { UserTagEventLogger::Log(text, LogLevel::Debug); }
void Info(const std::string& text) { UserTagEventLogger::Log(text, LogLevel::Info); }
}  // namespace

// The arguments are moved into the members, so the body has to read the members: the parameters no
// longer hold their text by then.
StrategyGroupController::StrategyGroupController(std::string remoteKey, std::string strategyArchiveKey,
                                                 std::string dynamicTagArchiveKey)
    : StrategyArchiveKey(std::move(strategyArchiveKey)),
      DynamicTagArchiveKey(std::move(dynamicTagArchiveKey)),
      remoteKey_(std::move(remoteKey)) {
    Archive = Plinthar::Archive::Archives::GetJsonArchive<UserStrategy>(StrategyArchiveKey);
    // With nothing stored yet a default group is put in, because the next line and DecideStrategy
    // dereference the value without a check.
    if (!Archive->MemoryValue()) Archive->SetValue(UserStrategy{});
    const auto& user = *Archive->MemoryValue();
    Info(engine::Format("当前[{0}]策略分组为: {1},优先级： {2}.", remoteKey_, user.group, user.priority));
    Analysis = Core::Cv::Resolve<IAnalysis>();
    TagController = std::make_unique<DynamicTagController>(DynamicTagArchiveKey);
}

// Names come in rule order and repeats stay: two rules that both list one event return it twice.
// Dynamic events are not included, and before a successful Compile the list is empty.
std::vector<std::string> StrategyGroupController::RegisteredEvents() const {
    std::vector<std::string> names;
    if (!Strategies) return names;
    for (const auto& s : *Strategies) names.insert(names.end(), s.strategy_static_condition.begin(),
                                                   s.strategy_static_condition.end());
    return names;
}

void StrategyGroupController::Compile(RemoteConfig::IRemoteConfig* config) {
    const std::string value =
        config ? config->GetValue(remoteKey_, RemoteConfig::RemoteSource::Firebase).StringValue() : "";
    if (value.empty()) {
        Info(remoteKey_ + " is null. Strategy:[" + remoteKey_ + "] not apply.");
        return;
    }
    Info(remoteKey_ + " = " + value + "].");
    try {
        Strategies = RemoteArrayReader::Read<Strategy>(value);
    } catch (const std::exception& e) {
        UserTagEventLogger::Log(std::string(e.what()), LogLevel::Error);
        // A failed parse also drops the rules of an earlier Compile, so DecideStrategy returns at
        // once. An empty remote value returns before this point and leaves earlier rules in force.
        Strategies.reset();
    }
    if (!Strategies) {
        Info(remoteKey_ + " Compile strategy conditions is empty.");
        return;
    }
    CaredEvents.clear();
    DynamicEvents.clear();
    for (const auto& s : *Strategies) {
        CaredEvents.insert(s.strategy_static_condition.begin(), s.strategy_static_condition.end());
        DynamicEvents.insert(s.strategy_dynamic_condition.begin(), s.strategy_dynamic_condition.end());
    }
}

void StrategyGroupController::OnSendEvent(const std::string& eventName, EventType eventType) {
    bool newTag = false;
    if (DynamicEvents.count(eventName)) newTag = TagController->SendTag(eventName);
    // A static event counts only when it arrives as CaredNew. A dynamic event counts under any
    // type, but only if SendTag returned true for it.
    if ((CaredEvents.count(eventName) && eventType == EventType::CaredNew) || newTag) {
        Debug("Event checking " + eventName);
        DecideStrategy();
    }
}

void StrategyGroupController::DecideStrategy() {
    Debug("====================================开始检查[" + remoteKey_ +
          "] 策略====================================");
    if (!Strategies) {
        Debug("分组策略为空.");
        return;
    }
    const UserStrategy user = *Archive->MemoryValue();
    for (const auto& strategy : *Strategies) {
        // List order decides between several matches: if the second and third rules both match,
        // the second is saved and the third is never tested.
        if (UserStrategyHandler::IsMatched(strategy, user, *TagController)) {
            Debug("Strategy [" + strategy.strategy_group + "] matched success.");
            SaveToUser(strategy);
            break;
        }
        Debug("Strategy [" + strategy.strategy_group + "] not matched.");
    }
    Debug("====================================结束检查[" + remoteKey_ +
          "] 策略====================================");
}

// Subscribers are called last, so they find the new group already in the archive and the tag
// controller already cleared. The save is not awaited.
void StrategyGroupController::SaveToUser(const Strategy& strategy) {
    Archive->SetValue(UserStrategy{strategy.strategy_group, strategy.strategy_priority});
    Archive->Save().Forget();
    TagController->Clear();
    Debug("User Strategy Group Changed!To " + strategy.strategy_group);
    AnalysisExtension::SendEvent(Analysis, remoteKey_,
                                 {EventParameter("group_name", strategy.strategy_group),
                                  EventParameter("strategy_priority", strategy.strategy_priority)});
    changed_.Invoke(strategy.strategy_group, strategy.strategy_priority);
}

}  // namespace Corvelle::Analysis
