/*
 * Reads animator controllers from JSON and runs them on an object, one state per layer at a time.
 * FromJson checks names, types and transition targets up front, so the playing code indexes states
 * without checking again. Update calls Evaluate, which for each layer moves the playhead, fires
 * events, writes the pose and then looks for a transition. Play, transitions and OnEnable all
 * start a state through Enter; a Play on a disabled animator waits in the layer's pending fields
 * until OnEnable takes it up. layers_ runs parallel to the controller's layers, so SetController
 * replaces both together.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

// Refusing unknown keys turns a misspelt "exittime" into a load error instead of a transition that
// quietly lacks its exit time. Callers also rely on the object check, as they use find on the
// value right after.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> known, const std::string& where) {
    if (!j.is_object()) Bad(where + " must be an object, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) Bad(where + ": unknown key \"" + it.key() + "\"");
    }
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& where, bool required = true) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Bad(where + " needs \"" + key + "\"");
        return {};
    }
    if (!it->is_string()) Bad(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

using Controller = AnimatorController;

Controller::Condition ReadCondition(const nlohmann::json& j, const Controller& c, const std::string& where) {
    CheckKeys(j, {"parameter", "mode", "value"}, where);
    Controller::Condition cond;
    cond.parameter = Text(j, "parameter", where);
    const auto* p = c.FindParameter(cond.parameter);
    if (!p) Bad(where + ": no parameter \"" + cond.parameter + "\"");
    using M = Controller::Condition::Mode;
    static const std::pair<const char*, M> modes[] = {{"If", M::If},           {"IfNot", M::IfNot}, {"Equals", M::Equals},
                                                      {"NotEqual", M::NotEqual}, {"Greater", M::Greater}, {"Less", M::Less}};
    std::string mode = Text(j, "mode", where, false);
    // With no mode, a Bool parameter is tested for true and an Int for equality: {"parameter":
    // "step", "value": 2} holds while step is 2.
    if (mode.empty()) mode = p->type == Controller::ParameterType::Bool ? "If" : "Equals";
    bool found = false;
    for (auto& [name, m] : modes) {
        if (mode == name) {
            cond.mode = m;
            found = true;
        }
    }
    if (!found) Bad(where + ": unknown mode \"" + mode + "\"");
    bool boolMode = cond.mode == M::If || cond.mode == M::IfNot;
    if (boolMode != (p->type == Controller::ParameterType::Bool)) {
        Bad(where + ": mode \"" + mode + "\" does not suit the parameter's type");
    }
    if (auto it = j.find("value"); it != j.end()) {
        if (!it->is_number_integer()) Bad(where + ": \"value\" must be a whole number");
        cond.threshold = it->get<int>();
    }
    return cond;
}

}  // namespace

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Reads in order of dependence: parameters for the conditions, clips for the states, then the
// layers. The first error throws, so a caller gets a whole controller or none.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j) {
    CheckKeys(j, {"parameters", "clips", "layers", "states", "defaultState"}, "an animator");
    auto c = std::make_shared<AnimatorController>();
    if (auto it = j.find("parameters"); it != j.end()) {
        if (!it->is_array()) Bad("\"parameters\" must be an array");
        for (const auto& pj : *it) {
            CheckKeys(pj, {"name", "type", "default"}, "a parameter");
            Parameter p;
            p.name = Text(pj, "name", "a parameter");
            std::string type = Text(pj, "type", "parameter \"" + p.name + "\"");
            if (type == "Int") p.type = ParameterType::Int;
            else if (type == "Bool") p.type = ParameterType::Bool;
            else Bad("parameter \"" + p.name + "\": type must be Int or Bool, got \"" + type + "\"");
            if (auto d = pj.find("default"); d != pj.end()) {
                // Values of both types are kept as int, a Bool as 1 or 0, but the JSON must match
                // the declared type: 1 is refused for a Bool and true for an Int.
                if (p.type == ParameterType::Bool && d->is_boolean()) p.defaultValue = d->get<bool>() ? 1 : 0;
                else if (p.type == ParameterType::Int && d->is_number_integer()) p.defaultValue = d->get<int>();
                else Bad("parameter \"" + p.name + "\": bad default " + d->dump());
            }
            if (c->FindParameter(p.name)) Bad("parameter \"" + p.name + "\" is declared twice");
            c->parameters.push_back(std::move(p));
        }
    }
    // Needed only while reading: states share ownership of the clips they name, and a clip no
    // state names is freed with this map.
    std::map<std::string, AnimationClipPtr, std::less<>> clips;
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_array()) Bad("\"clips\" must be an array");
        for (const auto& cj : *it) {
            auto clip = AnimationClip::FromJson(cj);
            if (!clips.emplace(clip->Name(), clip).second) Bad("clip \"" + clip->Name() + "\" is declared twice");
        }
    }
    // Layers: a list, or the one layer given by "states" (and "defaultState").
    nlohmann::json layers = nlohmann::json::array();
    if (j.contains("layers")) {
        if (j.contains("states") || j.contains("defaultState")) Bad("an animator has \"layers\" or \"states\", not both");
        layers = j.at("layers");
        if (!layers.is_array()) Bad("\"layers\" must be an array");
    } else if (j.contains("states")) {
        nlohmann::json one = {{"name", "Base Layer"}, {"states", j.at("states")}};
        if (j.contains("defaultState")) one["defaultState"] = j.at("defaultState");
        layers.push_back(std::move(one));
    }
    for (const auto& lj : layers) {
        CheckKeys(lj, {"name", "states", "defaultState"}, "a layer");
        Layer layer;
        layer.name = Text(lj, "name", "a layer", false);
        const std::string lwhere = "layer \"" + layer.name + "\"";
        auto states = lj.find("states");
        if (states != lj.end()) {
            if (!states->is_array()) Bad(lwhere + ": \"states\" must be an array");
            for (const auto& sj : *states) {
                CheckKeys(sj, {"name", "clip", "speed", "transitions"}, lwhere + " state");
                State s;
                s.name = Text(sj, "name", lwhere + " state");
                const std::string swhere = "state \"" + s.name + "\"";
                for (const auto& other : layer.states) {
                    if (other.name == s.name) Bad(swhere + " is declared twice in " + lwhere);
                }
                // A state may have no clip, by leaving the key out or giving null. A string names
                // an entry of "clips"; anything else is read as a clip of the state's own, which
                // is not entered in the map, so its name may repeat another.
                if (auto cl = sj.find("clip"); cl != sj.end() && !cl->is_null()) {
                    if (cl->is_string()) {
                        auto found = clips.find(cl->get<std::string>());
                        if (found == clips.end()) Bad(swhere + ": no clip \"" + cl->get<std::string>() + "\"");
                        s.clip = found->second;
                    } else {
                        s.clip = AnimationClip::FromJson(*cl);
                    }
                }
                if (auto sp = sj.find("speed"); sp != sj.end()) {
                    if (!sp->is_number()) Bad(swhere + ": \"speed\" must be a number");
                    s.speed = sp->get<float>();
                }
                if (auto tr = sj.find("transitions"); tr != sj.end()) {
                    if (!tr->is_array()) Bad(swhere + ": \"transitions\" must be an array");
                    for (const auto& tj : *tr) {
                        CheckKeys(tj, {"to", "conditions", "exitTime"}, swhere + " transition");
                        Transition t;
                        t.to = Text(tj, "to", swhere + " transition");
                        if (auto e = tj.find("exitTime"); e != tj.end()) {
                            if (!e->is_number()) Bad(swhere + ": \"exitTime\" must be a number");
                            t.hasExitTime = true;
                            // Counted in clip lengths, since FollowTransitions compares it with
                            // the unwrapped normalized time: 0.5 on a 2 s clip is 1 s in, and 2.5
                            // on a loop is halfway through the third pass.
                            t.exitTime = e->get<float>();
                        }
                        if (auto cs = tj.find("conditions"); cs != tj.end()) {
                            if (!cs->is_array()) Bad(swhere + ": \"conditions\" must be an array");
                            for (const auto& cj : *cs) t.conditions.push_back(ReadCondition(cj, *c, swhere + " condition"));
                        }
                        // Such a transition would pass every test in FollowTransitions and leave
                        // the state the first time it is looked at.
                        if (!t.hasExitTime && t.conditions.empty()) {
                            Bad(swhere + ": a transition needs an exit time or conditions");
                        }
                        s.transitions.push_back(std::move(t));
                    }
                }
                layer.states.push_back(std::move(s));
            }
        }
        // Transition targets are checked once the layer's states are known.
        for (const auto& s : layer.states) {
            // FollowTransitions hands the index from FindState straight to Enter, so an unknown
            // target has to be stopped here.
            for (const auto& t : s.transitions) {
                bool known = false;
                for (const auto& o : layer.states) known = known || o.name == t.to;
                if (!known) Bad("state \"" + s.name + "\": transition to unknown state \"" + t.to + "\"");
            }
        }
        layer.defaultState = layer.states.empty() ? -1 : 0;
        std::string def = Text(lj, "defaultState", lwhere, false);
        if (!def.empty()) {
            // Cleared first, as the 0 set above would hide a name that matches no state.
            layer.defaultState = -1;
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == def) layer.defaultState = static_cast<int>(i);
            }
            if (layer.defaultState < 0) Bad(lwhere + ": no default state \"" + def + "\"");
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

Animator::Animator(const Animator& other)
    : Component(other),
      controller_(other.controller_),
      parameters_(other.parameters_),
      speed_(other.speed_),
      paused_(other.paused_),
      updateMode_(other.updateMode_) {
    // The copy starts its layers afresh when enabled; its events have no
    // listeners of the original.
    layers_.resize(other.layers_.size());
    // Only a waiting Play is carried over. The playbacks are not, as their targets were bound
    // below the original object. Parameters were copied at their current values, not reset to the
    // defaults.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const LayerState& o = other.layers_[i];
        layers_[i].pendingPlay = o.pendingPlay;
        layers_[i].pendingState = o.pendingState;
        layers_[i].pendingTime = o.pendingTime;
        layers_[i].pendingAsNormalized = o.pendingAsNormalized;
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (evaluating_) {
        // The layers being advanced would go from under the advance.
        Debug::LogError("Animator on \"" + Name() + "\": the controller cannot change while an event of it runs");
        return;
    }
    controller_ = std::move(controller);
    // Waiting plays go too, since pendingState is an index into the old controller's states.
    layers_.assign(controller_ ? controller_->layers.size() : 0, LayerState{});
    parameters_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters) parameters_[p.name] = p.defaultValue;
    }
    if (IsActiveAndEnabled()) OnEnable();
}

int Animator::LayerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

int Animator::FindState(int layer, std::string_view state) const {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const { return FindState(layer, state) >= 0; }

int Animator::FindLayer(std::string_view state, int layer) const {
    if (layer >= 0) return FindState(layer, state) >= 0 ? layer : -1;
    for (int l = 0; l < LayerCount(); ++l) {
        if (FindState(l, state) >= 0) return l;
    }
    return -1;
}

// Switches a layer to a state and poses it at once, without waiting for the next Evaluate. Both
// indices must be valid. The playback has to be bound to its targets and moved before it is
// applied.
void Animator::Enter(int layer, int state, double seconds, bool atEnd) {
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    ls.state = state;
    // Rises on re-entering the same state too, which lets Evaluate notice a restart that the state
    // index alone would not show.
    ++ls.entries;
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    ls.playback = ClipPlayback(s.clip, *GetGameObject());
    // Entering at the end leaves out the events at exactly that time; otherwise events at the
    // start time fire on the first move.
    ls.playback.Jump(seconds, !atEnd);
    ls.playback.Apply();
}

// A NaN time or kKeepTime means no start was asked for, infinity means the end of the clip, and
// other values count clip lengths or seconds. On a 2 s clip, 0.5 starts at 1 s when normalized and
// at 0.5 s when not. An unknown state only logs a warning.
void Animator::PlayAt(std::string_view state, int layer, float time, bool normalized) {
    int l = FindLayer(state, layer);
    if (l < 0) {
        Debug::LogWarning("Animator on \"" + Name() + "\": no state \"" + std::string(state) + "\"" +
                          (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    int s = FindState(l, state);
    LayerState& ls = layers_[static_cast<std::size_t>(l)];
    const AnimationClip* clip = controller_->layers[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(s)].clip.get();
    double length = clip ? clip->Length() : 0;
    if (!IsActiveAndEnabled()) {
        // Nothing is posed while disabled. A later call for the same layer overwrites this one, so
        // the last wins. A time to keep becomes 0, since OnEnable starts the layer afresh.
        ls.pendingPlay = true;
        ls.pendingState = s;
        ls.pendingTime = std::isnan(time) || time == kKeepTime ? 0.0 : time;
        ls.pendingAsNormalized = normalized;
        return;
    }
    if (std::isnan(time) || time == kKeepTime) {
        // This holds for a clip that has reached its end as well, so restarting it takes an
        // explicit time. A state without a clip has an empty playback and is entered again.
        if (ls.state == s && ls.playback) return;  // already playing: goes on
        Enter(l, s, 0);
    } else if (std::isinf(time)) {
        Enter(l, s, length, true);
    } else {
        Enter(l, s, normalized ? time * length : time);
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) { PlayAt(state, layer, normalizedTime, true); }

void Animator::PlayInFixedTime(std::string_view state, int layer, float seconds) { PlayAt(state, layer, seconds, false); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount()) return info;
    const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    if (ls.state < 0) return info;
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    info.name = s.name;
    info.speed = s.speed;
    if (s.clip) {
        info.length = s.clip->Length();
        info.loop = s.clip->IsLooping();
        // Not wrapped: 5 s into a 2 s loop gives 2.5. A clip of zero length counts as finished, at
        // 1, which also avoids the division.
        info.normalizedTime = info.length > 0 ? static_cast<float>(ls.playback.Time() / info.length) : 1.0f;
    }
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (const AnimationClip* c = CurrentClip(layer)) out.push_back({c, 1});
    return out;
}

const AnimationClip* Animator::CurrentClip(int layer) const {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return nullptr;
    const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    return ls.state < 0 ? nullptr : ls.playback.Clip();
}

float Animator::CurrentClipLength(int layer) const {
    const AnimationClip* c = CurrentClip(layer);
    return c ? c->Length() : 0;
}

// The controller gives the declared type, parameters_ the current value. A parameter of the other
// type is treated like a missing one: GetInteger on a Bool warns and returns 0.
const int* Animator::Parameter(std::string_view name, AnimatorController::ParameterType type, const char* what) const {
    const auto* p = controller_ ? controller_->FindParameter(name) : nullptr;
    if (!p || p->type != type) {
        Debug::LogWarning("Animator on \"" + Name() + "\": no " + what + " parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

int* Animator::Parameter(std::string_view name, AnimatorController::ParameterType type, const char* what) {
    // as_const selects the const overload; without it this would call itself endlessly. The const
    // can be cast away because this overload runs on a non-const animator.
    return const_cast<int*>(std::as_const(*this).Parameter(name, type, what));
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int* p = Parameter(name, AnimatorController::ParameterType::Int, "int")) *p = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int* p = Parameter(name, AnimatorController::ParameterType::Int, "int");
    return p ? *p : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int* p = Parameter(name, AnimatorController::ParameterType::Bool, "bool")) *p = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int* p = Parameter(name, AnimatorController::ParameterType::Bool, "bool");
    return p && *p != 0;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    auto it = parameters_.find(c.parameter);
    int v = it == parameters_.end() ? 0 : it->second;
    using M = AnimatorController::Condition::Mode;
    switch (c.mode) {
        case M::If: return v != 0;
        case M::IfNot: return v == 0;
        case M::Equals: return v == c.threshold;
        case M::NotEqual: return v != c.threshold;
        case M::Greater: return v > c.threshold;
        case M::Less: return v < c.threshold;
    }
    return false;
}

// Takes the first transition, in listed order, whose exit time is reached and whose conditions all
// hold, so the order in the data sets the priority. With an exitTime of 1 on a 2 s clip, a
// playhead at 1.9 s gives 0.95 and waits; 2 s gives 1 and passes.
void Animator::FollowTransitions(int layer) {
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    if (ls.state < 0) return;
    const auto& lay = controller_->layers[static_cast<std::size_t>(layer)];
    const auto& state = lay.states[static_cast<std::size_t>(ls.state)];
    float normalized = GetCurrentAnimatorStateInfo(layer).normalizedTime;
    for (const auto& t : state.transitions) {
        if (t.hasExitTime && normalized < t.exitTime) continue;
        bool all = true;
        for (const auto& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        // The new state starts at 0; time by which the frame overshot the exit point is not
        // carried over.
        Enter(layer, FindState(layer, t.to), 0);
        return;  // one transition a frame
    }
}

void Animator::Fire(const AnimationEvent& e) {
    SendAnimationEvent(*GetGameObject(), e);
    OnAnimationEvent.Invoke(e);
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    // The animator's and the state's speeds multiply: 0.02 s at 2 and 1.5 moves the clip 0.06 s.
    // Paused means a step of 0: no playhead moves, yet the pose is still written.
    double dt = paused_ ? 0.0 : static_cast<double>(deltaTime) * speed_;
    // SetController refuses while this is set, so layers_ keeps its size and the references into
    // it stay valid during events.
    evaluating_ = true;
    struct Done {
        bool& flag;
        // Clearing the flag in a destructor covers a handler that throws; otherwise SetController
        // would go on refusing.
        ~Done() { flag = false; }
    } done{evaluating_};
    for (int l = 0; l < LayerCount(); ++l) {
        LayerState& ls = layers_[static_cast<std::size_t>(l)];
        if (ls.state < 0) continue;
        const auto& s = controller_->layers[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(ls.state)];
        // A copy, to compare with the live count: if it is 4 and a handler's Play makes the count
        // 5, the events left over are not fired.
        const unsigned entries = ls.entries;
        // An event handler may play another state: the rest of this clip's
        // events are then dropped, and its pose is not written.
        ls.playback.Advance(dt * s.speed, [this, &ls, entries](const AnimationEvent& e) {
            if (ls.entries == entries) Fire(e);
        });
        // Enter has already posed the new state; its first move and its transitions wait for the
        // next Evaluate.
        if (ls.entries != entries) continue;
        ls.playback.Apply();
        if (!paused_) FollowTransitions(l);
    }
}

// Enabling restarts each layer, in the state of a waiting Play or else the default one; where it
// was before is forgotten. Parameters keep their values.
void Animator::OnEnable() {
    if (!controller_) return;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerState& ls = layers_[static_cast<std::size_t>(l)];
        const auto& lay = controller_->layers[static_cast<std::size_t>(l)];
        ls.state = -1;
        ls.playback = {};
        if (ls.pendingPlay) {
            // Used once: the next time the animator is enabled, the default state is entered
            // again.
            ls.pendingPlay = false;
            const auto& s = lay.states[static_cast<std::size_t>(ls.pendingState)];
            double length = s.clip ? s.clip->Length() : 0;
            bool atEnd = std::isinf(ls.pendingTime);
            // Infinity must not reach the product, as infinity times the length 0 of a state
            // without a clip is NaN. A waiting 0.5 on a 2 s clip gives 1 s if normalized, else 0.5
            // s.
            double seconds = atEnd ? length : ls.pendingTime * (ls.pendingAsNormalized ? length : 1.0);
            Enter(l, ls.pendingState, seconds, atEnd);
        } else if (lay.defaultState >= 0) {
            Enter(l, lay.defaultState, 0);
        }
    }
}

void Animator::Update() {
    float dt = static_cast<float>(updateMode_ == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    Evaluate(dt);
    // A clip still running (or looping) needs the next frame; a finished one
    // holds its pose.
    if (paused_ || speed_ == 0.0f) return;
    for (int l = 0; l < LayerCount(); ++l) {
        AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
        // One moving layer is enough to ask for a frame. A clip of length 0 or a state speed of 0
        // asks for none, as its pose would not change.
        if (info.length > 0.0f && info.speed != 0.0f && (info.loop || info.normalizedTime < 1.0f)) {
            Player::Instance().RequestFrame();
            return;
        }
    }
}

}  // namespace engine
