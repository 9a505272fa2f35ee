#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analytics/experiments/Experiments.h"
#include "core/logging/ILogger.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Experiment {

// The package's logger, tagged "ExperimentModule" at the settings' level.
std::shared_ptr<GameServices::ILogger> Provider();
// Sends one event with one ("exp", value) parameter through the analysis package.
void SendExpEvent(const std::string& eventName, const std::string& exp);

// The install facts the targets depend on ("exp_install_meta").
struct LibraryMeta {
    std::string installVersion;
    QM_FIELDS(LibraryMeta, installVersion)
};

class ExperimentUserHelper {
public:
    static constexpr const char* MetaArchive = "exp_install_meta";
    static constexpr const char* FirstInstallVersionPref = "lib_first_install_ver";

    static inline bool NewUser = false;
    static inline bool NewInstallUser = false;

    static engine::Task<> Install();
    static void Reset() { NewUser = NewInstallUser = false; }
};

class LocalExperimentHelper {
public:
    static constexpr const char* ArchivePrefix = "pkg_exp_";

    // Nothing when the experiment does not take the player.
    static engine::Task<std::shared_ptr<LocalExperiment>> Open(LocalExpConfig config, InitialConfiguration configuration);
    static bool IsExperimentObject(ExperimentObject target);
    // A group drawn by weight with the engine's global generator.
    static ExperimentGroup Regroup(const std::vector<std::int32_t>& weights);
    static void UpdateExperiment(const LocalExperiment* experiment);
    static void ClearForceGroup(LocalExperiment* experiment);
    static void Close(const LocalExperiment* experiment);
};

}  // namespace Plinthar::Experiment
