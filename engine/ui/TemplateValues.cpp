/*
 * Converts JSON values into the engine's basic types, refusing anything of the wrong shape. Each
 * failure goes through Expected, which throws std::invalid_argument quoting the offending JSON;
 * TemplateProps::Read catches it and adds the property's name. The overloads assign their output
 * only once the whole value has been parsed, so a failed read leaves it as it was.
 */
#include "engine/ui/TemplateValues.h"

#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void Expected(const char* what, const nlohmann::json& j) {
    throw std::invalid_argument(std::string("expected ") + what + ", got " + j.dump());
}

// Up to four numbers from an array or an object with the given keys.
int ReadComponents(const nlohmann::json& j, float* out, int min, int max, const char* what) {
    static const char* const keys[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        int n = static_cast<int>(j.size());
        if (n < min || n > max) Expected(what, j);
        for (int i = 0; i < n; ++i) out[i] = static_cast<float>(ReadTemplateNumber(j[static_cast<std::size_t>(i)]));
        return n;
    }
    if (j.is_object()) {
        int n = 0;
        for (int i = 0; i < max; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) {
                // Keys below min are required, later ones optional: with min 2 and max 3, only z
                // may be missing.
                if (i < min) Expected(what, j);
                continue;
            }
            out[i] = static_cast<float>(ReadTemplateNumber(*it));
            n = i + 1;
        }
        // A size other than n means an extra key: {"x":1,"y":2,"k":3} gives n = 2 but size 3, and
        // is refused.
        if (static_cast<int>(j.size()) != n) Expected(what, j);
        return n;
    }
    Expected(what, j);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

double ReadTemplateNumber(const nlohmann::json& j) {
    // Booleans and numeric strings such as "5" are not numbers here and fail.
    if (!j.is_number()) Expected("a number", j);
    return j.get<double>();
}

void ReadTemplateValue(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) Expected("true or false", j);
    out = j.get<bool>();
}

void ReadTemplateValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) Expected("a string", j);
    out = j.get<std::string>();
}

void ReadTemplateValue(const nlohmann::json& j, Vector2& out) {
    float v[4] = {};
    ReadComponents(j, v, 2, 2, "[x, y]");
    out = {v[0], v[1]};
}

void ReadTemplateValue(const nlohmann::json& j, Vector3& out) {
    // Zeroed first, so z is 0 when only two components are given.
    float v[4] = {};
    ReadComponents(j, v, 2, 3, "[x, y] or [x, y, z]");
    out = {v[0], v[1], v[2]};
}

void ReadTemplateValue(const nlohmann::json& j, Vector4& out) {
    float v[4] = {};
    ReadComponents(j, v, 4, 4, "[x, y, z, w]");
    out = {v[0], v[1], v[2], v[3]};
}

void ReadTemplateValue(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length check comes first, so the loop below always finds complete digit pairs.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Expected("\"#RRGGBB\" or \"#RRGGBBAA\"", j);
        // Alpha starts at 1 and stays so when omitted: "#FF8000" gives 1, about 0.502, 0 and 1.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) Expected("\"#RRGGBB\" or \"#RRGGBBAA\"", j);
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) Expected("a colour", j);
    float c[4] = {0, 0, 0, 1};
    // Array components are taken as they stand, without the division by 255 that hex pairs get.
    for (std::size_t i = 0; i < j.size(); ++i) c[i] = static_cast<float>(ReadTemplateNumber(j[i]));
    out = {c[0], c[1], c[2], c[3]};
}

void ReadTemplateValue(const nlohmann::json& j, Rect& out) {
    if (!j.is_array() || j.size() != 4) Expected("[x, y, width, height]", j);
    out = {static_cast<float>(ReadTemplateNumber(j[0])), static_cast<float>(ReadTemplateNumber(j[1])),
           static_cast<float>(ReadTemplateNumber(j[2])), static_cast<float>(ReadTemplateNumber(j[3]))};
}

}  // namespace engine
