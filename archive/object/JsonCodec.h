#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"

namespace Plinthar::Archive {

// A value as the engine's compact JSON (UTF-8, no byte-order mark).
class JsonCodec {
public:
    template <typename T>
    static std::string Encode(const T& value) {
        return engine::ToJson(value).dump();
    }
    template <typename T>
    static T Decode(std::string_view text) {
        return engine::FromJson<T>(engine::ParseJson<nlohmann::ordered_json>(text));
    }
};

}  // namespace Plinthar::Archive
