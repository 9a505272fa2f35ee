#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/data/records/DailyTaskRewardType.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Transform;
}
class DailyATaskData;
class DailyTaskReward;

// The state block of a task row: locked, to do (with its reward chips) or done.
class DailyTaskState : public engine::Component {
public:
    struct IconSprite {
        int Type = 0;
        std::string Img;  // a picture's address
    };

    engine::GameObject* Completed = nullptr;
    engine::GameObject* UnCompleted = nullptr;
    engine::GameObject* Lock = nullptr;
    DailyTaskReward* RewardItem = nullptr;
    engine::Transform* RewardParent = nullptr;
    engine::Animator* CompAni = nullptr;
    std::vector<IconSprite> Icons;
    // Where the coins of each reward type start flying: the chip's "icon".
    std::map<DailyTaskRewardType, engine::RectTransform*> RewardItemDic;

    void SetData(const DailyATaskData& data);
    // The done mark, with its tick animation.
    void ShowCompleted();

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
