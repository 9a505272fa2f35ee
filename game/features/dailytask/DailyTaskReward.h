#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}

// One reward chip of a task row: the amount and the reward's picture.
class DailyTaskReward : public engine::Component {
public:
    engine::Text* RewardCountTxt = nullptr;
    engine::Image* RewardIconImg = nullptr;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
