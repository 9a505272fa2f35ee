/*
 * Puts the player into a group of an experiment drawn on the device, and keeps the result in one
 * JSON archive per experiment name. Install has to finish before Open, because the target check
 * reads the two static flags it sets. Open then reuses a stored record, takes over a migrated
 * group or draws a new one by weight, and saves what changed. Later updates find the same archive
 * again by name and start a save without waiting for it.
 */
#include "analytics/experiments/LocalExperiments.h"

#include <algorithm>
#include <stdexcept>

#include "archive/Archives.h"
#include "core/analysis/IAnalysis.h"
#include "core/logging/LogUtils.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"

namespace Plinthar::Experiment {

using GameServices::LogLevel;

std::shared_ptr<GameServices::ILogger> Provider() {
    return GameServices::LogUtils::Provide(
        "ExperimentModule", GameServices::SettingStore::ResolveSettings2<ExperimentSettings>()->LogLevel());
}

void SendExpEvent(const std::string& eventName, const std::string& exp) {
    auto* analysis = GameServices::GameContext::Resolve<Corvelle::Analysis::IAnalysis>();
    Corvelle::Analysis::AnalysisExtension::SendEvent(analysis, eventName, {{"exp", exp}});
}

namespace {

std::shared_ptr<Archive::IJsonArchive<LocalExperimentRecord>> RecordArchive(const std::string& name) {
    return Archive::Archives::GetJsonArchive<LocalExperimentRecord>(LocalExperimentHelper::ArchivePrefix + name);
}

std::string IdAndGroup(int id, ExperimentGroup group) { return std::to_string(id) + Plinthar::ToString(group); }

}  // namespace

// Works out the two flags from the archive and the analysis user profile. Without an analysis
// service there is no profile, so both end up false.
engine::Task<> ExperimentUserHelper::Install() {
    auto* analysis = GameServices::GameContext::Resolve<Corvelle::Analysis::IAnalysis>();
    // The profile is read further down, so an awaitable service finishes its start first. A null
    // analysis casts to null and skips the wait.
    if (auto* awaitable = dynamic_cast<GameServices::IAwaitInit*>(analysis)) (void)co_await awaitable->InitTask();
    auto archive = co_await Archive::Archives::GetJsonArchiveAsync<LibraryMeta>(MetaArchive);
    const std::string current = engine::AppInfo::Version();
    auto meta = archive->Value();
    if (!meta) {
        meta = LibraryMeta{};
        // A version kept under the PlayerPrefs key moves into the archive; without one, the
        // running version counts as the install version.
        if (engine::PlayerPrefs::HasKey(FirstInstallVersionPref)) {
            meta->installVersion = engine::PlayerPrefs::GetString(FirstInstallVersionPref);
            engine::PlayerPrefs::DeleteKey(FirstInstallVersionPref);
        } else {
            meta->installVersion = current;
        }
        archive->SetValue(*meta);
        (void)co_await archive->Save();
    }
    auto profile = analysis ? analysis->GetUserProfile() : std::nullopt;
    // Installed at 1.2 and still running 1.2, with the profile agreeing, gives true; after an
    // update to 1.3 the comparison fails and the player is old. The profile is tested before its
    // use, as it may be absent.
    NewUser = meta->installVersion == current && profile && profile->firstInstallVersion == current;
    // NewUser being true implies a profile, so the short circuit guards the access.
    NewInstallUser = NewUser && profile->IsNewUser();
}

// The upgrade and old targets are plain negations, so until Install has set the flags a player
// counts as both.
bool LocalExperimentHelper::IsExperimentObject(ExperimentObject target) {
    switch (target) {
        case ExperimentObject::All: return true;
        case ExperimentObject::OnlyNewInstallUser: return ExperimentUserHelper::NewInstallUser;
        case ExperimentObject::OnlyUpgradeUser: return !ExperimentUserHelper::NewInstallUser;
        case ExperimentObject::OnlyNewUser: return ExperimentUserHelper::NewUser;
        case ExperimentObject::OnlyOldUser: return !ExperimentUserHelper::NewUser;
        default: return false;
    }
}

// Walks the running sum of the weights until it passes the draw, so a group's chance is its share
// of the total. Position 0 is group 1. Weights {0, 3} cannot give group 1, as no draw is below a
// sum of 0; all zeros leave the total at 0 and end in the out_of_range throw.
ExperimentGroup LocalExperimentHelper::Regroup(const std::vector<std::int32_t>& weights) {
    if (weights.empty()) throw std::invalid_argument("Weights array can't be null or empty.");
    std::vector<std::int64_t> scaled(weights.begin(), weights.end());
    const auto n = static_cast<std::int64_t>(scaled.size());
    // Small weights are spread over the whole range so the draw has room.
    if (n < 21474837 && std::all_of(scaled.begin(), scaled.end(), [](std::int64_t w) { return w < 100; })) {
        // With {1, 1} the factor is 21474836 / 2 = 10737418, so a draw below 10737418 gives group
        // 1 and the rest group 2. The size test keeps the factor at 1 or more, and a single weight
        // of 100 or above leaves the whole list unscaled.
        for (auto& w : scaled) w *= 21474836 / n;
    }
    std::int64_t total = 0;
    for (auto w : scaled) total += w;
    if (total > 0) {
        const auto r = static_cast<std::int64_t>(engine::Random::Shared().NextBelow(static_cast<std::uint64_t>(total)));
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < scaled.size(); ++i) {
            sum += scaled[i];
            if (r < sum) return static_cast<ExperimentGroup>(i + 1);
        }
    }
    throw std::out_of_range("Index was outside the bounds of the array.");
}

