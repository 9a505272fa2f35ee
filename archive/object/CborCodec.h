#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"

namespace Plinthar::Archive {

// A value as CBOR of the same field tree the engine's JSON writes. The
// reader is fixed by the value's type; nothing in the file chooses a type.
class CborCodec {
public:
    template <typename T>
    static std::string Encode(const T& value) {
        std::string bytes;
        nlohmann::ordered_json::to_cbor(engine::ToJson(value), bytes);
        return bytes;
    }
    template <typename T>
    static T Decode(std::string_view bytes) {
        return engine::FromJson<T>(engine::ParseCbor(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
};

}  // namespace Plinthar::Archive
