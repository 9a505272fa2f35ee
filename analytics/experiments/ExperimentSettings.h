#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/experiments/ExperimentGroup.h"
#include "core/settings/PackageModuleSettings.h"

namespace Plinthar::Experiment {

// Which players a local experiment takes.
enum class ExperimentObject {
    All = 0,
    OnlyNewInstallUser = 1,
    OnlyUpgradeUser = 2,
    OnlyExperimentUser = 3,
    OnlyNewUser = 4,
    OnlyOldUser = 5
};
// What to do when the configured weights no longer agree with the stored ones.
enum class GroupConflictStrategy { NotSupported = 0, RegroupNewInstallUser = 1, RegroupAll = 2, RegroupNewUser = 3 };

const char* ToString(ExperimentObject target);
const char* ToString(GroupConflictStrategy strategy);

// What both config kinds share; ids must lie in 1 to 999.
struct BasicExperimentConfig {
    int id = 0;
    std::string experimentName;
    bool Check() const;
};

// One experiment grouped on the device by weights.
struct LocalExpConfig : BasicExperimentConfig {
    std::vector<std::int32_t> weights;
    ExperimentObject targetObject = ExperimentObject::All;
    GroupConflictStrategy strategy = GroupConflictStrategy::NotSupported;

    LocalExpConfig() = default;
    LocalExpConfig(std::string name, int experimentId, std::vector<std::int32_t> w, ExperimentObject target,
                   GroupConflictStrategy s)
        : BasicExperimentConfig{experimentId, std::move(name)}, weights(std::move(w)), targetObject(target), strategy(s) {}

    bool Check() const { return BasicExperimentConfig::Check() && !weights.empty(); }
    bool IsMatched(int newGroup) const { return newGroup >= 1 && newGroup <= static_cast<int>(weights.size()); }
    std::string ToString() const;
};

// One remote-configuration key and the value a variant expects of it.
struct Argument {
    std::string key;
    std::string value;
    const std::string& K() const { return key; }
    const std::string& V() const { return value; }
    bool operator==(const Argument&) const = default;
    std::size_t Hash() const;
    std::string ToString() const { return "key: " + key + ", value: " + value; }
};

struct VariantInfo {
    ExperimentGroup group = ExperimentGroup::Invalidate;
    std::vector<Argument> arguments;
    std::string ToString() const;
};

// One experiment grouped by the remote values of its variants' arguments.
struct RemoteExpConfig : BasicExperimentConfig {
    std::vector<VariantInfo> variantInfos;

    RemoteExpConfig() = default;
    RemoteExpConfig(std::string name, int experimentId, std::vector<VariantInfo> variants)
        : BasicExperimentConfig{experimentId, std::move(name)}, variantInfos(std::move(variants)) {}

    bool Check() const;
    std::string ToString() const;
};

class IExperimentHandle {
public:
    virtual ~IExperimentHandle() = default;
};

// Start-up hooks and limits.
struct InitialConfiguration {
    // A group to adopt for a player with no stored record yet.
    std::function<ExperimentGroup(const std::string&)> MigrateEvent;
    // False skips the experiment.
    std::function<bool(const std::string&)> FilterEvent;
    // Called once the experiments are open.
    std::function<void(IExperimentHandle&)> DynamicExperimentEvent;
    // How long start-up waits for the remote fetch: negative until it ends, 0 not at all.
    std::int64_t RemoteTimeoutInMs = -1;

    ExperimentGroup ExecuteMigrateGroup(const std::string& name) const {
        return MigrateEvent ? MigrateEvent(name) : ExperimentGroup::Invalidate;
    }
    bool ExecuteFilter(const std::string& name) const { return FilterEvent ? FilterEvent(name) : true; }
    bool ShouldHandleDynamic() const { return static_cast<bool>(DynamicExperimentEvent); }
    void ExecuteDynamicExperiment(IExperimentHandle& handle) const {
        if (DynamicExperimentEvent) DynamicExperimentEvent(handle);
    }
};

class IInitConfigurationProvider {
public:
    virtual ~IInitConfigurationProvider() = default;
    virtual InitialConfiguration Provide() = 0;
};

class DefaultInitConfigurationProvider : public IInitConfigurationProvider {
public:
    InitialConfiguration Provide() override { return {}; }
};

// The experiment package's settings.
class ExperimentSettings : public GameServices::PackageModuleSettings2<ExperimentSettings> {
public:
    std::string CustomReportProperty = "game_model";
    std::vector<LocalExpConfig> LocalExperiments;
    std::vector<RemoteExpConfig> RemoteExperiments;
    // Set by code, never stored.
    std::shared_ptr<IInitConfigurationProvider> InitProvider;

    std::string ToString() const;
};

}  // namespace Plinthar::Experiment
