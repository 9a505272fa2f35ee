// The remote-config stand-in's reader of "remote_config.json" in the data
// folder: whatever the file holds, it answers or says why not, and every
// value it keeps that was not a string reads back as JSON under the bounds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/JsonParse.h"
#include "platform/sdk/RemoteConfigFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path& File() {
    static const fs::path file = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path folder = base / ("quillmarsh_fuzz_remote_config_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        engine::Debug::SetEcho(false);
        return folder / "remote_config.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::File::WriteAtomic(File(), text);
    auto values = platform::sdk::RemoteConfigFile::Read(File());
    if (!values) return 0;
    auto tree = engine::ParseJson(text);  // it was read, so it parses
    for (const auto& [key, value] : *values) {
        const auto& original = tree.at(key);
        if (original.is_string()) {
            if (value != original.get<std::string>()) __builtin_trap();
        } else if (engine::ParseJson(value) != original) {
            __builtin_trap();
        }
    }
    return 0;
}
