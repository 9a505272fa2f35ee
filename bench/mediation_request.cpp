// One interstitial placement load of ten AdMob units, through the session,
// the logic, its groups and one request per unit, until the tenth unit
// fills on the plug-in's stand-in (the first nine fail, every answer at
// once), against the stand-in's round trip of one load on a client made
// directly, in one run. The figures are the main thread's CPU time, which
// is what a load costs the game's frames; the stand-in answers on a thread
// of its own, counted only in the process time.
#include <time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "archive/orm/DatabasePool.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/BackgroundWork.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/api/internal/MediationApiImpl.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/results/SessionResult.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceClasses.h"
#include "platform/android/adplugin/AdPluginScenario.h"
#include "platform/native/AndroidLog.h"

namespace {

using platform::android::AdPluginClasses;
using platform::android::AdPluginScenario;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
namespace Core = Tarnwick::Core;

constexpr int kUnits = 10;
constexpr const char* kPlacement = "bench_interstitial";

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string UnitId(int i) { return "bench/unit_" + std::to_string(i); }

// Frames on the manual clock, each followed by the stand-in's answers that
// fell due, until `done` holds; false when it never does.
template <typename Done>
bool RunUntil(Done done) {
    for (int frame = 0; frame < 10000; ++frame) {
        if (done()) return true;
        engine::Player::Instance().Step(1.0 / 60.0);
        AdPluginClasses::WaitIdle();
    }
    return done();
}

Core::MediationController Placement() {
    Core::MediationController controller;
    controller.app_placement_id = kPlacement;
    controller.ad_style = "1";
    controller.concurrent = static_cast<int>(Core::ConcurrentMode::BiddingNonBidding);
    controller.timeout = 30000;
    for (int i = 0; i < kUnits; ++i) {
        Core::PlatformMedium medium;
        medium.SetPlatform(Platform::Admob);
        medium.placement_id = UnitId(i);
        medium.extra_data.ecpm = static_cast<float>(kUnits - i);  // the waterfall's order
        controller.ad.push_back(medium);
    }
    return controller;
}

void BM_PlacementLoadAgainstDirectClientLoad(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "qm-bench-mediation-request";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    engine::Player::Instance().Reset();
    engine::Scene::Instance().Reset();
    engine::AppInfo::Reset();
    engine::AppInfo::SetPersistentDataPath(root.string());
    engine::PlayerPrefs::Reload();
    Plinthar::GameServices::MainThreadContext::Install();
    engine::MainThreadDispatcher::Instance().BindToCurrentThread();
    platform::android::AndroidBridge::Reset();
    platform::android::DeviceClasses::Install();
    AdPluginClasses::Reset();
    AdPluginClasses::Install();
    Tarnwick::Api::VesmerMediation::Instance().Reset();
    // Each run writes its fills into a database of its own folder.
    Core::DatabaseHandler::Reset();
    Plinthar::Archive::Orm::DatabasePool::Reset();
    platform::native::AndroidLog::SetEcho(false);
    engine::Debug::SetEcho(false);

    AdPluginScenario scenario;
    for (int i = 0; i + 1 < kUnits; ++i) scenario.Units[UnitId(i)].Loads = {AdPluginScenario::Load::Failed()};
    scenario.Units[UnitId(kUnits - 1)].Loads = {AdPluginScenario::Load::Filled(1.0)};
    AdPluginClasses::SetScenario(scenario);

    auto& mediation = Core::Mediation::Instance();
    const auto admob = Tarnwick::Api::PlatformExtension::GetPlatformClient(Platform::Admob);
    mediation.SetPlatformClient(Platform::Admob, admob);
    mediation.MediationApiImpl().SetSessionData(std::vector<Core::MediationController>{Placement()}, {});

    // One load through the whole engine: its session's answer.
    auto placementLoad = [&]() -> std::string {
        std::optional<Core::SessionResult> result;
        auto request = std::make_shared<Core::Api::RequestParameter>(AdFormat::Interstitial, "bench", kPlacement);
        mediation.Api().LoadInterstitial(request, nullptr, [&](const Core::SessionResult& r) { result = r; });
        if (!RunUntil([&] { return result.has_value(); })) return "the placement load never answered";
        if (!result->Success()) return "the placement load failed";
        const auto ad = result->GetResult();
        if (!ad || !ad->AdParam() || ad->AdParam()->SdkUnitId() != UnitId(kUnits - 1)) return "another unit filled";
        return {};
    };
    // The stand-in's round trip: one load on a client of the filling unit.
    auto directLoad = [&]() -> std::string {
        auto request = std::make_shared<Core::Api::RequestParameter>(AdFormat::Interstitial, "bench", kPlacement);
        auto unit = std::make_shared<Core::Api::AdParameter>(admob.get(), UnitId(kUnits - 1), Placement().ad.back());
        auto client = std::dynamic_pointer_cast<Core::IFullScreenClient>(admob->CreateAdClient(request, unit));
        if (!client) return "no client";
        bool loaded = false;
        client->OnAdLoadedEvent().Add([&](Core::PluginAdPtr) { loaded = true; });
        client->LoadAd(unit->ReqSdkUnitId);
        if (!RunUntil([&] { return loaded; })) return "the direct load never answered";
        client->Destroy(unit->ReqSdkUnitId);
        return {};
    };
    // Both must do what they measure before their figures mean anything.
    for (const auto& error : {placementLoad(), directLoad()}) {
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }

    double placementThread = 0, directThread = 0, placementProcess = 0, directProcess = 0;
    for (auto _ : state) {
        const double thread0 = Seconds(CLOCK_THREAD_CPUTIME_ID), process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto placementError = placementLoad();
        const double thread1 = Seconds(CLOCK_THREAD_CPUTIME_ID), process1 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto directError = directLoad();
        const double thread2 = Seconds(CLOCK_THREAD_CPUTIME_ID), process2 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        if (!placementError.empty() || !directError.empty()) {
            state.SkipWithError((placementError + directError).c_str());
            break;
        }
        placementThread += thread1 - thread0;
        directThread += thread2 - thread1;
        placementProcess += process1 - process0;
        directProcess += process2 - process1;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["load_main_us"] = 1e6 * placementThread / iterations;
    state.counters["direct_main_us"] = 1e6 * directThread / iterations;
    state.counters["ratio"] = directThread > 0 ? placementThread / directThread : 0;
    state.counters["load_process_us"] = 1e6 * placementProcess / iterations;
    state.counters["direct_process_us"] = 1e6 * directProcess / iterations;
    state.counters["process_ratio"] = directProcess > 0 ? placementProcess / directProcess : 0;

    Tarnwick::Api::VesmerMediation::Instance().Reset();
    engine::SettleBackgroundWork();
    Core::DatabaseHandler::Reset();
    Plinthar::Archive::Orm::DatabasePool::Reset();
    AdPluginClasses::Reset();
    platform::android::AndroidBridge::Reset();
    engine::Scene::Instance().Reset();
    engine::Player::Instance().Reset();
    engine::Debug::SetEcho(true);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_PlacementLoadAgainstDirectClientLoad)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
