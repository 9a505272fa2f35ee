#pragma once
#include <map>
#include <string>
#include <string_view>

#include "analytics/experiments/ExperimentGroup.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/ui/shell/IExperimentFlags.h"

namespace Plinthar::Experiment {
class IGroupExperiment;
}

// The experiment groups the game reads.
class ABTestManager : public Singleton<ABTestManager>, public IExperimentFlags {
public:
    static constexpr const char* WordBrainList = "word_brain_list";
    static constexpr const char* RewordSceneDelay = "reword_scene_delay";
    static constexpr const char* LinkTest = "link_test";
    static constexpr const char* TpFeedback = "tp_feedback";

    // The groups are known when it completes; awaited once during loading.
    // A failure is logged and the groups not yet read stay A.
    engine::Task<> InitAsync();
    // A for anything below B (not in the map, Invalidate).
    Plinthar::ExperimentGroup GetExperimentGroup(std::string_view expName) const;
    // False for Invalidate, and when the experiment service refuses (a toast
    // says why).
    bool SetExperimentGroup(const std::string& expName, Plinthar::ExperimentGroup group);

    bool IsBrainTest() const { return StoredGroup(WordBrainList) == Plinthar::ExperimentGroup::B; }
    bool IsRewordDelayTest() const { return StoredGroup(RewordSceneDelay) == Plinthar::ExperimentGroup::B; }
    bool IsTpFeedbackGroup() const { return GetExperimentGroup(TpFeedback) == Plinthar::ExperimentGroup::B; }
    // The mega event and travel keys run until the player's mega test is closed.
    bool IsMegaTest() const;
    // Coins for every letter of a hidden word: only for players on the
    // iPhone in India, so never on Android.
    bool IsHiddenCoin() const { return _isIndian && !_isAndroid; }
    bool IsQuestionBAndNotIndia() const { return _isAndroid && !_isIndian; }
    bool IsUITest() const { return _isAndroid; }
    // The twister-plus look; off in this build.
    bool IsTwisterPlus() const override { return false; }
    // Keeps the map's own title on twister levels; on in this build.
    bool IsTwisterClamp() const { return true; }
    bool IsAndroid() const override { return _isAndroid; }
    void SetIsAndroid(bool android) { _isAndroid = android; }

    // Closes the mega test for good for players of 1.1.4 and 1.1.5 who never
    // took a key and are far past where it starts.
    void CheckMegaLevel();

private:
    engine::Task<> InitGroups();
    void SetExpGroupsMap();
    Plinthar::ExperimentGroup StoredGroup(std::string_view expName) const;

    Plinthar::Experiment::IGroupExperiment* _expClient = nullptr;
    std::map<std::string, Plinthar::ExperimentGroup, std::less<>> _expGroups;
    bool _isIndian = false;
    bool _isAndroid = false;
};
