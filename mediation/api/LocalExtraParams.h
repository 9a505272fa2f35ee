#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/EventParameter.h"

namespace Tarnwick::Api {

// The game's context attached to one ad request; the mediation reports it
// with its ad events. Each value is unset until the game sets it.
class LocalExtraParams {
public:
    struct BiEventsKey {
        static constexpr const char* ActivityName = "activity_name";
        static constexpr const char* ActivityId = "activity_id";
        static constexpr const char* LevelId = "levelid";
        static constexpr const char* RankId = "rank_lid";
        static constexpr const char* LevelStartConfig = "level_start_config";
    };

    static LocalExtraParams Create() { return {}; }
    LocalExtraParams Copy() const { return *this; }

    LocalExtraParams& ActivityName(std::string name) {
        activityName_ = std::move(name);
        return *this;
    }
    LocalExtraParams& ActivityId(std::int64_t id) {
        activityId_ = id;
        return *this;
    }
    LocalExtraParams& LevelId(std::int64_t id) {
        levelId_ = id;
        return *this;
    }
    LocalExtraParams& RankId(std::int64_t id) {
        rankId_ = id;
        return *this;
    }
    LocalExtraParams& LevelStartConfig(std::string config) {
        levelStartConfig_ = std::move(config);
        return *this;
    }

    // Empty, or 0, when unset.
    std::string GetActivityName() const { return activityName_.value_or(""); }
    std::int64_t GetActivityId() const { return activityId_.value_or(0); }
    std::int64_t GetLevelId() const { return levelId_.value_or(0); }
    std::int64_t GetRankId() const { return rankId_.value_or(0); }
    std::string GetLevelStartConfig() const { return levelStartConfig_.value_or(""); }

    // The values that are set, in key order, texts cut for analytics.
    std::vector<Corvelle::Analysis::EventParameter> BuildDataForAnalytics() const;
    // Compact JSON of the set values with the user's pseudo id, the app's
    // version and the network status (no level start configuration).
    std::string BuildDataForCustomData() const;

    bool operator==(const LocalExtraParams&) const = default;

private:
    std::optional<std::string> activityName_;
    std::optional<std::int64_t> activityId_;
    std::optional<std::int64_t> levelId_;
    std::optional<std::int64_t> rankId_;
    std::optional<std::string> levelStartConfig_;
};

}  // namespace Tarnwick::Api
