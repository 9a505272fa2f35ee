/*
 * Plays named clips on a game object. Select makes a clip current and binds a new playback to the
 * object; Play and Rewind go through it and write the first pose, while Stop only moves the time.
 * Update feeds the frame time to Evaluate, which fires the events passed, writes the pose and ends
 * a clip that doesn't loop. A selection counter tells Evaluate that an event handler has started
 * another clip.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

Animation::Animation(const Animation& other)
    : Component(other),
      clips_(other.clips_),
      defaultClip_(other.defaultClip_),
      playAutomatically_(other.playAutomatically_),
      current_(other.current_) {
    // The copy binds its clips to its own tree when it plays; its events
    // start without the original's listeners.
}

void Animation::AddClip(AnimationClipPtr clip) {
    if (!clip) return;
    for (auto& c : clips_) {
        if (c->Name() == clip->Name()) {
            // The playback keeps the clip it was built with, so a replaced clip that is current
            // shows its new content only once it is selected again.
            c = std::move(clip);
            return;
        }
    }
    if (defaultClip_.empty()) defaultClip_ = clip->Name();
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->Name() == name) return c.get();
    }
    return nullptr;
}

float Animation::ClipLength(std::string_view name) const {
    if (const AnimationClip* c = GetClip(name)) return c->Length();
    Debug::LogWarning("Animation on \"" + Name() + "\": no clip \"" + std::string(name) + "\"");
    return 0;
}

bool Animation::Select(std::string_view name) {
    for (const auto& c : clips_) {
        if (c->Name() == name) {
            current_ = c->Name();
            // Counts a restart of the same clip too, which a comparison of names would miss.
            ++starts_;
            playback_ = ClipPlayback(c, *GetGameObject());
            return true;
        }
    }
    Debug::LogWarning("Animation on \"" + Name() + "\": no clip \"" + std::string(name) + "\"");
    return false;
}

bool Animation::Play() {
    if (defaultClip_.empty()) {
        Debug::LogWarning("Animation on \"" + Name() + "\": no default clip to play");
        return false;
    }
    return Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    if (!Select(name)) return false;
    playing_ = true;
    playback_.Jump(0);
    playback_.Apply();
    return true;
}

void Animation::Stop() {
    playing_ = false;
    playback_.Jump(0);
}

void Animation::Stop(std::string_view name) {
    if (current_ == name) Stop();
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && current_ == name; }

void Animation::SetTime(float seconds) { playback_.Jump(seconds); }

void Animation::Sample() {
    // A copied player has a current clip name but no bound playback, so it binds here to its own
    // object. Select starts a new playback, so the time is saved first and put back.
    if (!playback_ && !current_.empty()) {
        double t = playback_.Time();
        Select(current_);
        playback_.Jump(t);
    }
    playback_.Apply();
}

void Animation::Rewind(std::string_view name) {
    if (!Select(name)) return;
    playing_ = false;
    playback_.Jump(0);
    playback_.Apply();
}

void Animation::Evaluate(float deltaTime) {
    if (!playing_ || !playback_) return;
    const unsigned starts = starts_;
    // An event handler may stop or replace the clip: the rest of its events
    // are then dropped.
    playback_.Advance(deltaTime, [this, starts](const AnimationEvent& e) {
        if (starts_ != starts || !playing_) return;
        SendAnimationEvent(*GetGameObject(), e);
        OnAnimationEvent.Invoke(e);
    });
    if (starts_ != starts || !playing_) return;
    playback_.Apply();
    const AnimationClip* clip = playback_.Clip();
    // The end pose is already written, so resetting the time leaves it on show. A 1 s clip
    // advanced to 1.2 s has been posed at 1 s, then stops.
    if (!clip->IsLooping() && playback_.Time() >= clip->Length()) {
        playing_ = false;
        playback_.Jump(0);
    }
}

void Animation::OnEnable() {
    // GetClip is asked first so that a missing default is passed over without the warning Play
    // would log.
    if (playAutomatically_ && !defaultClip_.empty() && GetClip(defaultClip_)) Play(defaultClip_);
}

void Animation::Update() {
    Evaluate(static_cast<float>(engine::Time::DeltaTime()));
    if (playing_) Player::Instance().RequestFrame();
}

}  // namespace engine
