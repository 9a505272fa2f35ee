/*
 * Reads a JSON object into a map of texts. A missing file gives none silently, while a failed read
 * or another kind of JSON gives none with a logged error.
 */
#include "platform/sdk/RemoteConfigFile.h"

#include <stdexcept>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/JsonParse.h"

namespace platform::sdk {

std::optional<std::map<std::string, std::string>> RemoteConfigFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    try {
        auto json = engine::ReadJsonFile(path);
        if (!json.is_object()) throw std::runtime_error("'" + path.string() + "' is not a JSON object");
        std::map<std::string, std::string> values;
        // The string "5" and the number 5 both become the text 5; a nested object becomes its JSON
        // text.
        for (auto& [key, value] : json.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
        return values;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Remote config: ") + e.what() + "; read as no server answer");
        return std::nullopt;
    }
}

}  // namespace platform::sdk