engine::Task<std::shared_ptr<LocalExperiment>> LocalExperimentHelper::Open(LocalExpConfig config,
                                                                           InitialConfiguration configuration) {
    if (config.id < 1 || config.id >= 1000) {
        throw std::runtime_error(engine::Format("Experiment's id [{0}] is not allowed!", config.id));
    }
    if (config.experimentName.empty() ||
        std::all_of(config.experimentName.begin(), config.experimentName.end(),
                    [](unsigned char c) { return std::isspace(c) != 0; })) {
        throw std::invalid_argument("Experiment's name can not be null or empty.");
    }
    if (config.weights.empty()) throw std::invalid_argument("Local experiment's weights array can not be null or empty.");

    auto archive = RecordArchive(config.experimentName);
    auto stored = archive->Value();
    std::shared_ptr<LocalExperiment> experiment;
    bool save = false;
    const char* drawEvent = nullptr;
    // The target is checked for players without a record; one who already has a record stays in
    // even if the target no longer fits.
    if (!stored) {
        if (!IsExperimentObject(config.targetObject)) co_return nullptr;
        const auto migrated = configuration.ExecuteMigrateGroup(config.experimentName);
        if (config.IsMatched(static_cast<int>(migrated))) {
            experiment = std::make_shared<LocalExperiment>(config);
            experiment->group = migrated;
            archive->SetValue(experiment->ToRecord());
            SendExpEvent("exp_migrate", IdAndGroup(config.id, migrated));
            (void)co_await archive->Save();
            co_return experiment;
        }
        drawEvent = "exp_new_group";
    } else {
        experiment = std::make_shared<LocalExperiment>(*stored);
        if (!experiment->IsMatched()) {
            drawEvent = "exp_out_group";
        } else {
            // Asked before Sync, because Sync can change the experiment that the new weights are
            // compared with.
            const bool conflict = experiment->IsConflict(config.weights);
            save = experiment->Sync(config);
            if (!conflict) {
                if (save) SendExpEvent("exp_config_changed", std::to_string(config.id));
            } else {
                switch (config.strategy) {
                    // Leaves before the save below, so the changes Sync made are not written to
                    // the record.
                    case GroupConflictStrategy::NotSupported: throw std::runtime_error("Grouping Conflict!");
                    case GroupConflictStrategy::RegroupNewInstallUser:
                        // A new install normally has no record and is drawn as a first entry, so
                        // reaching this point means the facts disagree. That is logged and the
                        // stored group stays.
                        if (ExperimentUserHelper::NewInstallUser) {
                            Provider()->Log(
                                "检测到实验存档存在，但当前用户却是新安装用户。请检查是否升级版本去未更改版本号！",
                                LogLevel::Error);
                        }
                        break;
                    case GroupConflictStrategy::RegroupAll: {
                        const auto old = experiment->group;
                        experiment->group = Regroup(config.weights);
                        // The new group has to be stored even when Sync reported no change.
                        save = true;
                        SendExpEvent("exp_conflict", engine::Format("{0}{1}-{2}", config.id, Plinthar::ToString(old),
                                                                    Plinthar::ToString(experiment->group)));
                        break;
                    }
                    case GroupConflictStrategy::RegroupNewUser:
                        if (ExperimentUserHelper::NewUser) {
                            Provider()->Log("检测到实验存档存在，但当前用户却是新用户。请检查是否升级版本去未更改版本号！",
                                            LogLevel::Error);
                        }
                        break;
                    default:
                        throw std::logic_error(engine::Format("GroupConflictStrategy's value {0} is not supported.",
                                                              static_cast<int>(config.strategy)));
                }
            }
        }
    }
    // Set for a first draw and for a stored group that no longer matches, and doubles as the event
    // name.
    if (drawEvent) {
        experiment = std::make_shared<LocalExperiment>(config);
        experiment->group = Regroup(config.weights);
        save = true;
        SendExpEvent(drawEvent, IdAndGroup(config.id, experiment->group));
    }
    if (save) {
        archive->SetValue(experiment->ToRecord());
        (void)co_await archive->Save();
    }
    co_return experiment;
}

