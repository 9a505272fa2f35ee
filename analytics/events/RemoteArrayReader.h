#pragma once
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// The holder a remote JSON array is read into.
template <typename T>
struct RemoteArrayOf {
    std::vector<T> array;
    QM_FIELDS(RemoteArrayOf, array)
};

// Remote values that are JSON arrays are read wrapped as {"array": value},
// since the record reader takes objects only.
class RemoteArrayReader {
public:
    static std::string Wrap(const std::string& value) { return "{\n  \"array\": " + value + "}\n"; }

    // The elements; throws on text that is not such an array.
    template <typename T>
    static std::vector<T> Read(const std::string& value) {
        auto json = engine::ParseJson<nlohmann::ordered_json>(Wrap(value));
        return engine::FromJson<RemoteArrayOf<T>>(json).array;
    }

    // The elements, or nothing when the text cannot be read.
    template <typename T>
    static std::optional<std::vector<T>> TryRead(const std::string& value) {
        try {
            return Read<T>(value);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

}  // namespace Corvelle::Analysis
