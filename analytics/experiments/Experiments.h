#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/experiments/ExperimentGroup.h"
#include "analytics/experiments/ExperimentSettings.h"
#include "engine/core/Record.h"

namespace Plinthar::Experiment {

enum class ExperimentMode { Local = 0, Remote = 1 };
// What decided the current group.
enum class GroupSource { OriginGroup = 1, ForceGroup = 2, DistributeGroup = 3 };

const char* ToString(GroupSource source);

class IExperiment {
public:
    virtual ~IExperiment() = default;
    virtual const std::string& Name() const = 0;
    virtual ExperimentGroup Group() const = 0;
    virtual Experiment::ExperimentMode ExperimentMode() const = 0;
    virtual int GroupCount() const = 0;
    virtual int Id() const = 0;
    virtual Experiment::GroupSource GroupSource() const = 0;
};

// What both experiment kinds share: a drawn or matched group and a forced one.
class BasicExperiment : public IExperiment {
public:
    BasicExperiment() = default;
    BasicExperiment(int experimentId, std::string name) : id(experimentId), experimentName(std::move(name)) {}

    const std::string& Name() const override { return experimentName; }
    ExperimentGroup Group() const override {
        return forceGroup != ExperimentGroup::Invalidate ? forceGroup : group;
    }
    Experiment::GroupSource GroupSource() const override {
        return forceGroup != ExperimentGroup::Invalidate ? GroupSource::ForceGroup : GroupSource::OriginGroup;
    }
    int Id() const override { return id; }

    // False when `newGroup` is already forced; Invalidate clears; out of
    // range throws "New group value [..] exception.".
    bool SetForceGroup(ExperimentGroup newGroup);
    // Takes the config's id and name; whether either differed.
    bool SyncBase(const BasicExperimentConfig& config);

    int id = 0;
    std::string experimentName;
    ExperimentGroup forceGroup = ExperimentGroup::Invalidate;
    ExperimentGroup group = ExperimentGroup::Invalidate;
};

// The stored form of a local experiment ("pkg_exp_" + name).
struct LocalExperimentRecord {
    int id = 0;
    std::string experimentName;
    ExperimentGroup forceGroup = ExperimentGroup::Invalidate;
    ExperimentGroup group = ExperimentGroup::Invalidate;
    std::vector<std::int32_t> weights;
    QM_FIELDS(LocalExperimentRecord, id, experimentName, forceGroup, group, weights)
};

// The stored form of a remote experiment ("rem_exp_" + name).
struct RemoteExperimentRecord {
    int id = 0;
    std::string experimentName;
    ExperimentGroup forceGroup = ExperimentGroup::Invalidate;
    ExperimentGroup group = ExperimentGroup::Invalidate;
    QM_FIELDS(RemoteExperimentRecord, id, experimentName, forceGroup, group)
};

class LocalExperiment : public BasicExperiment {
public:
    LocalExperiment() = default;
    explicit LocalExperiment(const LocalExpConfig& config)
        : BasicExperiment(config.id, config.experimentName), weights(config.weights) {}
    explicit LocalExperiment(const LocalExperimentRecord& r);

    ExperimentGroup Group() const override;
    Experiment::GroupSource GroupSource() const override;
    Experiment::ExperimentMode ExperimentMode() const override { return ExperimentMode::Local; }
    int GroupCount() const override { return static_cast<int>(weights.size()); }

    bool IsMatched() const { return group >= ExperimentGroup::A && static_cast<int>(group) <= GroupCount(); }
    // Out of range: a warning, and the old value stays.
    void DistributeGroupTo(ExperimentGroup newGroup);
    // Takes the config's id, name and weights; whether anything changed.
    bool Sync(const LocalExpConfig& config);
    // The stored weights against `otherWeights`.
    bool IsConflict(const std::vector<std::int32_t>& otherWeights) const;
    LocalExperimentRecord ToRecord() const { return {id, experimentName, forceGroup, group, weights}; }

    std::vector<std::int32_t> weights;
    // Set by the remote distribution for this run only.
    ExperimentGroup DistributeGroup = ExperimentGroup::Invalidate;
};

class RemoteExperiment : public BasicExperiment {
public:
    RemoteExperiment() = default;
    explicit RemoteExperiment(const RemoteExpConfig& config)
        : BasicExperiment(config.id, config.experimentName), VariantInfos(config.variantInfos) {}
    explicit RemoteExperiment(const RemoteExperimentRecord& r);

    Experiment::ExperimentMode ExperimentMode() const override { return ExperimentMode::Remote; }
    int GroupCount() const override { return static_cast<int>(VariantInfos.size()); }
    bool IsMatched(int newGroup) const { return newGroup >= 1 && newGroup <= GroupCount(); }
    // Takes the variants, then the id and name; whether the id or name changed.
    bool Sync(const RemoteExpConfig& config);
    // Groups outside the variants become Invalidate; whether any changed.
    bool Correct();
    // "key=value\n" per argument of the current group's variant.
    std::string GetEntriesDesc() const;
    RemoteExperimentRecord ToRecord() const { return {id, experimentName, forceGroup, group}; }

    std::vector<VariantInfo> VariantInfos;
};

}  // namespace Plinthar::Experiment
