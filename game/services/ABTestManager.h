#pragma once
#include <map>
#include <string>
#include <string_view>

#include "analytics/experiments/ExperimentGroup.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/ui/shell/IExperimentFlags.h"

// The experiment groups the game reads.
class ABTestManager : public Singleton<ABTestManager>, public IExperimentFlags {
public:
    // The groups are known when it completes; awaited once during loading.
    engine::Task<> InitAsync();
    // Until the experiment service is wired up every player is in the control
    // group A of every experiment, unless a group was set below.
    Plinthar::ExperimentGroup GetExperimentGroup(std::string_view experiment) const;
    void SetExperimentGroup(const std::string& experiment, Plinthar::ExperimentGroup group);

    // The mega event and travel keys run until the player's mega test is closed.
    bool IsMegaTest() const;
    // The twister-plus look; off in this build.
    bool IsTwisterPlus() const override { return false; }
    // Keeps the map's own title on twister levels; on in this build.
    bool IsTwisterClamp() const { return true; }
    // Coins for every letter of a hidden word: only for players on the
    // iPhone in India, so never here.
    bool IsHiddenCoin() const { return false; }
    bool IsTpFeedbackGroup() const { return GetExperimentGroup("tp_feedback") == Plinthar::ExperimentGroup::B; }
    // Set when the experiment groups are initialised on Android.
    bool isAndroid = false;
    bool IsAndroid() const override { return isAndroid; }

private:
    std::map<std::string, Plinthar::ExperimentGroup, std::less<>> groups_;
};
