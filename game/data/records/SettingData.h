/*
 * Keeps three independent switches, all on by default. Each setter stores its value and marks the
 * record dirty, even when the value is unchanged.
 */
#pragma once
#include "game/data/saves/SaveData.h"

// The player's sound, music and vibration switches.
class SettingData : public SaveRecord<SettingData> {
public:
    static constexpr const char* Name = "SettingData";

    bool MusicEnabled = true;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

    QM_FIELDS(SettingData, MusicEnabled, SoundEnabled, VibrationEnabled)

    void SetMusicEnabled(bool on) { MusicEnabled = on; SetDirty(); }
    void SetSoundEnabled(bool on) { SoundEnabled = on; SetDirty(); }
    void SetVibrationEnabled(bool on) { VibrationEnabled = on; SetDirty(); }
};
