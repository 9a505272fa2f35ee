/*
 * Hands a changed record to the save manager as a clean copy, or has its stored files deleted.
 */
#include "game/data/saves/SaveData.h"

#include "game/data/saves/SaveManager.h"

SaveSettings SaveData::GetSaveSettings() const {
    SaveSettings settings = SaveSerializer::DefaultSettings();
    settings.path = FileName();
    return settings;
}

void SaveData::Save() {
    if (!_isDirty) return;
    SaveManager::Instance().SaveData(CopyTo());
    // Means queued, not yet on disk; the manager keeps failed snapshots itself.
    _isDirty = false;
}

void SaveData::Clear() { SaveManager::Instance().DeleteData(*this); }
