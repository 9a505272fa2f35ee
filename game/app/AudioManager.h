#pragma once
#include <string>

#include "game/app/Singleton.h"

// The game's music and sound switchboard, as far as level play calls it;
// the mixer work comes with the game audio manager itself.
class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* MainMusicName = "mu_main_loop";
    static constexpr const char* LevelMusicName = "mu_game_loop";

    void PauseMainBackgroundMusic(bool fadeOut) { (void)fadeOut; _isMainMusicPlaying = false; }
    void PlayLevelBackgroundMusic(bool fadeIn) { (void)fadeIn; _isLevelMusicPlaying = true; }
    void StopLevelBackgroundMusic() { _isLevelMusicPlaying = false; }
    void PlaySound(const std::string& audioName, bool forceUnique = false) {
        (void)forceUnique;
        _lastSound = audioName;
    }

    bool IsLevelMusicPlaying() const { return _isLevelMusicPlaying; }
    bool IsMainMusicPlaying() const { return _isMainMusicPlaying; }
    const std::string& LastSound() const { return _lastSound; }

private:
    bool _isMainMusicPlaying = false;
    bool _isLevelMusicPlaying = false;
    std::string _lastSound;
};
