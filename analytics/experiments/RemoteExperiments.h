#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/experiments/Experiments.h"
#include "analytics/remoteconfig/ConfigValue.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "archive/ObjectArchiveKinds.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Experiment {

enum class RemoteDataState { Idle = 0, Fetching = 1, Success = 2, Failed = 3 };

// The remote configuration as the experiments see it, and the first fetch.
class RemoteClient {
public:
    using Handler = std::function<void()>;

    static Corvelle::RemoteConfig::IRemoteConfig* RemoteConfig();
    static RemoteDataState State() { return state_; }
    // The settings' Debug flag picks the debug source.
    static bool IsDebugService();
    static Corvelle::RemoteConfig::Model::ConfigValue GetRemoteValue(const std::string& key);

    // The first fetch's result, or Failure once `maxTimeoutInMs` of real time
    // has passed first (0: at once; negative: no limit).
    static engine::Task<Corvelle::RemoteConfig::FetchResult> WaitRemoteFetchTask(std::int64_t maxTimeoutInMs);

    // Runs now after a successful fetch, never after a failed one.
    static void AddRemoteFetchSuccessEvent(Handler handler);
    static void ClearRemoteFetchSuccessEvents() { fetched_.clear(); }

    static void Reset();

private:
    static engine::Task<> FetchWait(std::function<void(Corvelle::RemoteConfig::FetchResult)> callback);

    static inline RemoteDataState state_ = RemoteDataState::Idle;
    static inline std::vector<Handler> fetched_;
};

class RemoteExperimentHelper {
public:
    static constexpr const char* ArchivePrefix = "rem_exp_";

    static std::shared_ptr<RemoteExperiment> Open(const RemoteExpConfig& config);
    static ExperimentGroup MatchGroup(const std::vector<VariantInfo>& variants);
    static void UpdateExperiment(const RemoteExperiment* experiment);
    static void ClearForceGroup(RemoteExperiment* experiment);
    static void Close(const RemoteExperiment* experiment);
};

// Which players a distribution entry takes.
enum class DistributeObject { All = 0, NewUser = 1, OldUser = 2, NewInstallUser = 3, UpgradeUser = 4 };

struct DistributionEntry {
    std::string experimentName;
    bool enable = false;
    ExperimentGroup distributeGroup = ExperimentGroup::Invalidate;
    DistributeObject distributeObject = DistributeObject::All;
    QM_FIELDS(DistributionEntry, experimentName, enable, distributeGroup, distributeObject)
};

// The stored distribution ("lib_exp_distributions").
struct DistributionConfig {
    std::vector<DistributionEntry> configs;
    QM_FIELDS(DistributionConfig, configs)
};

class IDistributeService {
public:
    virtual ~IDistributeService() = default;
    // Takes the remote "experiments_distribution" for the next start.
    virtual void SyncDistribution() = 0;
    // Applies the stored distribution to the opened local experiments.
    virtual void SyncExperiments() = 0;
};

class FirebaseDistributeService : public IDistributeService {
public:
    static constexpr const char* ArchiveName = "lib_exp_distributions";
    static constexpr const char* RemoteKey = "experiments_distribution";

    FirebaseDistributeService();
    void SyncDistribution() override;
    void SyncExperiments() override;
    static bool IsDistributionObject(DistributeObject target);

    std::shared_ptr<Archive::IJsonArchive<DistributionConfig>> DistributeArchive;

private:
    std::map<std::string, ExperimentGroup> _distributions;
};

class ExperimentHandleImpl : public IExperimentHandle {
public:
    ExperimentHandleImpl(InitialConfiguration configuration, std::shared_ptr<IDistributeService> service)
        : Configuration(std::move(configuration)), DistributeService(std::move(service)) {}
    InitialConfiguration Configuration;
    std::shared_ptr<IDistributeService> DistributeService;
};

}  // namespace Plinthar::Experiment
