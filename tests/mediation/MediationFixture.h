#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/analysis/IAnalysis.h"
#include "core/runtime/AbstractPackage.h"
#include "core/runtime/GameContext.h"
#include "core/threading/MainThreadContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/tasks/TaskScheduler.h"
#include "mediation/api/VesmerMediation.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceClasses.h"
#include "platform/native/AndroidLog.h"
#include "platform/sdk/ConsentInformation.h"
#include "support/AnalyticsStandIns.h"
#include "support/FixedClock.h"
#include "support/PlayerFixture.h"
#include "support/RemoteConfigStandIn.h"

namespace qmtest {

// The analysis package, recording what reaches each platform.
class AnalysisFake : public Plinthar::GameServices::AbstractPackage, public Corvelle::Analysis::IAnalysis {
public:
    struct Sent {
        std::string name;
        std::vector<Corvelle::Analysis::EventParameter> parameters;
        bool firebase = false;  // the condition admitted Firebase
        bool others = false;    // it admitted Facebook or ThinkingData
        bool onMainThread = false;
    };

    std::string Id() const override { return "AnalysisModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return nullptr; }
    void SendEvent(const std::string& name, bool, const std::vector<Corvelle::Analysis::EventParameter>& p) override {
        Record(name, p, nullptr);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::shared_ptr<Corvelle::Analysis::ICondition> CreateCondition(Corvelle::Analysis::ConditionFilter filter) override;
    engine::Event<const Corvelle::Analysis::EventInfo&>& OnSendEvent() override { return onSend_; }
    std::optional<Corvelle::Analysis::UserProfile> GetUserProfile() const override { return std::nullopt; }

    void Record(const std::string& name, const std::vector<Corvelle::Analysis::EventParameter>& parameters,
                const Corvelle::Analysis::ConditionFilter& filter) {
        if (failSends) throw std::runtime_error("analytics down");
        using Corvelle::Analysis::Platform;
        sent.push_back({name, parameters, !filter || filter(Platform::Firebase),
                        !filter || filter(Platform::Facebook) || filter(Platform::ThinkingData),
                        Plinthar::GameServices::MainThreadContext::IsMainThread()});
    }

    std::vector<Sent> sent;
    int conditionsMade = 0;
    bool failSends = false;

protected:
    void Init() override { SetStatus(Plinthar::GameServices::Status::Initialized); }

private:
    engine::Event<const Corvelle::Analysis::EventInfo&> onSend_;
};

inline std::shared_ptr<Corvelle::Analysis::ICondition> AnalysisFake::CreateCondition(
    Corvelle::Analysis::ConditionFilter filter) {
    struct Condition : Corvelle::Analysis::ICondition {
        AnalysisFake* owner;
        Corvelle::Analysis::ConditionFilter filter;
        void SendEvent(const std::string& name, bool, const std::vector<Corvelle::Analysis::EventParameter>& p) override {
            owner->Record(name, p, filter);
        }
        void SetUserProperty(const std::string&, const std::string&) override {}
    };
    ++conditionsMade;
    auto condition = std::make_shared<Condition>();
    condition->owner = this;
    condition->filter = std::move(filter);
    return condition;
}

// The mediation as a fresh process has it: the headless player on the
// manual clock, the wall clock fixed, empty preferences in a data folder of
// its own, the analysis stand-ins fresh, the plug-in's classes registered (a
// fresh plug-in, with no scenario) and
// every static of the mediation reset. Lines of the mediation log are kept.
class MediationTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::Reset();
        engine::AppInfo::SetPersistentDataPath(dataDir_.Str());
        engine::PlayerPrefs::Reload();
        Plinthar::GameServices::MainThreadContext::Install();
        Plinthar::GameServices::GameContext::Reset();
        ResetAnalyticsStandIns();
        platform::android::AndroidBridge::Reset();
        platform::android::DeviceClasses::Install();
        platform::android::AdPluginClasses::Reset();
        platform::android::AdPluginClasses::Install();
        platform::sdk::ConsentInformation::Reset();
        Tarnwick::Api::VesmerMediation::Instance().Reset();
        platform::native::AndroidLog::Clear();
        platform::native::AndroidLog::SetRecording(true);
        platform::native::AndroidLog::SetEcho(false);
    }
    void TearDown() override {
        // The fill records under way reach the database before it closes.
        engine::SettleBackgroundWork();
        Tarnwick::Api::VesmerMediation::Instance().Reset();
        // The loads the reset stopped end their waits at this poll.
        engine::TaskScheduler::Instance().Tick();
        platform::sdk::ConsentInformation::Reset();
        if (assetsUsed_) engine::AssetCatalog::Instance().Reset();
        platform::native::AndroidLog::SetRecording(false);
        platform::native::AndroidLog::SetEcho(true);
        platform::native::AndroidLog::Clear();
        Plinthar::GameServices::GameContext::Reset();
        ResetAnalyticsStandIns();
        platform::android::AdPluginClasses::Reset();
        platform::android::AndroidBridge::Reset();
        PlayerTest::TearDown();
        engine::AppInfo::Reset();
    }

