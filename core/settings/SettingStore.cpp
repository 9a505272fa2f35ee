/*
 * Holds the process-wide list of settings objects, keyed by type and guarded by one mutex. Storing
 * and resolving both search the list first, so a type has at most one entry.
 */
#include "core/settings/SettingStore.h"

#include <algorithm>
#include <utility>

#include "core/logging/GameServiceLogger.h"
#include "core/runtime/TypeName.h"

namespace Plinthar::GameServices {
namespace {

struct Entry {
    std::type_index type;
    std::shared_ptr<SettingsObject> settings;
};

std::mutex gMutex;
std::vector<Entry> gCaches;  // few entries, kept in first-stored order

// The caller must hold gMutex, and must keep it while using the iterator, since a push_back may
// invalidate it.
std::vector<Entry>::iterator Find(std::type_index type) {
    return std::find_if(gCaches.begin(), gCaches.end(), [&](const Entry& e) { return e.type == type; });
}

}  // namespace

void SettingStore::Store(std::type_index type, std::shared_ptr<SettingsObject> settings) {
    std::lock_guard lock(gMutex);
    if (auto it = Find(type); it != gCaches.end()) {
        // Replacing in place keeps the type's position in the listing order.
        it->settings = std::move(settings);
    } else {
        gCaches.push_back({type, std::move(settings)});
    }
}

std::shared_ptr<SettingsObject> SettingStore::FindOrAdd(std::type_index type, Factory make) {
    std::lock_guard lock(gMutex);
    if (auto it = Find(type); it != gCaches.end()) return it->settings;
    // Made under the lock, so two threads resolving the same type share one object. The factory
    // must not call back into the store: the mutex is not recursive.
    auto made = make();
    gCaches.push_back({type, made});
    return made;
}

std::vector<std::shared_ptr<SettingsObject>> SettingStore::GetAllSettings() {
    std::lock_guard lock(gMutex);
    std::vector<std::shared_ptr<SettingsObject>> all;
    all.reserve(gCaches.size());
    for (auto& e : gCaches) all.push_back(e.settings);
    return all;
}

void SettingStore::Clear() {
    std::lock_guard lock(gMutex);
    gCaches.clear();
}

std::string SettingStore::NameOf(const std::type_info& type) { return ShortTypeName(type); }

void SettingStore::LogRegistered(const std::string& typeName) {
    GameServiceLogger::Default()->Log("注册Settings配置：" + typeName, LogLevel::Info);
}

}  // namespace Plinthar::GameServices
