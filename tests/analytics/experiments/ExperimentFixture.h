/*
 * Stages successive launches of the experiment package inside one process. Begin lets pending
 * writes end, drops the previous module, resets the process-wide state and registers new settings,
 * while the data folder stays, so one start reads what an earlier one wrote. Start does the same
 * and then steps frames until the init task completes. A test sets configuration_ and remote_
 * beforehand, because Begin reads them once. What the start did is then read from sent_, from the
 * SDK's recorded calls, or from the files.
 */
#pragma once
// The experiment package started on the analytics stand-ins, over one data
// folder that successive starts share, as successive runs of the game do.
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "analytics/AnalysisModule.h"
#include "analytics/android/AndroidPlatformService.h"
#include "analytics/experiments/ExperimentModule.h"
#include "analytics/experiments/LocalExperiments.h"
#include "analytics/experiments/RemoteExperiments.h"
#include "archive/Archives.h"
#include "core/runtime/AbstractPackage.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/tasks/Task.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "analytics/AnalyticsFixture.h"
#include "support/PlayerFixture.h"

namespace qmtest::experiments {

using Plinthar::ExperimentGroup;
using namespace Plinthar::Experiment;
using Corvelle::RemoteConfig::FetchResult;
using Corvelle::RemoteConfig::ValueSource;
using Plinthar::GameServices::Status;

// The remote configuration with values set by the test and a first fetch
// that ends when the test says.
class RemoteStandIn : public Plinthar::GameServices::AbstractPackage, public Corvelle::RemoteConfig::IRemoteConfig {
public:
    std::string Id() const override { return "RemoteConfigModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return nullptr; }
    engine::EventHandle AddConfigChangedEvent(Corvelle::RemoteConfig::ConfigChangedHandler) override { return 0; }
    void RemoveConfigChangedEvent(engine::EventHandle) override {}
    // Both the package and the test hold the same completion source: the task stays pending until
    // the test sets a result on fetch.
    engine::Task<FetchResult> GetFetchResultAsync(Corvelle::RemoteConfig::RemoteSource) override { return fetch.GetTask(); }
    Corvelle::RemoteConfig::Model::ConfigValue GetValue(const std::string& key,
                                                        Corvelle::RemoteConfig::RemoteSource) override {
        auto it = values.find(key);
        // A key that was not set gives empty text with source None, so it can be told from a key
        // set to empty text.
        if (it == values.end()) return {std::string(), ValueSource::None};
        return {it->second.first, it->second.second};
    }
    void Set(const std::string& key, const std::string& value, ValueSource source = ValueSource::Remote) {
        values[key] = {value, source};
    }

    engine::TaskCompletionSource<FetchResult> fetch;
    std::map<std::string, std::pair<std::string, ValueSource>> values;

protected:
    void Init() override { SetStatus(Status::Initialized); }
};

// Returns a copy of the configuration it was built with, so changing configuration_ after Begin
// has no effect until the next start.
class FixedProvider : public IInitConfigurationProvider {
public:
    explicit FixedProvider(InitialConfiguration c) : configuration(std::move(c)) {}
    InitialConfiguration Provide() override { return configuration; }
    InitialConfiguration configuration;
};

struct Sent {
    std::string name;
    std::vector<std::string> params;  // "key=value"
};

class ExperimentTest : public qmtest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The seed is fixed so that draws repeat from run to run. Begin does not seed again, so a
        // second start does not redraw the same numbers by accident.
        engine::Random::InitState(7);
        // With a limit of 0 a start does not wait for the remote fetch. Tests about waiting set
        // -1, which means no limit.
        configuration_.RemoteTimeoutInMs = 0;
    }
    void TearDown() override {
        // The module goes first, while what the base fixture set up still exists.
        module_.reset();
        AnalyticsTest::TearDown();
    }

    static LocalExpConfig Local(std::string name, int id, std::vector<std::int32_t> weights,
                                ExperimentObject target = ExperimentObject::All,
                                GroupConflictStrategy strategy = GroupConflictStrategy::RegroupAll) {
        return {std::move(name), id, std::move(weights), target, strategy};
    }
    // Equal weights give each group an even chance. The second experiment is open to new users
    // only, so an old install ends up with just the first.
    static std::vector<LocalExpConfig> AppExperiments() {
        return {Local("word_brain_list", 23, {1, 1}),
                Local("reword_scene_delay", 24, {1, 1}, ExperimentObject::OnlyNewUser)};
    }

