#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// Reading plain values out of template JSON; each throws
// std::invalid_argument with a short reason when the value does not fit.
// Vectors are [x, y(, z(, w))] or {"x": .., "y": ..}; a Vector3 may leave
// out z (0). Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
// Rectangles are [x, y, width, height].
void ReadTemplateValue(const nlohmann::json& j, bool& out);
void ReadTemplateValue(const nlohmann::json& j, std::string& out);
void ReadTemplateValue(const nlohmann::json& j, Vector2& out);
void ReadTemplateValue(const nlohmann::json& j, Vector3& out);
void ReadTemplateValue(const nlohmann::json& j, Vector4& out);
void ReadTemplateValue(const nlohmann::json& j, Color& out);
void ReadTemplateValue(const nlohmann::json& j, Rect& out);

double ReadTemplateNumber(const nlohmann::json& j);

template <class T>
    requires std::is_arithmetic_v<T>
void ReadTemplateValue(const nlohmann::json& j, T& out) {
    double v = ReadTemplateNumber(j);
    if constexpr (std::is_integral_v<T>) {
        if (v != static_cast<double>(static_cast<long long>(v))) {
            throw std::invalid_argument("expected a whole number, got " + j.dump());
        }
    }
    out = static_cast<T>(v);
}

template <class T>
void ReadTemplateValue(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) throw std::invalid_argument("expected an array, got " + j.dump());
    std::vector<T> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) ReadTemplateValue(j[i], values[i]);
    out = std::move(values);
}

}  // namespace engine
