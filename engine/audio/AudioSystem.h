#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

// Owns the output back end and moves every live AudioSource once a frame:
// first renders the frame's stretch of sound (when the back end wants
// sound), then advances positions by the frame's unscaled time. Time scale
// does not slow sound, as players expect of music under a slowed game.
// Hooks itself into the player's late update the first time a source
// plays, and again after Player::Reset dropped the hook. Main thread only.
class AudioSystem {
public:
    static AudioSystem& Instance();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The back end in use; the first call opens the default one.
    AudioBackend& Backend();
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    void UseSilentBackend();
    // Opens the SDL audio device now; when none opens, logs one line and
    // plays silently.
    void UseDefaultBackend();

    // One frame of `seconds` (the late-update hook calls it).
    void Tick(double seconds);
    void EnsureTicking();

private:
    friend class AudioSource;
    AudioSystem() = default;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::weak_ptr<void> hook_;  // lives as long as the handler the player holds
    double pendingFrames_ = 0.0;
    std::vector<float> mix_;
    std::vector<float> work_;
};

}  // namespace engine
