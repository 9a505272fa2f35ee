#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/DefaultAudioHandle.h"
#include "core/audio/IAudioMaster.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"

// The game's face on the audio package: the music and sound switches, the
// two background loops with their fades and the sound effects. Every volume
// it sets is multiplied by the profile's Android volume factor. Main thread.
class AudioManager : public Singleton<AudioManager> {
public:
    using Handle = Plinthar::Audio::DefaultAudioHandle;
    static constexpr const char* MainMusicName = "mu_main_loop";
    static constexpr const char* LevelMusicName = "mu_game_loop";

    ~AudioManager() override;

    // Reads the switches and the volume factor, then awaits the audio
    // service's start; a missing service passes to the awaiter.
    engine::Task<> InitAsync();

    bool IsMusicEnabled() const { return _isMusicEnabled; }
    bool IsSoundEnabled() const { return _isSoundEnabled; }
    void EnableMusic(bool on);
    void EnableSound(bool on);

    void PlayBackgroundMusic(bool fadeIn);
    void PauseBackgroundMusic(bool fadeOut);
    void PlayMainBackgroundMusic(bool fadeIn);
    void PlayLevelBackgroundMusic(bool fadeIn);
    void PauseMainBackgroundMusic(bool fadeOut);
    void PauseLevelBackgroundMusic(bool fadeOut, bool stop);
    void StopLevelBackgroundMusic() { PauseLevelBackgroundMusic(true, true); }

    void PlaySound(const std::string& audioName, bool forceUnique = false);
    Handle PlayAudio(const std::string& audioName);
    void StopAudio(const std::string& audioName);
    void StopAudio(const std::vector<Handle>& handles);
    void PauseAudio(Handle handle) { handle.Pause(); }
    void StopAllSound();
    // None when the service has no playback of the name.
    std::optional<std::vector<Handle>> GetAudioHandles(const std::string& audioName) const;

    void CancelMainMusicTween();
    void CancelLevelMusicTween();
    static void CancelTween(std::optional<engine::Tween>& tween);

    void FadeInMainBackgroundMusic(Handle handle, std::function<void()> callback = {});
    void FadeOutMainBackgroundMusic(Handle handle, std::function<void()> callback = {});
    void FadeInLevelBackgroundMusic(Handle handle, std::function<void()> callback = {});
    void FadeOutLevelBackgroundMusic(Handle handle, std::function<void()> callback = {});

    // Forgets finished sounds and starts the fade-ins that waited for their
    // music's first handle; once a frame.
    void Update();

    bool IsMainMusicPlaying() const { return _isMainMusicPlaying; }
    bool IsLevelMusicPlaying() const { return _isLevelMusicPlaying; }
    float AndroidVolumeFactor() const { return _androidVolumeFactor; }
    const std::vector<std::string>& SoundNames() const { return _soundNames; }

private:
    engine::Tween FadeAudio(Handle handle, float from, float to, float duration, engine::Ease ease,
                            std::function<void()> callback);
    static void SetVolume(Handle& handle, float volume);

    bool _isMusicEnabled = true;
    bool _isSoundEnabled = true;
    Plinthar::Audio::IAudioMaster* _audioMaster = nullptr;
    std::vector<std::string> _soundNames;
    std::vector<std::string> _fadeInMusic;
    std::optional<engine::Tween> _mainFadeIn, _mainFadeOut, _levelFadeIn, _levelFadeOut;
    bool _isMainMusicPlaying = false;
    bool _isLevelMusicPlaying = false;
    float _androidVolumeFactor = 1.0f;
};
