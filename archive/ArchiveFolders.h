#pragma once
#include <filesystem>

#include "engine/core/AppInfo.h"

namespace Plinthar::Archive {

// The folders of the persistent-data folder that the archive kinds keep
// their files in; the game proves them writable before it starts.
inline std::filesystem::path ObjectFilesFolder() {
    return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "ObjectFiles";
}
inline std::filesystem::path PreferencesFolder() {
    return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "Preferences";
}
inline std::filesystem::path SqliteFolder() {
    return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "SQLite3";
}

}  // namespace Plinthar::Archive
