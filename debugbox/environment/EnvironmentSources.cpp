#include "debugbox/environment/EnvironmentSources.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Utf8.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/ui/ScreenPresenter.h"
#include "platform/android/AnalyticsClasses.h"
#include "platform/android/AndroidJavaClass.h"

namespace Pryglass::Box {
namespace {

struct Readers {
    std::function<SystemInfo()> system;
    std::function<ScreenInfo()> screen;
    std::function<MemoryInfo()> memory;
    std::function<ProjectInfo()> project;
};

Readers& R() {
    static Readers readers;
    return readers;
}

// The value after "key:" on the first line of a /proc file that has it.
std::optional<std::string> ProcField(const char* file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const auto colon = line.find(':', key.size());
        if (colon == std::string::npos) continue;
        return engine::Utf8::Trim(line.substr(colon + 1));
    }
    return std::nullopt;
}

// A "1234 kB" field in bytes.
std::int64_t KiloBytes(const char* file, const std::string& key) {
    const auto value = ProcField(file, key);
    if (!value) return 0;
    std::istringstream in(*value);
    std::int64_t kb = 0;
    in >> kb;
    return kb * 1024;
}

engine::RenderBackend* Backend() {
    auto* presenter = engine::ScreenPresenter::Current();
    return presenter ? &presenter->Backend() : nullptr;
}

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string DeviceId() {
    using platform::android::AnalyticsClasses;
    try {
        AnalyticsClasses::Install();
        auto id = platform::android::AndroidJavaClass(AnalyticsClasses::DeviceId)
                      .CallStatic<std::optional<std::string>>("getDeviceId");
        return id.value_or("");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[Pryglass] no device id: ") + e.what());
        return {};
    }
}

SystemInfo ReadSystem() {
    SystemInfo info;
    info.operatingSystem = engine::AppInfo::OperatingSystem();
    info.systemMemorySize = static_cast<int>(KiloBytes("/proc/meminfo", "MemTotal") / (1024 * 1024));
    info.processorType = ProcField("/proc/cpuinfo", "model name").value_or("");
    info.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    auto* backend = Backend();
    if (auto* window = dynamic_cast<engine::WindowRenderer*>(backend)) {
        info.graphicsDeviceType = window->UsesGpu() ? "Gpu" : "Software";
        info.graphicsDeviceName = window->RendererName();
    } else if (dynamic_cast<engine::HeadlessRenderer*>(backend)) {
        info.graphicsDeviceType = "Software";
        info.graphicsDeviceName = "headless";
    } else {
        info.graphicsDeviceType = "Null";
    }
    info.deviceModel = engine::AppInfo::DeviceModel();
    info.deviceName = HostName();
    info.deviceType = "Desktop";
    info.deviceUniqueIdentifier = DeviceId();
    return info;
}

ScreenInfo ReadScreen() {
    ScreenInfo info;
    info.dpi = engine::Screen::Dpi();
    info.width = engine::Screen::Width();
    info.height = engine::Screen::Height();
    info.refreshRate = engine::Player::Instance().TargetFrameRate();
    if (auto* backend = Backend()) info.fullScreen = backend->IsFullScreen();
    return info;
}

MemoryInfo ReadMemory() {
    MemoryInfo info;
    const struct mallinfo2 heap = mallinfo2();
    info.totalReserved = static_cast<std::int64_t>(heap.arena + heap.hblkhd);
    info.totalAllocated = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
    info.totalUnusedReserved = static_cast<std::int64_t>(heap.fordblks);
    info.residentSize = KiloBytes("/proc/self/status", "VmRSS");
    info.virtualSize = KiloBytes("/proc/self/status", "VmSize");
    return info;
}

ProjectInfo ReadProject() {
    ProjectInfo info;
    info.productName = "Quillmarsh";
    info.identifier = engine::AppInfo::Identifier();
    info.version = engine::AppInfo::Version();
#ifdef NDEBUG
    info.debugBuild = false;
#else
    info.debugBuild = true;
#endif
    // The engine layer ships with the game: it has the game's version.
    info.engineVersion = engine::AppInfo::Version();
    info.companyName = "Quillmarsh";
    return info;
}

}  // namespace

SystemInfo EnvironmentSources::System() { return R().system ? R().system() : ReadSystem(); }
ScreenInfo EnvironmentSources::Screen() { return R().screen ? R().screen() : ReadScreen(); }
MemoryInfo EnvironmentSources::Memory() { return R().memory ? R().memory() : ReadMemory(); }
ProjectInfo EnvironmentSources::Project() { return R().project ? R().project() : ReadProject(); }

void EnvironmentSources::SetSystem(std::function<SystemInfo()> read) { R().system = std::move(read); }
void EnvironmentSources::SetScreen(std::function<ScreenInfo()> read) { R().screen = std::move(read); }
void EnvironmentSources::SetMemory(std::function<MemoryInfo()> read) { R().memory = std::move(read); }
void EnvironmentSources::SetProject(std::function<ProjectInfo()> read) { R().project = std::move(read); }
void EnvironmentSources::Reset() { R() = Readers{}; }

void EnvironmentSources::ToggleFullScreen() {
    auto* backend = Backend();
    if (!backend) {
        engine::Debug::Log("[Pryglass] Full screen asked; there is no screen to change");
        return;
    }
    backend->SetFullScreen(!backend->IsFullScreen());
}

void EnvironmentSources::UnloadUnusedAssets() {
    engine::Debug::Log("[Pryglass] Unused assets: every asset goes when its last handle is released; nothing to unload");
}

void EnvironmentSources::CollectGarbage() { malloc_trim(0); }

void EnvironmentSources::Quit() { engine::Player::Instance().Quit(); }

}  // namespace Pryglass::Box