// Accepts groups 1 to GroupCount(): with three groups, 4 is logged and the current one stays. The
// change is in memory; storing it takes a separate save.
void LocalExperiment::DistributeGroupTo(ExperimentGroup newGroup) {
    if (newGroup == DistributeGroup) return;
    if (static_cast<int>(newGroup) < 1 || static_cast<int>(newGroup) > GroupCount()) {
        Provider()->Log(engine::Format("Distribute experiment [{0}] to new group [{1}] exception.", experimentName,
                                       Plinthar::ToString(newGroup)),
                        LogLevel::Warn);
        return;
    }
    DistributeGroup = newGroup;
}

void LocalExperimentHelper::UpdateExperiment(const LocalExperiment* experiment) {
    if (!experiment) return;
    auto archive = RecordArchive(experiment->experimentName);
    archive->SetValue(experiment->ToRecord());
    archive->Save().Forget();
}

// The early return keeps an already cleared experiment from being saved again and the event from
// being sent twice.
void LocalExperimentHelper::ClearForceGroup(LocalExperiment* experiment) {
    if (!experiment || experiment->forceGroup == ExperimentGroup::Invalidate) return;
    experiment->forceGroup = ExperimentGroup::Invalidate;
    UpdateExperiment(experiment);
    SendExpEvent("clearForceGroup", std::to_string(experiment->id));
}

void LocalExperimentHelper::Close(const LocalExperiment* experiment) {
    if (!experiment) return;
    const auto& name = experiment->experimentName;
    if (name.empty() || std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        Provider()->Log("Experiment's name can not be null or empty.", LogLevel::Warn);
        return;
    }
    // A save still running (a group forced just before) would write the
    // record back after the delete; cleared, it removes the file instead.
    RecordArchive(name)->Clear();
    Archive::Archives::DeleteArchive<Archive::IJsonArchive<LocalExperimentRecord>>(ArchivePrefix + name);
    SendExpEvent("closeExp", name);
}

}  // namespace Plinthar::Experiment
