// Commands from the ad plug-in: any text answers or fails with the monitor
// command's own message; nothing else escapes, and nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "mediation/bridge/protocol/CommandBridge.h"
#include "platform/android/AdPluginClasses.h"

namespace {

void Setup() {
    static const bool done = [] {
        namespace fs = std::filesystem;
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path folder = base / ("quillmarsh_fuzz_commands_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        engine::AppInfo::SetPersistentDataPath(folder.string());
        engine::Debug::SetEcho(false);
        // The harness's thread is the game's main thread.
        engine::MainThreadDispatcher::Instance().BindToCurrentThread();
        Plinthar::GameServices::MainThreadContext::Install();
        // The plug-in's classes, its preferences among them.
        platform::android::AdPluginClasses::Install();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    const std::string command(reinterpret_cast<const char*>(data), size);
    try {
        (void)Tarnwick::Plugins2::Protocol::CommandBridge::ExecuteCmdFromNative(command);
    } catch (const std::invalid_argument& e) {
        if (std::string(e.what()).rfind("Please check ", 0) != 0) __builtin_trap();
    }
    (void)Tarnwick::Plugins2::Protocol::CommandBridge::GetRange(command, 20, 100);
    (void)Tarnwick::Plugins2::Protocol::CommandBridge::GetLastNChars(command, 100);
    // What the commands posted to the main thread runs there.
    engine::MainThreadDispatcher::Instance().Drain();
    return 0;
}
