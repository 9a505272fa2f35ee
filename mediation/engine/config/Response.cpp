/*
 * Reads a configuration text in two steps: JSON first, then its fields, with a null document
 * answered as none.
 */
#include "mediation/engine/config/Response.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace Tarnwick::Core {

std::optional<Response> Response::Parse(std::string_view text) {
    auto json = nlohmann::json::parse(text);
    if (json.is_null()) return std::nullopt;
    return engine::FromJson<Response>(json);
}

}  // namespace Tarnwick::Core
