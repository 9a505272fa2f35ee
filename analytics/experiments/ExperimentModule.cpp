/*
 * Opens the configured experiments in one asynchronous start, keeps them in a list by name and
 * reports the group of each. Init launches Run, which opens local experiments first, waits on the
 * remote fetch, then opens remote ones and runs the dynamic step before reporting. Later changes
 * of group go through SwitchExperimentIntoGroupForce, which reports the change, renews the user
 * property and, if asked, passes the experiment to its local or remote helper for updating. The
 * static client functions look the module up through GameContext on each call and cope with its
 * absence.
 */
#include "analytics/experiments/ExperimentModule.h"

#include <set>
#include <stdexcept>

#include "analytics/experiments/LocalExperiments.h"
#include "analytics/experiments/RemoteExperiments.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/FirebaseUtil.h"
#include "core/runtime/GameContext.h"
#include "engine/core/Format.h"

namespace Plinthar::Experiment {

using GameServices::LogLevel;
using GameServices::Status;

namespace {

Corvelle::Analysis::IAnalysis* Analysis() {
    return GameServices::GameContext::Resolve<Corvelle::Analysis::IAnalysis>();
}

// The cast through unsigned char matters because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// A remote experiment may be without a group, but a local one in that state throws, and the
// exception also ends any EncodeExperiments call that includes it.
std::string ExperimentModule::GetReportingMsg(const IExperiment& experiment) {
    const auto group = experiment.Group();
    if (group != ExperimentGroup::Invalidate) return std::to_string(experiment.Id()) + Lower(Plinthar::ToString(group));
    if (experiment.ExperimentMode() == ExperimentMode::Remote) return std::to_string(experiment.Id()) + "n";
    throw std::logic_error("Local experiment can not be group to [ExperimentGroup.Invalidate].");
}

// Messages 23a, 31n and 23a give 23a_31n. The separator depends on seen, so a message must be
// added there after its text is appended.
std::string ExperimentModule::EncodeExperiments(const std::vector<std::shared_ptr<BasicExperiment>>& experiments) {
    std::vector<std::string> seen;
    std::string text;
    for (const auto& e : experiments) {
        auto msg = GetReportingMsg(*e);
        if (std::find(seen.begin(), seen.end(), msg) != seen.end()) continue;
        text += (seen.empty() ? "" : "_") + msg;
        seen.push_back(std::move(msg));
    }
    return text;
}

// Run is not awaited, so the list can still be empty or partly filled when Init returns. The
// status set at the end of Run tells when the start is over.
void ExperimentModule::Init() {
    _experiments.clear();
    Run().Forget();
}

engine::Task<> ExperimentModule::Run() {
    // A failed start must still end: the game awaits it before its first screen.
    try {
        (void)co_await Corvelle::Core::FirebaseUtil::Instance().Initialize();
        auto& settings = PackageSettings();
        const InitialConfiguration configuration =
            settings.InitProvider ? settings.InitProvider->Provide() : DefaultInitConfigurationProvider().Provide();
        co_await ExperimentUserHelper::Install();

        const auto& locals = settings.LocalExperiments;
        if (locals.empty()) {
            Provider()->Log("There is no localExperiments.", LogLevel::Warn);
        } else {
            Provider()->Log(engine::Format("Local experiment's count = {0}", locals.size()), LogLevel::Info);
            for (const auto& config : locals) {
                const auto& name = config.experimentName;
                if (!config.Check()) {
                    Provider()->Log("experiment:[" + name + "] is not correct!filter it", LogLevel::Warn);
                    continue;
                }
                if (!configuration.ExecuteFilter(name)) {
                    Provider()->Log("experiment:[" + name + "] is filtered by delegate.", LogLevel::Warn);
                    continue;
                }
                auto experiment = co_await LocalExperimentHelper::Open(config, configuration);
                if (experiment) {
                    // A null result from Open is kept out of the list, because lookups and reports
                    // dereference the entries without a check.
                    _experiments.emplace_back(name, std::move(experiment));
                } else {
                    Provider()->Log("experiment:[" + name + "] is not matched experiment object.", LogLevel::Warn);
                }
            }
        }

        Provider()->Log("Start fetch remote data--------->", LogLevel::Info);
        auto distribution = std::make_shared<FirebaseDistributeService>();
        (void)co_await RemoteClient::WaitRemoteFetchTask(configuration.RemoteTimeoutInMs);
        // The callback holds its own shared pointer, which keeps the distribution service alive
        // after Run has ended.
        RemoteClient::AddRemoteFetchSuccessEvent([distribution] { distribution->SyncDistribution(); });
        // Distribution data is synced before the remote experiments are opened and the dynamic
        // step receives the service.
        distribution->SyncExperiments();
        Provider()->Log("End fetch remote data,Start load remote experiment.", LogLevel::Info);

        for (const auto& config : settings.RemoteExperiments) {
            const auto& name = config.experimentName;
            if (!config.Check()) {
                Provider()->Log("remoteExperiment:[" + name + "] is not correct!filter it", LogLevel::Warn);
            } else if (!configuration.ExecuteFilter(name)) {
                Provider()->Log("remoteExperiment:[" + name + "] is filtered by delegate.", LogLevel::Warn);
            } else {
                _experiments.emplace_back(name, RemoteExperimentHelper::Open(config));
            }
        }

        if (configuration.ShouldHandleDynamic()) {
            ExperimentHandleImpl handle(configuration, distribution);
            configuration.ExecuteDynamicExperiment(handle);
        }

        std::set<int> ids;
        for (const auto& [name, experiment] : _experiments) {
            // Ids must be unique across the list, as the reporting message identifies an
            // experiment by its id. With ids 5, 7 and 5, the first two are reported, then the
            // third throws and the user property is not set by this start.
            if (!ids.insert(experiment->Id()).second) {
                throw std::runtime_error(engine::Format(
                    "In experiments conducted in the same batch, the id [{0}] cannot be repeated.", experiment->Id()));
            }
            ReportExpGroup(*experiment, "Initialize");
        }
        SetReportProperty();
        SetStatus(Status::Initialized);
    } catch (const std::exception& e) {
        // Experiments opened before the failure stay in the list, so WhichGroup can still answer
        // for them although the start has failed.
        Provider()->Log(e.what(), LogLevel::Error);
        SetStatus(Status::InitializeFailed);
    }
}

void ExperimentModule::SetReportProperty() {
    auto* analysis = Analysis();
    if (!analysis) return;
    const auto& key = PackageSettings().CustomReportProperty;
    // With nothing open, the property is set to the text null, which replaces any earlier list of
    // groups.
    analysis->SetUserProperty(key, _experiments.empty() ? "null" : EncodeExperiments(GetAllOpenedExperiments()));
}

void ExperimentModule::ReportExpGroup(const IExperiment& experiment, const std::string& referrer) {
    Corvelle::Analysis::AnalysisExtension::SendEvent(Analysis(), "join_exp",
                                                     {{"current_group", GetReportingMsg(experiment)},
                                                      {"source", std::string(ToString(experiment.GroupSource()))},
                                                      {"referrer", referrer}});
    Provider()->Log(engine::Format("Experiment:[name:{0},id:{1}] is grouped into {2},grouped by {3}", experiment.Name(),
                                   experiment.Id(), Plinthar::ToString(experiment.Group()),
                                   ToString(experiment.GroupSource())),
                    LogLevel::Info);
}

// The first entry wins if a name occurs twice. The list keeps ownership, so the raw pointer must
// not be held past a CloseExperiment or a new Init.
BasicExperiment* ExperimentModule::Find(const std::string& name) const {
    for (const auto& [key, experiment] : _experiments) {
        if (key == name) return experiment.get();
    }
    return nullptr;
}

ExperimentGroup ExperimentModule::WhichGroup(const std::string& experimentName) {
    auto* experiment = Find(experimentName);
    // Invalidate can also come from an open remote experiment without a group, so it does not
    // prove that the name is unknown.
    return experiment ? experiment->Group() : ExperimentGroup::Invalidate;
}

void ExperimentModule::SwitchExperimentGroupRuntime(const std::string& experimentName, ExperimentGroup group) {
    // Passing false for serialized skips the helper updates. An experiment that is not open throws
    // here, before the switch is added to the history.
    SwitchExperimentIntoGroupForce(experimentName, group, "ForceGroupRuntime", false);
    switches_.emplace_back(experimentName, group);
}

void ExperimentModule::SwitchExperimentIntoGroupForce(const std::string& experimentName, ExperimentGroup group,
                                                      const std::string& referrer, bool serialized) {
    auto* experiment = Find(experimentName);
    if (!experiment) throw std::invalid_argument("You should open the experiment [" + experimentName + "] first!");
    // A refused change ends quietly, with no report, property update or helper call.
    if (!experiment->SetForceGroup(group)) return;
    OnExperimentGroupChanged(experiment, referrer);
    if (!serialized) return;
    if (auto* local = dynamic_cast<LocalExperiment*>(experiment)) LocalExperimentHelper::UpdateExperiment(local);
    if (auto* remote = dynamic_cast<RemoteExperiment*>(experiment)) RemoteExperimentHelper::UpdateExperiment(remote);
}

void ExperimentModule::CloseExperiment(const std::string& experimentName) {
    for (auto it = _experiments.begin(); it != _experiments.end(); ++it) {
        if (it->first != experimentName) continue;
        // This copy keeps the experiment alive once its list entry is erased, as the fields and
        // helpers below still use it.
        auto experiment = it->second;
        // Erasing invalidates the iterator, so the function returns after this one match. From
        // here on OnExperimentGroupChanged ignores the experiment, since it is no longer in the
        // list.
        _experiments.erase(it);
        experiment->group = ExperimentGroup::Invalidate;
        experiment->forceGroup = ExperimentGroup::Invalidate;
        if (auto* local = dynamic_cast<LocalExperiment*>(experiment.get())) {
            local->DistributeGroup = ExperimentGroup::Invalidate;
            LocalExperimentHelper::Close(local);
        } else if (auto* remote = dynamic_cast<RemoteExperiment*>(experiment.get())) {
            RemoteExperimentHelper::Close(remote);
        }
        return;
    }
}

// The shared pointers keep the experiments valid for the caller even if they are closed
// afterwards.
std::vector<std::shared_ptr<BasicExperiment>> ExperimentModule::GetAllOpenedExperiments() const {
    std::vector<std::shared_ptr<BasicExperiment>> all;
    for (const auto& [name, experiment] : _experiments) all.push_back(experiment);
    return all;
}

// Null means either that the name is not open or that it belongs to an experiment of another kind.
LocalExperiment* ExperimentModule::GetLocalExperiment(const std::string& experimentName) const {
    return dynamic_cast<LocalExperiment*>(Find(experimentName));
}

void ExperimentModule::OnExperimentGroupChanged(const IExperiment* experiment, const std::string& referrer) {
    if (!experiment) return;
    // Matching is by address, not name, so a notice from a closed or not yet listed object sends
    // nothing.
    const bool open = std::any_of(_experiments.begin(), _experiments.end(),
                                  [experiment](const auto& entry) { return entry.second.get() == experiment; });
    if (!open) return;
    ReportExpGroup(*experiment, referrer);
    SetReportProperty();
}

// Null if no module is registered or the registered implementation is of another type; the other
// client functions test for this.
ExperimentModule* ExperimentClient::ExpClient() {
    return dynamic_cast<ExperimentModule*>(GameServices::GameContext::Resolve<IGroupExperiment>());
}

bool ExperimentClient::IsInitialized() {
    auto* client = ExpClient();
    return client && client->CurrentStatus() == Status::Initialized;
}

// Without a module this does nothing, whereas the forced switch below throws.
void ExperimentClient::CloseExperiment(const std::string& experimentName) {
    if (auto* client = ExpClient()) client->CloseExperiment(experimentName);
}

void ExperimentClient::SwitchExperimentIntoGroupForce(const std::string& experimentName, ExperimentGroup group,
                                                      const std::string& referrer, bool serialized) {
    auto* client = ExpClient();
    // The missing module is treated like an unopened experiment, so callers handle one exception
    // type for both.
    if (!client) throw std::invalid_argument("You should open the experiment [" + experimentName + "] first!");
    client->SwitchExperimentIntoGroupForce(experimentName, group, referrer, serialized);
}

std::vector<std::shared_ptr<BasicExperiment>> ExperimentClient::GetAllOpenedExperiments() {
    auto* client = ExpClient();
    return client ? client->GetAllOpenedExperiments() : std::vector<std::shared_ptr<BasicExperiment>>{};
}

LocalExperiment* ExperimentClient::GetLocalExperiment(const std::string& experimentName) {
    auto* client = ExpClient();
    return client ? client->GetLocalExperiment(experimentName) : nullptr;
}

}  // namespace Plinthar::Experiment
