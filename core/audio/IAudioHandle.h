#pragma once
#include <functional>

namespace engine {
class AudioSource;
}

namespace Plinthar::Audio {

// One playback, as the caller of Play holds it.
class IAudioHandle {
public:
    virtual ~IAudioHandle() = default;
    // Stops the sound and forgets the playback. `immediate` is kept for
    // callers that pass it; a sound always stops at once.
    virtual void Cancel(bool immediate = false) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool Mute() const = 0;
    virtual void SetMute(bool mute) = 0;
    // Runs `command` on the playback's audio source now, or once it has one.
    virtual void ExeCmd(std::function<void(engine::AudioSource&)> command) = 0;
};

// What a caller may change of a reference before its sound starts.
class IAudioReferenceSetter {
public:
    virtual ~IAudioReferenceSetter() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
};

using ReferenceSetter = std::function<void(IAudioReferenceSetter&)>;

}  // namespace Plinthar::Audio
