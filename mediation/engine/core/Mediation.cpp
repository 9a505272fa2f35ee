#include "mediation/engine/core/Mediation.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "core/environment/AppRuntime.h"
#include "engine/core/AppInfo.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/log/DeepLinkProcessor.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"

namespace Tarnwick::Core {
namespace {

struct Paths {
    std::string persistent;
    std::string cache;
    std::string monitor;
};

Paths MakePaths() {
    std::filesystem::path folder(engine::AppInfo::PersistentDataPath());
    return {folder.string(), (folder / "_cache_m").string(), (folder / "_monitor_config_m.json").string()};
}

std::optional<Paths>& KeptPaths() {
    static std::optional<Paths> paths;
    return paths;
}

const Paths& FixedPaths() {
    auto& paths = KeptPaths();
    if (!paths) paths = MakePaths();
    return *paths;
}

std::unique_ptr<Mediation>& Owned() {
    static std::unique_ptr<Mediation> instance;
    return instance;
}

// Read from any thread by the log switch.
std::atomic<Mediation*> gCurrent{nullptr};

}  // namespace

const std::string& Mediation::PersistentDataPath() { return FixedPaths().persistent; }
const std::string& Mediation::CacheFilePath() { return FixedPaths().cache; }
const std::string& Mediation::PhoneMonitorConfigFilePath() { return FixedPaths().monitor; }

bool Mediation::IsTestPackage() {
    return Plinthar::GameServices::AppRuntime::IsDebugPackage() ||
           engine::AppInfo::Identifier() == "com.GamehostTestRunner.GamehostTestRunner";
}

Mediation::Mediation() {
    _testMode = IsTestPackage();
    _debugMode.store(_testMode);
    _firstOpen = AdPrefs::IsFirstOpen();
    // The player is always playing here, so the launch link is always read.
    DeepLinkProcessor::OnLaunch(_testMode);
}

Mediation& Mediation::Instance() {
    auto& owned = Owned();
    if (!owned) {
        (void)FixedPaths();
        owned.reset(new Mediation());
        gCurrent.store(owned.get());
    }
    return *owned;
}

Mediation* Mediation::Current() { return gCurrent.load(); }

bool Mediation::IsShowLog() {
    auto* mediation = Current();
    return (mediation && mediation->DebugMode()) || Debugger::MediationDebugger::ForceShowLog();
}

void Mediation::SendTpxStrategy() {
    auto enabled = URemoteConfig::IsTpxEnable();
    if (!enabled) return;
    Extension::Analytics::AnalysisModule::SendEvent("lib_tpx_group", {{"group", *enabled ? "B" : "A"}});
}

void Mediation::Reset() {
    gCurrent.store(nullptr);
    Owned().reset();
    KeptPaths().reset();
}

}  // namespace Tarnwick::Core
