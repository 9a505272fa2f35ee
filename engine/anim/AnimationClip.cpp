/*
 * Reads animation clips from JSON and plays them on a tree of game objects. FromJson checks the
 * input strictly and throws on a fault, so the sampling code can rely on non-empty, increasing
 * keys. Bind turns each curve's path into a target, and Sample writes each curve's value to the
 * target of the same index. ClipPlayback holds a clip, its targets and a running time: Advance
 * moves the time and fires the events passed, Apply writes the pose. The two are separate, so a
 * caller can check what an event handler did before it writes.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TemplateValues.h"

namespace engine {

namespace {

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
constexpr PropertyName kProperties[] = {
    {"active", AnimatedProperty::Active}, {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"alpha", AnimatedProperty::Alpha},   {"color", AnimatedProperty::Color},
};

// Number and KeyValue catch this exception type to put the place of the fault in front of the
// message; another type would pass them by.
[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

// Refuses unknown keys, so a misspelt optional key is reported instead of quietly leaving its
// default. `j` must be an object, which the callers check first.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) == known.end()) {
            Bad(where + ": unknown key \"" + it.key() + "\"");
        }
    }
}

float Number(const nlohmann::json& j, const std::string& what) {
    try {
        double v = ReadTemplateNumber(j);
        if (!std::isfinite(v)) Bad(what + " must be finite");
        return static_cast<float>(v);
    } catch (const std::invalid_argument& e) {
        Bad(what + ": " + e.what());
    }
}

// One key's value as the property wants it; sets `dims` from the first key.
Vector4 KeyValue(const nlohmann::json& j, AnimatedProperty property, int& dims, const std::string& where) {
    try {
        switch (property) {
            case AnimatedProperty::Active: {
                bool b = false;
                ReadTemplateValue(j, b);
                return {b ? 1.0f : 0.0f, 0, 0, 0};
            }
            case AnimatedProperty::Alpha: return {Number(j, "alpha"), 0, 0, 0};
            case AnimatedProperty::Color: {
                Color c;
                ReadTemplateValue(j, c);
                return {c.r, c.g, c.b, c.a};
            }
            case AnimatedProperty::Scale:
                // One number scales all three axes: 2 gives (2, 2, 2). Two numbers leave z at 1:
                // [2, 3] gives (2, 3, 1).
                if (j.is_number()) {
                    float s = Number(j, "scale");
                    return {s, s, s, 0};
                }
                if (j.is_array() && j.size() == 2) {
                    Vector2 v;
                    ReadTemplateValue(j, v);
                    return {v.x, v.y, 1, 0};
                }
                break;
            case AnimatedProperty::Rotation:
                if (j.is_number()) return {0, 0, Number(j, "rotation"), 0};
                break;
            case AnimatedProperty::Position: {
                Vector3 v;
                ReadTemplateValue(j, v);
                // The first key fixes the count for the curve: after [10, 20], a key [10, 20, 5]
                // is refused. Write needs one answer per curve to whether z is animated.
                int n = j.is_array() ? static_cast<int>(j.size()) : (j.contains("z") ? 3 : 2);
                if (dims == 0) dims = n;
                if (n != dims) Bad("every position key has the same number of components");
                return {v.x, v.y, v.z, 0};
            }
        }
        Vector3 v;
        ReadTemplateValue(j, v);
        return {v.x, v.y, v.z, 0};
    } catch (const std::invalid_argument& e) {
        Bad(where + ": " + e.what());
    }
}

AnimationClip::Curve ReadCurve(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) Bad(where + " must be an object");
    CheckKeys(j, {"path", "property", "keys", "ease"}, where);
    AnimationClip::Curve curve;
    if (auto it = j.find("path"); it != j.end()) {
        if (!it->is_string()) Bad(where + ": \"path\" must be a string");
        curve.path = it->get<std::string>();
    }
    auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string()) Bad(where + " needs a \"property\" string");
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return *prop == p.name; });
    if (found == std::end(kProperties)) {
        Bad(where + ": unknown property \"" + prop->get<std::string>() +
            "\" (active, position, scale, rotation, alpha, color)");
    }
    curve.property = found->property;
    if (auto it = j.find("ease"); it != j.end()) {
        auto ease = it->is_string() ? ParseEase(it->get<std::string>()) : std::nullopt;
        if (!ease) Bad(where + ": unknown ease " + it->dump());
        curve.ease = *ease;
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) Bad(where + " needs a non-empty \"keys\" array");
    int dims = 0;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        std::string at = where + " key " + std::to_string(i);
        if (!k.is_array() || k.size() != 2) Bad(at + " must be [time, value]");
        float t = Number(k[0], at + " time");
        if (t < 0) Bad(at + ": time below 0");
        // Compared as floats, after rounding, since ValueAt divides by the gap between
        // neighbouring keys, which must not be 0.
        if (!curve.keys.empty() && t <= curve.keys.back().time) Bad(at + ": key times must increase");
        curve.keys.push_back({t, KeyValue(k[1], curve.property, dims, at)});
    }
    curve.dimensions = curve.property == AnimatedProperty::Position ? dims : 3;
    return curve;
}

AnimationEvent ReadEvent(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) Bad(where + " must be an object");
    CheckKeys(j, {"time", "function", "string", "int", "float"}, where);
    AnimationEvent e;
    auto t = j.find("time");
    if (t == j.end()) Bad(where + " needs a \"time\"");
    e.time = Number(*t, where + " time");
    if (e.time < 0) Bad(where + ": time below 0");
    auto f = j.find("function");
    if (f == j.end() || !f->is_string()) Bad(where + " needs a \"function\" string");
    e.functionName = f->get<std::string>();
    if (auto it = j.find("string"); it != j.end()) ReadTemplateValue(*it, e.stringParameter);
    if (auto it = j.find("int"); it != j.end()) ReadTemplateValue(*it, e.intParameter);
    if (auto it = j.find("float"); it != j.end()) e.floatParameter = Number(*it, where + " float");
    return e;
}

float Blend(float a, float b, float k) { return a + (b - a) * k; }

// Needs at least one key, as ReadCurve guarantees. Before the first key and after the last, the
// value of that key holds.
Vector4 ValueAt(const AnimationClip::Curve& c, float time) {
    const auto& keys = c.keys;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. With keys at 0, 1 and 3 s, time 1.5 falls between 1
    // and 3, at 0.25 of the way before easing. The end checks above make sure both neighbours
    // exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationClip::Key& k) { return t < k.time; });
    auto prev = next - 1;
    // A switch isn't blended: with off at 0 s and on at 2 s, it stays off until 2 s exactly.
    if (c.property == AnimatedProperty::Active) return prev->value;
    float k = EvaluateEase(c.ease, (time - prev->time) / (next->time - prev->time));
    const Vector4 &a = prev->value, &b = next->value;
    return {Blend(a.x, b.x, k), Blend(a.y, b.y, k), Blend(a.z, b.z, k), Blend(a.w, b.w, k)};
}

void Write(GameObject& go, const AnimationClip::Curve& c, Vector4 v) {
    Transform* t = go.GetTransform();
    switch (c.property) {
        case AnimatedProperty::Active: go.SetActive(v.x >= 0.5f); break;
        case AnimatedProperty::Position:
            if (auto* r = go.GetRectTransform()) {
                r->SetAnchoredPosition({v.x, v.y});
                // z goes through the local position, whose x and y are read back after the
                // anchored position has been set; reading them earlier would undo that move.
                if (c.dimensions == 3) r->SetLocalPosition({r->LocalPosition().x, r->LocalPosition().y, v.z});
            } else {
                Vector3 p = t->LocalPosition();
                t->SetLocalPosition({v.x, v.y, c.dimensions == 3 ? v.z : p.z});
            }
            break;
        case AnimatedProperty::Scale: t->SetLocalScale({v.x, v.y, v.z}); break;
        case AnimatedProperty::Rotation: t->SetLocalEulerAngles({v.x, v.y, v.z}); break;
        case AnimatedProperty::Alpha:
            // A canvas group takes the alpha before a graphic does. On a graphic the other
            // channels are kept, but a colour curve later in the clip writes over this alpha.
            if (auto* group = go.GetComponent<CanvasGroup>()) {
                group->SetAlpha(v.x);
            } else if (auto* g = go.GetComponent<Graphic>()) {
                Color col = g->GetColor();
                col.a = v.x;
                g->SetColor(col);
            }
            break;
        case AnimatedProperty::Color:
            if (auto* g = go.GetComponent<Graphic>()) g->SetColor({v.x, v.y, v.z, v.w});
            break;
    }
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) Bad("a clip must be an object, got " + j.dump());
    auto clip = std::make_shared<AnimationClip>();
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) Bad("a clip needs a \"name\"");
    clip->name_ = name->get<std::string>();
    const std::string where = "clip \"" + clip->name_ + "\"";
    CheckKeys(j, {"name", "length", "loop", "curves", "events"}, where);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Bad(where + ": \"loop\" must be true or false");
        clip->loop_ = it->get<bool>();
    }
    float last = 0;
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array()) Bad(where + ": \"curves\" must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            clip->curves_.push_back(ReadCurve((*it)[i], where + " curve " + std::to_string(i)));
            last = std::max(last, clip->curves_.back().keys.back().time);
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) Bad(where + ": \"events\" must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            clip->events_.push_back(ReadEvent((*it)[i], where + " event " + std::to_string(i)));
            last = std::max(last, clip->events_.back().time);
        }
        // Stable, so events at the same time fire in the order they were written; FireBetween
        // walks the list as it stands.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    clip->length_ = last;
    // A given length replaces the time of the last key or event. With the last at 2 s, a length of
    // 3 holds the end pose one more second; a length of 1.5 cuts off the poses and events after
    // 1.5 s.
    if (auto it = j.find("length"); it != j.end()) {
        clip->length_ = Number(*it, where + " length");
        if (clip->length_ < 0) Bad(where + ": length below 0");
    }
    return clip;
}

// Gives one entry per curve, an empty one where the path finds nothing, because Sample pairs
// targets and curves by index.
std::vector<Ref<GameObject>> AnimationClip::Bind(GameObject& root) const {
    std::vector<Ref<GameObject>> out;
    out.reserve(curves_.size());
    for (const Curve& c : curves_) {
        Transform* t = root.GetTransform()->Find(c.path);
        out.emplace_back(t ? t->GetGameObject() : nullptr);
    }
    return out;
}

// Curves are written in order, so of two that set the same property of one object the later wins.
// A curve without a target is skipped.
void AnimationClip::Sample(const std::vector<Ref<GameObject>>& targets, float time) const {
    time = std::clamp(time, 0.0f, length_);
    for (std::size_t i = 0; i < curves_.size() && i < targets.size(); ++i) {
        if (GameObject* go = targets[i].Get()) Write(*go, curves_[i], ValueAt(curves_[i], time));
    }
}

ClipPlayback::ClipPlayback(AnimationClipPtr clip, GameObject& root) : clip_(std::move(clip)) {
    if (clip_) targets_ = clip_->Bind(root);
}

void ClipPlayback::Rebind(GameObject& root) {
    if (clip_) targets_ = clip_->Bind(root);
}

// Moves the time without firing events or writing a pose. `withEventsAtTime` makes the next
// Advance include events exactly at this time, which it otherwise takes as already fired.
void ClipPlayback::Jump(double time, bool withEventsAtTime) {
    time_ = std::max(0.0, time);
    fresh_ = withEventsAtTime;
}

float ClipPlayback::LocalTime() const {
    if (!clip_) return 0;
    double length = clip_->Length();
    if (length <= 0) return 0;
    if (!clip_->IsLooping()) return static_cast<float>(std::min(time_, length));
    // With a length of 2, time 5 gives 1, time 4 gives 2 and time 0 gives 0.
    double wrapped = std::fmod(time_, length);
    // A looping clip that has played shows its end pose at each whole loop,
    // so that a loop finishing on a frame shows the end and not the start.
    if (wrapped == 0 && time_ > 0) wrapped = length;
    return static_cast<float>(wrapped);
}

// Fires events later than `from` and up to `to`, `to` included, so steps that meet at an event's
// time fire it once. `includeFrom` adds those exactly at `from`.
void ClipPlayback::FireBetween(double from, double to, bool includeFrom,
                               const std::function<void(const AnimationEvent&)>& fire) const {
    // A handler may replace this playback; the clip stays alive till the end.
    const AnimationClipPtr keep = clip_;
    const double length = keep->Length();
    const auto& events = keep->Events();
    if (events.empty() || !fire) return;
    auto fireRange = [&](double a, double b, bool withA, double loopStart) {
        for (const AnimationEvent& e : events) {
            double t = loopStart + e.time;
            if ((withA ? t >= a : t > a) && t <= b) fire(e);
        }
    };
    if (!clip_->IsLooping() || length <= 0) {
        fireRange(from, std::min(to, std::max(length, 0.0)), includeFrom, 0);
        return;
    }
    // Loop by loop, so a big step still fires every event it passes once per loop.
    double loop = std::floor(from / length);
    bool withA = includeFrom;
    // With a length of 1, a step from 0.5 to 2.25 covers 0.5 to 1, 1 to 2 and 2 to 2.25. Loops
    // that begin within the step include their own start, so an event at time 0 fires at 1 and 2.
    // The guard bounds the work when the length is tiny against the step.
    for (int guard = 0; guard < 10000 && loop * length <= to; ++guard, loop += 1) {
        double start = loop * length;
        fireRange(std::max(from, start), std::min(to, start + length), withA || from < start, start);
        withA = false;
    }
}

void ClipPlayback::Advance(double dt, const std::function<void(const AnimationEvent&)>& fire) {
    // Written this way round, the test also turns away a NaN step.
    if (!clip_ || !(dt > 0)) return;
    double from = time_;
    // Time and flag are settled before the events fire, as a handler may jump or replace this
    // playback; written afterwards they would overwrite its change.
    time_ += dt;
    bool first = fresh_;
    fresh_ = false;
    FireBetween(from, time_, first, fire);
}

void ClipPlayback::Apply() const {
    if (clip_) clip_->Sample(targets_, LocalTime());
}

// Hands the event to the active, enabled receivers on this object in component order. A throw is
// logged and the rest still get the event. The count is read anew each round, as a receiver may
// add or remove components.
void SendAnimationEvent(GameObject& object, const AnimationEvent& e) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
        if (!receiver || !c->IsActiveAndEnabled()) continue;
        try {
            receiver->OnAnimationEvent(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
