#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// The simple animation player: named clips, one playing at a time. Play
// starts a clip from its beginning (stopping the one before); a clip that
// does not loop plays once, leaves its end pose and stops. With
// playAutomatically the default clip starts whenever the player becomes
// active and enabled. Advances in Update by the scaled frame time.
class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);

    // Replaces a clip of the same name. The first clip added becomes the
    // default one unless a default is set.
    void AddClip(AnimationClipPtr clip);
    const AnimationClip* GetClip(std::string_view name) const;
    // Seconds; 0 (and a warning) for an unknown clip.
    float ClipLength(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(clips_.size()); }
    const std::string& DefaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool v) { playAutomatically_ = v; }

    // False (and a warning) for an unknown clip or with no default.
    bool Play();
    bool Play(std::string_view name);
    // Stops playing; the pose stays as it is and the time goes back to 0.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    // The clip that plays or played last (empty if none).
    const std::string& CurrentClip() const { return current_; }

    // Seconds into the current clip; moving it writes no pose until the
    // next Sample or advance.
    float Time() const { return static_cast<float>(playback_.Time()); }
    void SetTime(float seconds);
    // Writes the pose of the current clip at its time, playing or not.
    void Sample();
    // Sets `name` as the current clip at its first frame, writes that pose
    // and stops.
    void Rewind(std::string_view name);

    // Advances by `deltaTime` now; Update calls it with the frame time.
    void Evaluate(float deltaTime);

    Event<const AnimationEvent&> OnAnimationEvent;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool Select(std::string_view name);

    std::vector<AnimationClipPtr> clips_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    std::string current_;
    ClipPlayback playback_;
    bool playing_ = false;
    unsigned starts_ = 0;  // clips selected, so an event handler's Play is noticed
};

}  // namespace engine
