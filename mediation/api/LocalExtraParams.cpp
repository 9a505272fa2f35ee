/*
 * Turns the context the game has set into two outputs: a list of typed parameters for analytics
 * events, and one JSON string. Both skip unset values, so a reader can tell an unset id from an id
 * of 0, which the getters cannot.
 */
#include "mediation/api/LocalExtraParams.h"

#include <nlohmann/json.hpp>

#include "mediation/bridge/plugin/AppInfo.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/NetworkUtils.h"

namespace Tarnwick::Api {

std::vector<Corvelle::Analysis::EventParameter> LocalExtraParams::BuildDataForAnalytics() const {
    using Core::Extensions;
    std::vector<Corvelle::Analysis::EventParameter> data;
    // The helper takes the optional itself, whereas the ids are dereferenced, which is valid only
    // behind their checks.
    if (activityName_) data.emplace_back(BiEventsKey::ActivityName, Extensions::ToAnalysisEventValue(activityName_));
    if (activityId_) data.emplace_back(BiEventsKey::ActivityId, *activityId_);
    if (levelId_) data.emplace_back(BiEventsKey::LevelId, *levelId_);
    if (rankId_) data.emplace_back(BiEventsKey::RankId, *rankId_);
    if (levelStartConfig_) {
        data.emplace_back(BiEventsKey::LevelStartConfig, Extensions::ToAnalysisEventValue(levelStartConfig_));
    }
    return data;
}

std::string LocalExtraParams::BuildDataForCustomData() const {
    // An ordered object: the keys go out in the order they are added.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // The name goes in whole here, without the helper that prepares it for analytics.
    if (activityName_) data[BiEventsKey::ActivityName] = *activityName_;
    if (activityId_) data[BiEventsKey::ActivityId] = *activityId_;
    if (levelId_) data[BiEventsKey::LevelId] = *levelId_;
    if (rankId_) data[BiEventsKey::RankId] = *rankId_;
    // These three keys don't depend on the game's values: with nothing set, the object holds just
    // them.
    data["user_pseudo_id"] = Plugins2::Core::AppInfo::GetUserPseudoId();
    data["version"] = Plugins2::Core::AppInfo::GetAppVersionName();
    data["lib_net_status"] = Core::NetworkUtils::GetNetworkStatus();
    return data.dump();
}

}  // namespace Tarnwick::Api
