/*
 * Holds the rules for experiment configs and for the group an experiment reports. Configs are
 * checked for id, name and, for remote ones, variants; Sync then copies them into the runtime
 * experiments, which can also be rebuilt from stored records. The reported group is chosen by
 * precedence: a forced group hides the experiment's own, and in a local experiment a distributed
 * group hides both. GroupCount comes from the weights or variants, so those must be in place
 * before a group is forced or corrected.
 */
#include "analytics/experiments/Experiments.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/Format.h"

namespace Plinthar {

// Values 1 to 8 become "A" to "H", so 3 gives "C"; a value beyond them is printed as its number,
// so 9 gives "9".
std::string ToString(ExperimentGroup group) {
    if (group == ExperimentGroup::Invalidate) return "Invalidate";
    const int n = static_cast<int>(group);
    if (n >= 1 && n <= 8) return std::string(1, static_cast<char>('A' + n - 1));
    return std::to_string(n);
}

}  // namespace Plinthar

namespace Plinthar::Experiment {

namespace {
constexpr int MinIdInclude = 1;
// The upper bound itself is refused: 999 passes, 1000 does not.
constexpr int MaxIDExclude = 1000;

// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of UTF-8 text can be as
// plain char.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

const char* ToString(ExperimentObject target) {
    switch (target) {
        case ExperimentObject::All: return "All";
        case ExperimentObject::OnlyNewInstallUser: return "OnlyNewInstallUser";
        case ExperimentObject::OnlyUpgradeUser: return "OnlyUpgradeUser";
        case ExperimentObject::OnlyExperimentUser: return "OnlyExperimentUser";
        case ExperimentObject::OnlyNewUser: return "OnlyNewUser";
        case ExperimentObject::OnlyOldUser: return "OnlyOldUser";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "?";
}

const char* ToString(GroupConflictStrategy strategy) {
    switch (strategy) {
        case GroupConflictStrategy::NotSupported: return "NotSupported";
        case GroupConflictStrategy::RegroupNewInstallUser: return "RegroupNewInstallUser";
        case GroupConflictStrategy::RegroupAll: return "RegroupAll";
        case GroupConflictStrategy::RegroupNewUser: return "RegroupNewUser";
    }
    return "?";
}

const char* ToString(GroupSource source) {
    switch (source) {
        case GroupSource::OriginGroup: return "OriginGroup";
        case GroupSource::ForceGroup: return "ForceGroup";
        case GroupSource::DistributeGroup: return "DistributeGroup";
    }
    return "?";
}

bool BasicExperimentConfig::Check() const {
    return id >= MinIdInclude && id < MaxIDExclude && !IsBlank(experimentName);
}

// Weights are joined with colons, so 50 and 50 print as "50:50".
std::string LocalExpConfig::ToString() const {
    std::string joined;
    for (std::size_t i = 0; i < weights.size(); ++i) joined += (i ? ":" : "") + std::to_string(weights[i]);
    // The Experiment:: qualifier is required, because inside this member a plain ToString finds
    // the member itself and hides the free functions.
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}", "weights", joined, "targetObject",
                          Experiment::ToString(targetObject), "strategy", Experiment::ToString(strategy));
}

// Multiplying one side keeps the order significant; a plain XOR would give the same hash for a
// swapped key and value, and zero whenever both are equal.
std::size_t Argument::Hash() const {
    return (std::hash<std::string>{}(key) * 397) ^ std::hash<std::string>{}(value);
}

std::string VariantInfo::ToString() const {
    std::string text = "group: " + Plinthar::ToString(group) + ", arguments: [";
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? "," : "") + arguments[i].ToString();
    return text + "]";
}

// Each variant needs a real group and as many arguments as the first one: counts of 2, 2 and 1
// fail at the third.
bool RemoteExpConfig::Check() const {
    if (!BasicExperimentConfig::Check() || variantInfos.empty()) return false;
    const auto count = variantInfos.front().arguments.size();
    for (const auto& v : variantInfos) {
        if (v.group == ExperimentGroup::Invalidate) return false;
        if (v.arguments.empty() || v.arguments.size() != count) return false;
    }
    return true;
}

std::string RemoteExpConfig::ToString() const {
    std::string text = "variantInfos: ";
    for (std::size_t i = 0; i < variantInfos.size(); ++i) text += (i ? "," : "") + variantInfos[i].ToString();
    return text;
}

std::string ExperimentSettings::ToString() const {
    std::string locals = "[";
    for (std::size_t i = 0; i < LocalExperiments.size(); ++i) locals += (i ? "," : "") + LocalExperiments[i].ToString();
    std::string remotes = "[";
    for (std::size_t i = 0; i < RemoteExperiments.size(); ++i) remotes += (i ? "," : "") + RemoteExperiments[i].ToString();
    return "CustomReportProperty: " + CustomReportProperty + "\n" +
           engine::Format("{0}: {1}\n", "LocalExperiments", locals + "]") +
           engine::Format(" {0}: {1}", "RemoteExperiments", remotes + "]");
}

