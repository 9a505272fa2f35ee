/*
 * Fills animation and particle components from a template's JSON properties. The registration
 * function at the end ties each type's name to a reader, which gets the component and its
 * TemplateProps. Simple properties go through Set, nested JSON is handed to the FromJson
 * functions, and keys fetched by hand are marked read.
 */
#include "engine/ui/AnimationComponents.h"

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TemplateProps.h"

namespace engine {

namespace {

// V is deduced from the setter's parameter, and the setter runs only if the key was read, so an
// absent key leaves the component's value alone.
template <class V, class C>
void Set(TemplateProps& p, std::string_view key, C& c, void (C::*setter)(V)) {
    std::remove_cvref_t<V> v{};
    if (p.Read(key, v)) (c.*setter)(v);
}

// The keys of `p` among `keys`, as one object, each marked read.
nlohmann::json Take(TemplateProps& p, std::initializer_list<const char*> keys) {
    // Absent keys are left out; with none present the result is an empty object, not null.
    nlohmann::json out = nlohmann::json::object();
    for (const char* k : keys) {
        if (p.Has(k)) {
            out[k] = p.Json().at(k);
            p.MarkRead(k);
        }
    }
    return out;
}

void ReadAnimator(Animator& a, TemplateProps& p) {
    Animator::UpdateMode mode = a.GetUpdateMode();
    if (p.ReadEnum("updateMode", mode,
                   {{"Normal", Animator::UpdateMode::Normal}, {"UnscaledTime", Animator::UpdateMode::UnscaledTime}})) {
        a.SetUpdateMode(mode);
    }
    Set(p, "speed", a, &Animator::SetSpeed);
    // Runs even when the template has none of these keys, unlike the optional properties above.
    a.SetController(AnimatorController::FromJson(Take(p, {"parameters", "clips", "layers", "states", "defaultState"})));
}

void ReadAnimation(Animation& a, TemplateProps& p) {
    nlohmann::json clips;
    if (p.Has("clips")) {
        clips = p.Json().at("clips");
        p.MarkRead("clips");
        if (!clips.is_array()) p.Fail("property \"clips\": expected an array of clips");
        // Clips are added before "clip" is read, because the default is looked up among them by
        // name.
        for (const auto& c : clips) a.AddClip(AnimationClip::FromJson(c));
    }
    std::string def;
    if (p.Read("clip", def)) {
        if (!a.GetClip(def)) p.Fail("property \"clip\": no clip \"" + def + "\"");
        a.SetDefaultClip(def);
    }
    Set(p, "playAutomatically", a, &Animation::SetPlayAutomatically);
}

void ReadParticleSystem(ParticleSystem& ps, TemplateProps& p) {
    // Edits a copy and writes it back once, so settings the template omits keep their values.
    ParticleSystem::Settings s = ps.GetSettings();
    p.Read("duration", s.duration);
    p.Read("looping", s.looping);
    p.Read("playOnAwake", s.playOnAwake);
    p.Read("startDelay", s.startDelay);
    p.Read("startLifetime", s.startLifetime);
    p.Read("startSpeed", s.startSpeed);
    p.Read("startSize", s.startSize);
    p.Read("endSize", s.endSize);
    p.Read("startColor", s.startColor);
    p.Read("endAlpha", s.endAlpha);
    p.Read("gravity", s.gravity);
    p.Read("rateOverTime", s.rateOverTime);
    p.Read("direction", s.direction);
    p.Read("spread", s.spread);
    p.Read("radius", s.radius);
    p.Read("maxParticles", s.maxParticles);
    p.Read("seed", s.seed);
    if (p.Has("bursts")) {
        const auto& j = p.Json().at("bursts");
        p.MarkRead("bursts");
        if (!j.is_array()) p.Fail("property \"bursts\": expected an array of [time, count]");
        // A given list replaces the old one; an empty array removes all bursts.
        s.bursts.clear();
        for (const auto& b : j) {
            // The size test comes before the indexing. [0.5, 30] passes; [0.5, 2.5] and [1, -3]
            // fail.
            if (!b.is_array() || b.size() != 2 || !b[0].is_number() || !b[1].is_number_integer() || b[1].get<int>() < 0) {
                p.Fail("property \"bursts\": expected [time, count], got " + b.dump());
            }
            s.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
        }
    }
    ps.SetSettings(s);
    // Set deduces C from both the object and the setter, so the object must be passed as the
    // Graphic that SetColor belongs to.
    Graphic& tint = ps;
    Set(p, "color", tint, &Graphic::SetColor);
}

}  // namespace

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator", ReadAnimator);
    registry.Register<Animation>("Animation", ReadAnimation);
    registry.Register<ParticleSystem>("ParticleSystem", ReadParticleSystem);
}

}  // namespace engine
