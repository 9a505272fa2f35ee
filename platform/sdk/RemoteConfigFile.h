#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform::sdk {

// The remote-config stand-in's server: "remote_config.json", an object of
// key -> value, each value kept as its text (a string as it is, anything
// else as compact JSON). Apart from the SDK so that it reads, and is
// fuzzed, without the SDK's tasks.
class RemoteConfigFile {
public:
    // None when there is no file (offline) or it cannot be read; the latter
    // is said in one error line naming the file, and read as no answer.
    static std::optional<std::map<std::string, std::string>> Read(const std::filesystem::path& path);
};

}  // namespace platform::sdk