    // A start of the package in a new process over the same data folder.
    Status Start(std::vector<LocalExpConfig> locals, std::vector<RemoteExpConfig> remotes = {}) {
        Begin(std::move(locals), std::move(remotes));
        Settle(module_->InitTask());
        return module_->CurrentStatus();
    }
    // The same start, left running.
    void Begin(std::vector<LocalExpConfig> locals, std::vector<RemoteExpConfig> remotes = {}) {
        // This has to come first: it does nothing once module_ is null, and it saves through the
        // archive cache that is cleared below.
        SettleWrites();
        module_.reset();
        // Registrations are lost here, which is why remote_ is registered again further down on
        // each start.
        Plinthar::GameServices::GameContext::Reset();
        Plinthar::Archive::ArchiveCache::Reset();
        RemoteClient::Reset();
        ExperimentUserHelper::Reset();
        Corvelle::Analysis::ProfileEditor::Reset();
        auto settings = std::make_shared<ExperimentSettings>();
        settings->LocalExperiments = std::move(locals);
        settings->RemoteExperiments = std::move(remotes);
        settings->InitProvider = std::make_shared<FixedProvider>(configuration_);
        Plinthar::GameServices::SettingStore::RegisterSettings(settings);
        // Analytics starts and gets its subscriber before the experiment module exists, because
        // the module sends its events during its own initialisation.
        analysis_ = StartModule();
        if (remote_) Plinthar::GameServices::GameContext::RegisterPackage(remote_);
        sent_.clear();
        eventHandle_ = analysis_->OnSendEvent().Add([this](const Corvelle::Analysis::EventInfo& e) {
            Sent s{e.EventName, {}};
            for (const auto& p : e.Parameters) {
                if (p.Key().rfind("lib_", 0) != 0) s.params.push_back(p.Key() + "=" + p.ValueText());  // not the pipeline's own
            }
            sent_.push_back(std::move(s));
        });
        module_ = std::make_shared<ExperimentModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module_);
        module_->InitAPI();
    }
    // The distribution's background write ends before the archives are let go.
    void SettleWrites() {
        if (!module_) return;
        Settle(Plinthar::Archive::Archives::GetJsonArchive<DistributionConfig>(FirebaseDistributeService::ArchiveName)->Save());
    }
    // Steps at most 3000 frames; the first six run without a pause and later ones sleep a
    // millisecond to give worker threads time. ASSERT_TRUE returns from this helper only, so after
    // a timeout the test is marked failed but the caller carries on.
    template <typename T>
    void Settle(const engine::Task<T>& task) {
        for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
            Step();
            if (i > 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(task.IsCompleted());
    }
    // The events whose name starts with `prefix`, as "name:value|value..".
    std::vector<std::string> Events(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : sent_) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (e.name.rfind(prefix, 0) != 0) continue;
            std::string line = e.name + ":";
            for (std::size_t i = 0; i < e.params.size(); ++i) line += (i ? "|" : "") + e.params[i];
            out.push_back(line);
        }
        return out;
    }
    // The last matching call wins. "<unset>" means that no call was recorded, which an empty value
    // would not show. The frames let queued properties reach the SDK.
    std::string UserProperty(const std::string& key) {
        Frames(10);
        std::string value = "<unset>";
        for (const auto& c : platform::sdk::AnalyticsSdk::Calls()) {
            if (c.kind == platform::sdk::AnalyticsCall::Kind::SetUserProperty && c.name == key) value = c.value;
        }
        return value;
    }
    // A file that cannot be opened reads as an empty string.
    std::string ReadFile(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(engine::AppInfo::PersistentDataPath()) / relative);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Waits for the save, so the record is on disk before the next start looks for it.
    void Store(const LocalExperimentRecord& record) {
        auto archive = Plinthar::Archive::Archives::GetJsonArchive<LocalExperimentRecord>("pkg_exp_" + record.experimentName);
        archive->SetValue(record);
        Settle(archive->Save());
    }
    // The cache is dropped so that the value comes from the file and not from memory. An empty
    // result means no record.
    std::optional<LocalExperimentRecord> Stored(const std::string& name) {
        Plinthar::Archive::ArchiveCache::Reset();
        return Plinthar::Archive::Archives::GetJsonArchive<LocalExperimentRecord>("pkg_exp_" + name)->Value();
    }

    InitialConfiguration configuration_;
    // When null, Begin registers no remote configuration. It is kept across starts until the test
    // replaces or resets it.
    std::shared_ptr<RemoteStandIn> remote_;
    std::shared_ptr<Corvelle::Analysis::AnalysisModule> analysis_;
    std::shared_ptr<ExperimentModule> module_;
    std::vector<Sent> sent_;
    engine::EventHandle eventHandle_ = 0;
};

}  // namespace qmtest::experiments
