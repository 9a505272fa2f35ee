#pragma once
#include <string>

namespace Tarnwick::Core {

// What a rewarded ad earned. The plug-in reports no type or amount, so every
// notice carries the one shared reward.
struct Reward {
    std::string Type;  // empty: none
    double Amount = 0;

    static const Reward& KReward() {
        static const Reward reward;
        return reward;
    }
    static const Reward& Create() { return KReward(); }
};

}  // namespace Tarnwick::Core
