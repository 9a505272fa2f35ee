// Events per second from the main thread into analytics/events.jsonl,
// through the analysis module's road (checks, added parameters) and the
// Firebase and Facebook services, once both are ready. The service loggers
// write errors only here, so the console does not measure itself.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "analytics/AnalysisModule.h"
#include "analytics/EventUtility.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "platform/android/DeviceClasses.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace {

using namespace Corvelle::Analysis;

class Pipeline {
public:
    explicit Pipeline(const std::string& identifier)
        : folder_(std::filesystem::temp_directory_path() / ("qm-bench-analytics-" + identifier)) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::AppInfo::SetPersistentDataPath(folder_.string());
        engine::AppInfo::SetIdentifier(identifier);
        EventUtility::Reload();
        engine::Player::Instance().Reset();
        Plinthar::GameServices::MainThreadContext::Install();
        platform::android::DeviceClasses::Install();
        auto settings = std::make_shared<AnalysisSetting>();
        settings->SetLogLevel(LogLevel::Error);
        settings->FirebaseSetting->LogLevel = LogLevel::Error;
        settings->FacebookSetting->LogLevel = LogLevel::Error;
        Plinthar::GameServices::SettingStore::RegisterSettings(settings);
        module_ = std::make_shared<AnalysisModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module_);
        module_->InitAPI();
        for (int i = 0; i < 10; ++i) engine::Player::Instance().Step(1.0 / 60.0);
    }
    ~Pipeline() { std::filesystem::remove_all(folder_); }
    AnalysisModule& Module() { return *module_; }

private:
    std::filesystem::path folder_;
    std::shared_ptr<AnalysisModule> module_;
};

// One pipeline for the process: the packages live until it ends.
Pipeline& Shared() {
    static Pipeline* pipeline = new Pipeline("com.quillmarsh.wordsearch");
    return *pipeline;
}

void Run(benchmark::State& state, const std::string& identifier) {
    auto& module = Shared().Module();
    engine::AppInfo::SetIdentifier(identifier);
    EventUtility::Reload();  // the package kind is read once per reload
    const auto path = platform::sdk::AnalyticsSdk::EventsPath();
    const auto before = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
    for (auto _ : state) {
        module.SendEvent("level_start", false, {{"level", 3}, {"mode", "classic"}, {"time", 12.5}});
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["file_bytes_per_event"] =
        static_cast<double>(std::filesystem::file_size(path) - before) / static_cast<double>(state.iterations());
    state.counters["events_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}

// The release identifier: no naming checks.
void BM_SendEventRelease(benchmark::State& state) { Run(state, "com.quillmarsh.wordsearch"); }
BENCHMARK(BM_SendEventRelease)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The debug identifier checks every name, key and text value.
void BM_SendEventDebug(benchmark::State& state) { Run(state, "com.quillmarsh.wordsearch.inner"); }
BENCHMARK(BM_SendEventDebug)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
