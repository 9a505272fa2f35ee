/*
 * Matches the attribution campaign against remote rules and sends the event of the first rule that
 * fits. StartHandle ends early when a match was already reported or there are no readable rules.
 * If the campaign is known it is matched at once; otherwise a subscription waits for campaign
 * changes and removes itself after a match. The reported mark in ReporterPreference is checked on
 * both paths.
 */
#include "analytics/events/UserTrafficSourceTagHandler.h"

#include <memory>

#include "analytics/AttributeModule.h"
#include "analytics/events/RemoteArrayReader.h"
#include "analytics/events/ReporterPreference.h"
#include "analytics/events/UserTagEventLogger.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/GameContext.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
// The subscription waiting for a campaign, kept until one matches.
engine::EventHandle& Listening() {
    static engine::EventHandle handle = 0;
    return handle;
}
}  // namespace

std::optional<std::vector<UserTrafficSource>> UserTrafficSourceCondition::CompileCondition(const std::string& json) {
    return RemoteArrayReader::TryRead<UserTrafficSource>(json);
}

void UserTrafficSourceTagHandler::Reset() { Listening() = 0; }

// The order of the rules decides: for campaign "summer_1" with the conditions "sum" and "summer",
// in that order, the first rule's event is sent and the second rule is not tried. The search is
// case-sensitive, and an empty condition is found in any campaign.
bool UserTrafficSourceTagHandler::Match(IAnalysis* analysis, const std::vector<UserTrafficSource>& rules,
                                        const std::string& campaign) {
    for (const auto& rule : rules) {
        if (campaign.find(rule.event_condition) == std::string::npos) continue;
        AnalysisExtension::SendEvent(analysis, rule.event_name);
        UserTagEventLogger::Log("满足 condition [" + rule.event_condition + "] 上报事件 [" + rule.event_name + "].",
                                LogLevel::Info);
        // Makes later starts, and later campaign changes, stop before matching.
        ReporterPreference::SetReported();
        return true;
    }
    return false;
}

void UserTrafficSourceTagHandler::StartHandle(IAnalysis* analysis, RemoteConfig::IRemoteConfig* config) {
    UserTagEventLogger::Log("Initialize UserTrafficSourceTagHandler", LogLevel::Debug);
    if (ReporterPreference::IsReported()) {
        UserTagEventLogger::Log("当前已匹配成功过用户标签，不再匹配", LogLevel::Info);
        return;
    }
    const std::string value =
        config ? config->GetValue("user_traffic_source", RemoteConfig::RemoteSource::Firebase).StringValue() : "";
    UserTagEventLogger::Log("user_traffic_source = " + value + ".", LogLevel::Info);
    if (value.empty()) return;
    auto rules = UserTrafficSourceCondition::CompileCondition(value);
    if (!rules) {
        UserTagEventLogger::Log("user_traffic_source parse to conditions empty.", LogLevel::Info);
        return;
    }
    auto* attribution = Plinthar::GameServices::GameContext::Resolve<IAttribution>();
    if (!attribution) return;
    auto campaign = attribution->GetCampaignDirectly().value_or("");
    if (!campaign.empty()) {
        UserTagEventLogger::Log("获取Campaign：" + campaign + "，开始匹配Condition", LogLevel::Info);
        Match(analysis, *rules, campaign);
        return;
    }
    // The callback runs after this function has returned, so it shares ownership of the rules. The
    // analysis pointer is captured as it is and must stay valid as long as the subscription.
    auto shared = std::make_shared<std::vector<UserTrafficSource>>(std::move(*rules));
    Listening() = attribution->AddCampaignChangedEvent([analysis, shared](IAttribution* sender, const std::string& c) {
        UserTagEventLogger::Log("监听到新的Campaign变化:" + c, LogLevel::Info);
        // Once per installation, even should a change arrive after the match.
        if (c.empty() || ReporterPreference::IsReported() || !Match(analysis, *shared, c)) return;
        if (auto handle = Listening()) sender->RemoveCampaignChangedEvent(handle);
        Listening() = 0;
    });
    UserTagEventLogger::Log("获取Campaign失败，开始监听Campaign变化", LogLevel::Info);
}

}  // namespace Corvelle::Analysis
