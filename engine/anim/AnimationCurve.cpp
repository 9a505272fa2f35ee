/*
 * Builds, samples and converts keyed curves. The constructor puts the keys in order of time and
 * refuses duplicates, and the factories and FromJson end in it, so sampling can rely on strictly
 * increasing times. AddKey edits the list later and keeps that order itself. Evaluate needs it for
 * its binary search and for dividing by the gap between two keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // After the sort, equal times can only be neighbours, so one pass over adjacent pairs finds
    // them.
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (keys_[i].time == keys_[i - 1].time) {
            throw std::invalid_argument("AnimationCurve has two keys at time " + std::to_string(keys_[i].time) + ".");
        }
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below and give two keys the constructor refuses, so a
    // single key with the end value is used.
    if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as a negation so that a NaN time also ends here, with the first value, instead of
    // reaching the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The returns above leave a time strictly between the first and last key, so next is not the
    // end and next - 1 exists.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // An infinite tangent is a step: hold the left value up to the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Tangents are slopes per unit of time while u runs from 0 to 1, hence the factor dt on them.
    // With flat tangents from (0, 0) to (1, 1), time 0.25 gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    float dt = k1.time - k0.time;
    float u = (time - k0.time) / dt;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

namespace {

// Only absence is forgiven for an optional field, as 0; one that is present with another type
// still throws.
float Number(const nlohmann::json& key, const char* field, bool required, std::size_t index) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (!required) return 0.0f;
        throw std::invalid_argument("AnimationCurve key " + std::to_string(index) + " has no \"" + field + "\".");
    }
    if (!it->is_number()) {
        throw std::invalid_argument("AnimationCurve key " + std::to_string(index) + ": \"" + field +
                                    "\" is not a number.");
    }
    return it->get<float>();
}

}  // namespace

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
    const nlohmann::json* keys = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) throw std::invalid_argument("AnimationCurve JSON has no \"keys\".");
        keys = &*it;
    }
    if (!keys->is_array()) throw std::invalid_argument("AnimationCurve keys are not an array.");
    std::vector<Keyframe> out;
    out.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        if (!k.is_object()) throw std::invalid_argument("AnimationCurve key " + std::to_string(i) + " is not an object.");
        out.push_back({Number(k, "time", true, i), Number(k, "value", true, i), Number(k, "inTangent", false, i),
                       Number(k, "outTangent", false, i)});
    }
    return AnimationCurve(std::move(out));
}

nlohmann::json AnimationCurve::ToJson() const {
    auto keys = nlohmann::json::array();
    for (auto& k : keys_) {
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    return {{"keys", std::move(keys)}};
}

}  // namespace engine