// The order of the tests matters: clearing when nothing is forced returns false, and clearing
// otherwise skips the range check. With three groups, C (3) is accepted, while D (4) throws and
// leaves the old forced group in place.
bool BasicExperiment::SetForceGroup(ExperimentGroup newGroup) {
    if (newGroup == forceGroup) return false;
    if (newGroup == ExperimentGroup::Invalidate) {
        forceGroup = newGroup;
        return true;
    }
    if (static_cast<int>(newGroup) < 0 || static_cast<int>(newGroup) > GroupCount()) {
        throw std::out_of_range(engine::Format("New group value [{0}] exception.", Plinthar::ToString(newGroup)));
    }
    forceGroup = newGroup;
    return true;
}

bool BasicExperiment::SyncBase(const BasicExperimentConfig& config) {
    // Compared before the assignments, which would make both sides equal.
    const bool changed = config.id != id || config.experimentName != experimentName;
    id = config.id;
    experimentName = config.experimentName;
    return changed;
}

// DistributeGroup is not part of the record, so it starts as Invalidate.
LocalExperiment::LocalExperiment(const LocalExperimentRecord& r) : BasicExperiment(r.id, r.experimentName), weights(r.weights) {
    forceGroup = r.forceGroup;
    group = r.group;
}

// With A drawn, B forced and C distributed this returns C; without the distributed group it
// returns B. GroupSource must test in the same order, or the page would name the wrong source.
ExperimentGroup LocalExperiment::Group() const {
    return DistributeGroup != ExperimentGroup::Invalidate ? DistributeGroup : BasicExperiment::Group();
}

Experiment::GroupSource LocalExperiment::GroupSource() const {
    return DistributeGroup != ExperimentGroup::Invalidate ? GroupSource::DistributeGroup : BasicExperiment::GroupSource();
}

// Replacing the weights can change GroupCount, but the stored group is left as it is; IsMatched
// tells whether it still fits. Ask IsConflict before this call, since afterwards the weights equal
// the config's.
bool LocalExperiment::Sync(const LocalExpConfig& config) {
    bool changed = SyncBase(config);
    if (config.weights != weights) {
        weights = config.weights;
        changed = true;
    }
    return changed;
}

// Compares the splits by scaling the list with the smaller first weight. Stored 1:1 against 50:50
// gives a ratio of 50, and 1 * 50 matches, so there is no conflict. Stored 1:2 against 50:50 also
// gives 50, but 2 * 50 is not 50, so there is one.
bool LocalExperiment::IsConflict(const std::vector<std::int32_t>& otherWeights) const {
    if (weights.size() != otherWeights.size()) return true;
    if (weights.empty()) return false;
    const bool storedLarger = weights[0] >= otherWeights[0];
    const auto& larger = storedLarger ? weights : otherWeights;
    const auto& smaller = storedLarger ? otherWeights : weights;
    std::int64_t ratio = 1;
    // Avoids dividing by zero. Two leading zeros keep the ratio at 1, so the remaining weights
    // must be equal.
    if (smaller[0] == 0) {
        if (larger[0] != 0) return true;
    } else {
        ratio = larger[0] / smaller[0];
    }
    if (weights.size() == 1) return false;
    for (std::size_t i = 1; i < weights.size(); ++i) {
        // Widened to 64 bits because the product can exceed the 32-bit range of the weights.
        if (static_cast<std::int64_t>(smaller[i]) * ratio != larger[i]) return true;
    }
    return false;
}

// The record holds no variants, so GroupCount is 0 until Sync supplies them. Calling Correct
// before that would clear both groups.
RemoteExperiment::RemoteExperiment(const RemoteExperimentRecord& r) : BasicExperiment(r.id, r.experimentName) {
    forceGroup = r.forceGroup;
    group = r.group;
}

bool RemoteExperiment::Sync(const RemoteExpConfig& config) {
    // Not counted in the result: variants are absent from the stored record, so a change in them
    // alone alters nothing in it.
    VariantInfos = config.variantInfos;
    return SyncBase(config);
}

// If the variants shrink from three to two, a stored C (3) is cleared and a B (2) stays. The loop
// runs over addresses so that it writes to the members themselves.
bool RemoteExperiment::Correct() {
    bool changed = false;
    for (auto* g : {&group, &forceGroup}) {
        if (*g != ExperimentGroup::Invalidate && !IsMatched(static_cast<int>(*g))) {
            *g = ExperimentGroup::Invalidate;
            changed = true;
        }
    }
    return changed;
}

// Uses the reported group, so a forced one decides which arguments are listed. The variant is
// found by its group and not by its position, and the first match ends the search; with no match
// the text is empty.
std::string RemoteExperiment::GetEntriesDesc() const {
    const auto current = Group();
    if (current == ExperimentGroup::Invalidate) return "";
    std::string text;
    for (const auto& v : VariantInfos) {
        if (v.group != current) continue;
        for (const auto& a : v.arguments) text += a.key + "=" + a.value + "\n";
        break;
    }
    return text;
}

}  // namespace Plinthar::Experiment
