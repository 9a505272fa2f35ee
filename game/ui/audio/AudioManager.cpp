/*
 * Drives two background loops and the sound effects through one resolved audio service, and keeps
 * the switches, a playing flag for each loop and the names it has to revisit. InitAsync comes
 * first, because without the service PlayAudio only returns an empty handle. Starting a loop
 * resumes its existing handle or begins a new playback, whose fade-in then waits in _fadeInMusic
 * until Update finds a handle. Pausing clears the playing flag at once, while a fade-out pauses or
 * stops the handle only when it completes. Update must therefore keep running for fade-ins of new
 * playbacks and for clearing finished sounds.
 */
#include "game/ui/audio/AudioManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime/GameContext.h"
#include "core/runtime/PackageApi.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "game/data/config/EffectManager.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/ui/shell/IPlayerLocation.h"
#include "game/data/records/SettingData.h"

namespace {

// Keeps a name in the list once however often it is added, so a sound played five times is one
// entry that stands for all its playbacks.
void AddUnique(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

// The fades are left to the tween runner, which may already be gone when
// the process ends; the manager lives until then.
AudioManager::~AudioManager() = default;

engine::Task<> AudioManager::InitAsync() {
    _soundNames.clear();
    _fadeInMusic.clear();
    const auto& settings = DataCenter::Instance().SettingData();
    _isMusicEnabled = settings.MusicEnabled;
    _isSoundEnabled = settings.SoundEnabled;
    _androidVolumeFactor = EffectManager::Instance().Profile().Music_AndroidVolumeFactor;
    _audioMaster = Plinthar::GameServices::GameContext::Resolve<Plinthar::Audio::IAudioMaster>();
    if (_audioMaster == nullptr) throw std::runtime_error("AudioManager: no audio service is registered.");
    // Only a service that offers IAwaitInit has a start to wait for; with another one the task
    // ends here without suspending.
    if (auto* awaitable = dynamic_cast<Plinthar::GameServices::IAwaitInit*>(_audioMaster)) co_await awaitable->InitTask();
}

void AudioManager::EnableMusic(bool on) {
    if (on == _isMusicEnabled) return;
    // The switch changes before any music call, because both loop starters return at once while it
    // is off.
    _isMusicEnabled = on;
    DataCenter::Instance().SettingData().SetMusicEnabled(on);
    if (on) {
        PlayBackgroundMusic(true);
    } else {
        PauseMainBackgroundMusic(true);
        // The level loop is paused, not stopped, so its handle remains and switching music on
        // again can resume it.
        PauseLevelBackgroundMusic(true, false);
    }
}

void AudioManager::EnableSound(bool on) {
    if (on == _isSoundEnabled) return;
    _isSoundEnabled = on;
    DataCenter::Instance().SettingData().SetSoundEnabled(on);
    if (!on) StopAllSound();
}

// Starts the loop that fits the player's location; with no location service wired it is the main
// one. The other loop is left as it is.
void AudioManager::PlayBackgroundMusic(bool fadeIn) {
    auto* location = Wired<IPlayerLocation>::Get();
    if (location && location->IsInLevel()) {
        PlayLevelBackgroundMusic(fadeIn);
    } else {
        PlayMainBackgroundMusic(fadeIn);
    }
}

void AudioManager::PauseBackgroundMusic(bool fadeOut) {
    PauseMainBackgroundMusic(fadeOut);
    PauseLevelBackgroundMusic(fadeOut, false);
}

void AudioManager::PlayMainBackgroundMusic(bool fadeIn) {
    // The flag makes repeated calls harmless: a second start while the loop counts as playing
    // would otherwise add another playback.
    if (!_isMusicEnabled || _isMainMusicPlaying) return;
    _isMainMusicPlaying = true;
    if (auto handles = GetAudioHandles(MainMusicName)) {
        // A fade-out still running has to go before the resume, or its completion would pause the
        // music again.
        CancelMainMusicTween();
        Handle first = handles->front();
        first.Resume();
        if (fadeIn) FadeInMainBackgroundMusic(first);
        return;
    }
    PlayAudio(MainMusicName);
    // A new playback may have no handle to find yet, so the fade-in is only noted here and Update
    // starts it.
    if (fadeIn) AddUnique(_fadeInMusic, MainMusicName);
}

void AudioManager::PlayLevelBackgroundMusic(bool fadeIn) {
    if (!_isMusicEnabled || _isLevelMusicPlaying) return;
    _isLevelMusicPlaying = true;
    if (auto handles = GetAudioHandles(LevelMusicName)) {
        CancelLevelMusicTween();
        Handle first = handles->front();
        first.Resume();
        if (fadeIn) FadeInLevelBackgroundMusic(first);
        return;
    }
    PlayAudio(LevelMusicName);
    if (fadeIn) AddUnique(_fadeInMusic, LevelMusicName);
}

void AudioManager::PauseMainBackgroundMusic(bool fadeOut) {
    if (!_isMainMusicPlaying) return;
    // Cleared before the fade-out ends, so a start during the fade is accepted; it then cancels
    // the fade and resumes the same handle.
    _isMainMusicPlaying = false;
    auto handles = GetAudioHandles(MainMusicName);
    if (!handles) return;
    CancelMainMusicTween();
    Handle first = handles->front();
    if (!fadeOut) {
        first.Pause();
        return;
    }
    FadeOutMainBackgroundMusic(first, [first]() mutable { first.Pause(); });
}

void AudioManager::PauseLevelBackgroundMusic(bool fadeOut, bool stop) {
    if (!_isLevelMusicPlaying) return;
    _isLevelMusicPlaying = false;
    auto handles = GetAudioHandles(LevelMusicName);
    if (!handles) return;
    CancelLevelMusicTween();
    Handle first = handles->front();
    // Runs at once without a fade, or as the fade's completion. Stopping looks the name up again
    // and cancels all the handles found then; pausing touches only the first handle, which is the
    // one a later start resumes.
    auto finish = [this, first, stop]() mutable {
        if (stop) {
            StopAudio(LevelMusicName);
        } else {
            first.Pause();
        }
    };
    if (!fadeOut) {
        finish();
        return;
    }
    FadeOutLevelBackgroundMusic(first, finish);
}

void AudioManager::PlaySound(const std::string& audioName, bool forceUnique) {
    if (!_isSoundEnabled) return;
    // Stopping comes before playing, so the older playbacks of this name are cancelled and not the
    // new one.
    if (forceUnique) StopAudio(audioName);
    AddUnique(_soundNames, audioName);
    PlayAudio(audioName);
}

AudioManager::Handle AudioManager::PlayAudio(const std::string& audioName) {
    if (_audioMaster == nullptr) return {};
    // The factor is copied into the callback, which then needs nothing from the manager. A
    // reference volume of 0.5 with a factor of 0.8 plays at 0.4.
    const float factor = _androidVolumeFactor;
    return _audioMaster->Play(audioName, [factor](Plinthar::Audio::IAudioReferenceSetter& reference) {
        reference.SetVolume(reference.Volume() * factor);
    });
}

void AudioManager::StopAudio(const std::string& audioName) {
    if (auto handles = GetAudioHandles(audioName)) StopAudio(*handles);
}

void AudioManager::StopAudio(const std::vector<Handle>& handles) {
    for (Handle handle : handles) handle.Cancel(true);
}

// Reaches only names started through PlaySound; the loops go straight to PlayAudio, are not listed
// and keep playing.
void AudioManager::StopAllSound() {
    for (const auto& name : _soundNames) StopAudio(name);
    _soundNames.clear();
}

std::optional<std::vector<AudioManager::Handle>> AudioManager::GetAudioHandles(const std::string& audioName) const {
    if (_audioMaster == nullptr) return std::nullopt;
    auto handles = _audioMaster->FindHandles(audioName);
    // An empty result becomes none, so a caller that gets a list may take front() without checking
    // its size.
    if (handles.empty()) return std::nullopt;
    return handles;
}

void AudioManager::CancelMainMusicTween() {
    CancelTween(_mainFadeIn);
    CancelTween(_mainFadeOut);
}

void AudioManager::CancelLevelMusicTween() {
    CancelTween(_levelFadeIn);
    CancelTween(_levelFadeOut);
}

// Kills only a fade that is still under way, but empties the slot in either case, so no finished
// tween is kept.
void AudioManager::CancelTween(std::optional<engine::Tween>& tween) {
    if (tween && tween->IsActive() && !tween->IsComplete()) tween->Kill();
    tween.reset();
}

void AudioManager::FadeInMainBackgroundMusic(Handle handle, std::function<void()> callback) {
    const auto& p = EffectManager::Instance().Profile();
    _mainFadeIn = FadeAudio(handle, p.Music_MainBackgroundMusicFadeInStartVolume, p.Music_MainBackgroundMusicVolume,
                            p.Music_MainBackgroundMusicFadeInDuration, p.Music_MainBackgroundMusicFadeInCurve, std::move(callback));
}

void AudioManager::FadeOutMainBackgroundMusic(Handle handle, std::function<void()> callback) {
    const auto& p = EffectManager::Instance().Profile();
    _mainFadeOut = FadeAudio(handle, p.Music_MainBackgroundMusicVolume, 0.0f, p.Music_MainBackgroundMusicFadeOutDuration,
                             p.Music_MainBackgroundMusicFadeOutCurve, std::move(callback));
}

void AudioManager::FadeInLevelBackgroundMusic(Handle handle, std::function<void()> callback) {
    const auto& p = EffectManager::Instance().Profile();
    _levelFadeIn = FadeAudio(handle, p.Music_LevelBackgroundMusicFadeInStartVolume, p.Music_LevelBackgroundMusicVolume,
                             p.Music_LevelBackgroundMusicFadeInDuration, p.Music_LevelBackgroundMusicFadeInCurve, std::move(callback));
}

void AudioManager::FadeOutLevelBackgroundMusic(Handle handle, std::function<void()> callback) {
    const auto& p = EffectManager::Instance().Profile();
    _levelFadeOut = FadeAudio(handle, p.Music_LevelBackgroundMusicVolume, 0.0f, p.Music_LevelBackgroundMusicFadeOutDuration,
                              p.Music_LevelBackgroundMusicFadeOutCurve, std::move(callback));
}

void AudioManager::SetVolume(Handle& handle, float volume) {
    handle.ExeCmd([volume](engine::AudioSource& source) { source.SetVolume(volume); });
}

// Returns the tween for the caller to store, since cancelling works through the stored slots. The
// range is given before the factor: from 0.2 to 0.6 with a factor of 0.5, the source hears 0.1 to
// 0.3.
engine::Tween AudioManager::FadeAudio(Handle handle, float from, float to, float duration, engine::Ease ease,
                                      std::function<void()> callback) {
    const float factor = _androidVolumeFactor;
    auto tween = engine::Tweens::Float(from, to, duration, [handle, factor](float value) mutable {
        SetVolume(handle, value * factor);
    });
    tween.SetEase(ease);
    tween.OnComplete([handle, to, factor, callback = std::move(callback)]() mutable {
        // The exact end volume is set before the callback, so a handle that the callback pauses is
        // already at its final level.
        SetVolume(handle, to * factor);
        if (callback) callback();
    });
    return tween;
}

void AudioManager::Update() {
    // Walks backwards so that erasing an entry does not shift those still to be visited; with
    // three names the body sees indexes 2, 1 and 0.
    for (auto i = _soundNames.size(); i-- > 0;) {
        auto handles = GetAudioHandles(_soundNames[i]);
        if (!handles) continue;
        // One name can have several playbacks, and it is forgotten only when all of them have
        // completed.
        bool done = std::all_of(handles->begin(), handles->end(), [](const Handle& h) { return h.IsCompleted(); });
        if (done) _soundNames.erase(_soundNames.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto i = _fadeInMusic.size(); i-- > 0;) {
        const std::string name = _fadeInMusic[i];
        auto handles = GetAudioHandles(name);
        // No handle yet: the name stays in the list and is tried again on the next frame.
        if (!handles) continue;
        if (name == MainMusicName) {
            FadeInMainBackgroundMusic(handles->front());
        } else if (name == LevelMusicName) {
            FadeInLevelBackgroundMusic(handles->front());
        }
        _fadeInMusic.erase(_fadeInMusic.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
