#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One key of a curve: its value at `time` and the slopes into and out of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

// A curve made of keys, cubic Hermite between neighbours and held flat
// before the first key and after the last. Editor data: eases, fades.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time. Two keys at one time
    // fail with std::invalid_argument.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // A curve with no keys is 0 everywhere; with one key, that key's value.
    float Evaluate(float time) const;

    // Adds a key; returns its index, or -1 (and changes nothing) when a key
    // at that time exists.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    // {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} or the
    // bare array of keys; the tangents may be left out (0). Anything else
    // fails with std::invalid_argument naming what is wrong.
    static AnimationCurve FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
