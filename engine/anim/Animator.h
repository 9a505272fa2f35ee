#pragma once
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// The state machine an animator runs: layers of named states, each playing
// one clip (or none), with transitions on int and bool parameters. Read
// from template data (assets/UI/README.md); immutable, so the copies of an
// animator share it.
struct AnimatorController {
    enum class ParameterType { Int, Bool };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        int defaultValue = 0;  // bools: 0 or 1
    };
    struct Condition {
        enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less } mode = Mode::If;
        std::string parameter;
        int threshold = 0;
    };
    // Taken at once (no blending) when every condition holds and, with an
    // exit time, once the state has played that far (normalised).
    struct Transition {
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
    };
    struct State {
        std::string name;
        AnimationClipPtr clip;  // none: the state animates nothing
        float speed = 1;
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int defaultState = 0;  // -1 when the layer has no states
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // Throws std::invalid_argument naming what is wrong.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json);
    const Parameter* FindParameter(std::string_view name) const;
};

// What an animator layer is playing.
struct AnimatorStateInfo {
    std::string name;     // empty when no state plays
    float length = 0;     // the clip's length in seconds (0 without a clip)
    // Played time over the length: past 1 on a looping clip after the first
    // loop, and for any clip that has played to its end.
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 1;
};

// Plays the states of a controller on its object. Each layer starts in its
// default state when the animator becomes active and enabled; Play jumps to
// a state; transitions follow the parameters. The pose is written when a
// state is entered and after every advance (in Update, by the scaled frame
// time unless the update mode is unscaled). Parameters keep their values
// while the object is inactive.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator() = default;
    Animator(const Animator& other);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    int LayerCount() const;
    bool HasState(int layer, std::string_view state) const;

    // Enters `state` on `layer` (-1: the first layer that has it) at
    // `normalizedTime` of its clip. Negative infinity keeps the time when
    // the state already plays and starts it from 0 otherwise; positive
    // infinity shows its end pose (and fires no event of the clip). An unknown state is logged and ignored.
    // Played while inactive, the state is entered on activation instead of
    // the default one.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // The same with the time in seconds.
    void PlayInFixedTime(std::string_view state, int layer = -1, float seconds = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    // The clip playing on `layer`, or none.
    const AnimationClip* CurrentClip(int layer = 0) const;
    float CurrentClipLength(int layer = 0) const;

    // Unknown names and a parameter of the other type are logged and ignored
    // (reads give 0 / false).
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Holds every layer where it is; Resume goes on from there.
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Advances every layer by `deltaTime` seconds now (times the speed;
    // nothing while paused), fires events, follows transitions and writes
    // the pose. Update calls it with the frame time.
    void Evaluate(float deltaTime);

    // Raised for each event of a playing clip, after the receivers on this
    // object had it.
    Event<const AnimationEvent&> OnAnimationEvent;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct LayerState {
        int state = -1;
        ClipPlayback playback;
        unsigned entries = 0;  // states entered, so an event handler's Play is noticed
        bool pendingPlay = false;  // Play came while inactive
        int pendingState = -1;
        double pendingTime = 0;
        bool pendingAsNormalized = true;
    };
    int FindLayer(std::string_view state, int layer) const;
    int FindState(int layer, std::string_view state) const;
    void Enter(int layer, int state, double seconds, bool atEnd = false);
    void PlayAt(std::string_view state, int layer, float time, bool normalized);
    void FollowTransitions(int layer);
    bool Holds(const AnimatorController::Condition& c) const;
    void Fire(const AnimationEvent& e);
    int* Parameter(std::string_view name, AnimatorController::ParameterType type, const char* what);
    const int* Parameter(std::string_view name, AnimatorController::ParameterType type, const char* what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::map<std::string, int, std::less<>> parameters_;
    float speed_ = 1;
    bool paused_ = false;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool evaluating_ = false;
};

}  // namespace engine
