#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick::Api {

// The game's context attached to one ad request; the mediation reports it
// with its ad events as "activity_name", "activity_id", "levelid", "rank_lid".
class LocalExtraParams {
public:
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

    const std::string& GetActivityName() const { return activityName_; }
    std::int64_t GetActivityId() const { return activityId_; }
    std::int64_t GetLevelId() const { return levelId_; }
    std::int64_t GetRankId() const { return rankId_; }

    bool operator==(const LocalExtraParams&) const = default;

private:
    std::string activityName_;
    std::int64_t activityId_ = 0;
    std::int64_t levelId_ = 0;
    std::int64_t rankId_ = 0;
};

}  // namespace Tarnwick::Api