    // A later run of the app: the mediation's statics as a new process has
    // them, the stored preferences as the last run left them.
    void Restart() {
        Tarnwick::Api::VesmerMediation::Instance().Reset();
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Reload();
    }

    template <typename T>
    std::shared_ptr<T> Register() {
        auto package = std::make_shared<T>();
        Plinthar::GameServices::GameContext::RegisterPackage(package);
        package->InitAPI();
        return package;
    }

    // The mediation log's lines ("D/Mediation::d: ..."), as tag and message.
    static std::vector<std::string> MediationLines() {
        std::vector<std::string> lines;
        for (const auto& line : platform::native::AndroidLog::Lines()) {
            if (line.tag.rfind("Mediation", 0) == 0) lines.push_back(line.tag + " " + line.message);
        }
        return lines;
    }
    static bool LogHas(const std::string& fragment) {
        for (const auto& line : MediationLines()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // The shipped resource of that name ("vesmer_mediation_config").
    static std::string ShippedResource(const std::string& name) {
        std::ifstream in(std::filesystem::path(QM_SOURCE_DIR) / "assets" / "Resources" / (name + ".json"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The catalogue over a folder of its own with these resources (by name,
    // without ".json"); the shipped settings and default configuration unless
    // named otherwise.
    void UseResources(std::map<std::string, std::string> resources = {}) {
        for (const char* shipped : {"vesmer_mediation_config", "mediation_default_controller_android"}) {
            resources.try_emplace(shipped, ShippedResource(shipped));
        }
        std::filesystem::remove_all(assetsDir_.Path() / "Resources");
        std::filesystem::create_directories(assetsDir_.Path() / "Resources");
        std::ofstream(assetsDir_.Path() / "catalog.json") << R"({"groups":[{"dir":"Resources","address":"name"}]})";
        for (const auto& [name, text] : resources) {
            if (text == kMissing) continue;
            std::ofstream(assetsDir_.Path() / "Resources" / (name + ".json")) << text;
        }
        auto& catalog = engine::AssetCatalog::Instance();
        catalog.Reset();
        catalog.Initialize(assetsDir_.Path());
        assetsUsed_ = true;
    }
    static constexpr const char* kMissing = "\x01missing";

    // Frames, each followed by the plug-in's answers that fell due.
    void Settle(int frames = 30, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Step(seconds);
            platform::android::AdPluginClasses::WaitIdle();
        }
    }
    // Frames as above until `done` holds: the plug-in and the worker threads
    // answer in real time, so each frame also waits a millisecond.
    bool SettleUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Settle(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The plug-in's calls of that name, oldest first, as their argument lists.
    std::vector<nlohmann::json> PluginCalls(const std::string& name) const {
        std::vector<nlohmann::json> calls;
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.value("call", "") == name) calls.push_back(json["args"]);
        }
        return calls;
    }

    // The plug-in's start calls in order: "Plugin_Initialize" and
    // "Platform_Initialize <platform id>".
    std::vector<std::string> InitializeCalls() const {
        std::vector<std::string> calls;
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || !json.contains("call")) continue;
            auto call = json["call"].get<std::string>();
            if (call != "Plugin_Initialize" && call != "Platform_Initialize") continue;
            if (call == "Platform_Initialize") call += " " + json["args"][0].dump();
            calls.push_back(call);
        }
        return calls;
    }

    TempDir dataDir_;
    TempDir assetsDir_;
    bool assetsUsed_ = false;
    FixedClock clock_{engine::DateTime(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc)};
};

}  // namespace qmtest
