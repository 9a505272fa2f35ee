#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Pryglass::Box {

// What the device page shows. What the engine cannot know here (graphics
// memory, a graphics vendor's id) reads 0.
struct SystemInfo {
    std::string operatingSystem;
    int systemMemorySize = 0;  // MB
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName;  // the renderer's name
    std::string graphicsDeviceType;  // the renderer's kind
    int graphicsMemorySize = 0;      // MB
    int graphicsDeviceID = 0;
    std::string graphicsDeviceVendor;
    int graphicsDeviceVendorID = 0;
    std::string deviceModel;
    std::string deviceName;  // the host's name
    std::string deviceType;
    std::string deviceUniqueIdentifier;  // the platform stand-in's id, never the machine's own
};

struct ScreenInfo {
    float dpi = 0;
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool fullScreen = false;
};

// Bytes. There is no managed heap: the process's resident and virtual
// sizes stand in its two lines.
struct MemoryInfo {
    std::int64_t totalReserved = 0;
    std::int64_t totalAllocated = 0;
    std::int64_t totalUnusedReserved = 0;
    std::int64_t residentSize = 0;
    std::int64_t virtualSize = 0;
};

struct ProjectInfo {
    std::string productName;
    std::string identifier;
    std::string version;
    bool debugBuild = false;
    std::string engineVersion;
    std::string companyName;
};

// Where the environment pages read from, and what their buttons do. Each
// reading is taken from the machine and the engine when asked, unless a
// check set its own. Main thread only.
class EnvironmentSources {
public:
    static SystemInfo System();
    static ScreenInfo Screen();
    static MemoryInfo Memory();
    static ProjectInfo Project();

    static void SetSystem(std::function<SystemInfo()> read);
    static void SetScreen(std::function<ScreenInfo()> read);
    static void SetMemory(std::function<MemoryInfo()> read);
    static void SetProject(std::function<ProjectInfo()> read);
    // The machine's own readings again (tests).
    static void Reset();

    // Full screen switched to the opposite of what it is (where there is
    // no window, logged).
    static void ToggleFullScreen();
    // Assets are released by the handles that hold them: there is nothing
    // left over to unload; the press is logged.
    static void UnloadUnusedAssets();
    // Hands the allocator's free memory back to the system.
    static void CollectGarbage();
    // Ends the app as the phone's quit does (saves first).
    static void Quit();
};

}  // namespace Pryglass::Box
