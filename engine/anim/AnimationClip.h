#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
    Active,    // the object's own active flag; steps, never blends
    Position,  // anchored position of a rectangle (z: local z), else local position
    Scale,     // local scale
    Rotation,  // local Euler angles, degrees
    Alpha,     // the object's canvas group, else its first graphic's colour alpha
    Color,     // the first graphic's colour
};

// A named point on a clip's timeline, handed to the player's listeners and
// to the receivers on its object when the playhead passes it.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

// A component that wants the events of the animations played on its object.
class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

// Keyed values over time for objects below the player's object, read from
// template data (format: assets/UI/README.md). Immutable once read, so
// players share one.
class AnimationClip {
public:
    struct Key {
        float time = 0;
        Vector4 value;  // the used components: 1 for active/alpha, 3 for vectors, 4 for colours
    };
    struct Curve {
        std::string path;  // from the player's object; "" is that object
        AnimatedProperty property = AnimatedProperty::Position;
        int dimensions = 3;  // Position: 2 leaves local z alone
        Ease ease = Ease::Linear;  // between every pair of keys
        std::vector<Key> keys;     // by time
    };

    // Throws std::invalid_argument naming what is wrong.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json);

    const std::string& Name() const { return name_; }
    // Seconds; the "length" given, else the time of the last key or event.
    float Length() const { return length_; }
    bool IsLooping() const { return loop_; }
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }  // by time

    // The targets of the curves below `root`, one per curve (none where the
    // path finds nothing).
    std::vector<Ref<GameObject>> Bind(GameObject& root) const;
    // Writes the pose at `time` (clamped to 0..length) to the bound targets.
    void Sample(const std::vector<Ref<GameObject>>& targets, float time) const;

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// One clip playing on an object: the bound targets and the playhead.
// Moving the playhead forward fires the events passed on the way; looping
// clips wrap, others stop at their end.
class ClipPlayback {
public:
    ClipPlayback() = default;
    ClipPlayback(AnimationClipPtr clip, GameObject& root);

    const AnimationClip* Clip() const { return clip_.get(); }
    const AnimationClipPtr& SharedClip() const { return clip_; }
    explicit operator bool() const { return clip_ != nullptr; }
    // Seconds since the start, loops included (not wrapped).
    double Time() const { return time_; }
    // To `time` without firing events; the events at exactly `time` are
    // still to come unless `withEventsAtTime` is false.
    void Jump(double time, bool withEventsAtTime = true);
    // Forward by `dt` (dt <= 0 moves nothing), handing each event passed
    // to `fire`; an event exactly at the start fires on the first move.
    void Advance(double dt, const std::function<void(const AnimationEvent&)>& fire);
    // Writes the pose at the playhead.
    void Apply() const;
    // The playhead within the clip: wrapped for looping clips, clamped otherwise.
    float LocalTime() const;
    void Rebind(GameObject& root);

private:
    void FireBetween(double from, double to, bool includeFrom, const std::function<void(const AnimationEvent&)>& fire) const;

    AnimationClipPtr clip_;
    std::vector<Ref<GameObject>> targets_;
    double time_ = 0;
    bool fresh_ = true;  // nothing fired since the last jump
};

// Hands an event to the receivers among `object`'s components.
void SendAnimationEvent(GameObject& object, const AnimationEvent& e);

}  // namespace engine
