#include "mediation/api/debugger/MediationDebugger.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/File.h"
#include "engine/core/Json.h"
#include "engine/tasks/ThreadPool.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/debugger/AdMonitorHelper.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Core::Debugger {
namespace {

std::atomic<bool> gForceShowLog{false};

struct Placements {
    std::mutex mutex;
    std::map<std::string, MediationDebugger::PlacementRequestStateControl::State> states;
};

Placements& P() {
    static Placements placements;
    return placements;
}

// A configuration file or asset that is missing, empty or damaged shows as
// none: the dump is for looking, and one bad file must not hide the others.
std::optional<Response> ParseOrNone(const std::string& text, const std::string& what) {
    if (text.empty()) return std::nullopt;
    try {
        return Response::Parse(text);
    } catch (const std::exception& e) {
        L::W("MediationDebugger: " + what + " does not parse: " + e.what());
        return std::nullopt;
    }
}

std::string FileText(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    try {
        return engine::File::ReadAllText(path);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<Response> DefaultConfiguration() {
    auto& catalog = engine::AssetCatalog::Instance();
    const auto name = Mediation::ControllerFileName();
    if (!catalog.IsInitialized() || !catalog.Find(name)) return std::nullopt;
    auto handle = catalog.Load<engine::TextAsset>(name);
    auto asset = handle.WaitForCompletion();
    handle.Release();
    if (!asset) return std::nullopt;
    return ParseOrNone(asset->Text(), name);
}

}  // namespace

bool MediationDebugger::ForceShowLog() { return gForceShowLog.load(); }

void MediationDebugger::SetForceShowLog(bool force) { gForceShowLog.store(force); }

void MediationDebugger::ChangeAdMonitorMode(AdMonitorMode mode) { AdMonitorHelper::SetAdMonitorMode(mode); }

MediationDebuggerInfo MediationDebugger::ReadMediationConfigInfo() {
    MediationDebuggerInfo info;
    info.ad_config.default_ = DefaultConfiguration();
    info.ad_config.cached = ParseOrNone(FileText(Mediation::CacheFilePath()), Mediation::CacheFilePath());
    info.log_on = L::ShowLog();
    if (auto* mediation = Mediation::Current()) info.ads_app_id = mediation->AppId();
    info.ad_monitor_mode = static_cast<int>(AdMonitorHelper::AdMonitorMode());
    info.version_name = Mediation::VersionName;
    info.version_code = Mediation::VersionCode;
    info.ad_config.monitor = GetPhoneMonitorConfig();
    info.ad_config.monitor_file_path = Mediation::PhoneMonitorConfigFilePath();
    return info;
}

std::string MediationDebugger::ReadMediationConfig() { return engine::ToJson(ReadMediationConfigInfo()).dump(); }

std::optional<Response> MediationDebugger::GetPhoneMonitorConfig() {
    const auto& path = Mediation::PhoneMonitorConfigFilePath();
    return ParseOrNone(FileText(path), path);
}

engine::Task<std::optional<std::string>> MediationDebugger::GetPhoneMonitorConfigAsync() {
    const std::string path = Mediation::PhoneMonitorConfigFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) co_return std::nullopt;
    // Made apart from the co_await: GCC 12 frees a lambda temporary held
    // across a suspension twice.
    auto read = engine::ThreadPool::Instance().Run([path] { return engine::File::ReadAllText(path); });
    std::string text = co_await read;
    co_return text;
}

void MediationDebugger::PlacementRequestStateControl::ChangeToPauseState(const std::string& placementId) {
    std::lock_guard lock(P().mutex);
    P().states[placementId] = State::Pause;
}

void MediationDebugger::PlacementRequestStateControl::ChangeToResumeState(const std::string& placementId,
                                                                          bool forever) {
    std::lock_guard lock(P().mutex);
    P().states[placementId] = forever ? State::ResumeForever : State::ResumeOnce;
}

bool MediationDebugger::PlacementRequestStateControl::IsPauseState(const std::string& placementId) {
    std::lock_guard lock(P().mutex);
    auto it = P().states.find(placementId);
    return it != P().states.end() && it->second == State::Pause;
}

bool MediationDebugger::PlacementRequestStateControl::IsResumeState(const std::string& placementId) {
    return !IsPauseState(placementId);
}

bool MediationDebugger::PlacementRequestStateControl::IsResumeOnceState(const std::string& placementId) {
    std::lock_guard lock(P().mutex);
    auto it = P().states.find(placementId);
    return it != P().states.end() && it->second == State::ResumeOnce;
}

bool MediationDebugger::PlacementRequestStateControl::TryPass(const std::string& placementId) {
    std::lock_guard lock(P().mutex);
    auto it = P().states.find(placementId);
    if (it == P().states.end()) return true;
    switch (it->second) {
        case State::Pause: return false;
        case State::ResumeOnce: it->second = State::Pause; return true;
        case State::ResumeForever: return true;
    }
    return true;
}

engine::Task<> MediationDebugger::PlacementRequestStateControl::WaitForPass(std::string placementId) {
    while (!TryPass(placementId)) co_await engine::NextFrame();
}

std::map<std::string, MediationDebugger::PlacementRequestStateControl::State>
MediationDebugger::PlacementRequestStateControl::States() {
    std::lock_guard lock(P().mutex);
    return P().states;
}

void MediationDebugger::PlacementRequestStateControl::Reset() {
    std::lock_guard lock(P().mutex);
    P().states.clear();
}

void MediationDebugger::Reset() {
    gForceShowLog.store(false);
    PlacementRequestStateControl::Reset();
    AdMonitorHelper::Reset();
}

}  // namespace Tarnwick::Core::Debugger
