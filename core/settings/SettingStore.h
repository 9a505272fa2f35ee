#pragma once
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

#include "core/settings/SettingsObject.h"

namespace Plinthar::GameServices {

// One settings object per settings type, for the whole process. The
// generated providers register the shipped objects at start; a type never
// registered resolves to a new object with its defaults, kept from then on.
class SettingStore {
public:
    // Stores `settings` under T (replacing an earlier one) and logs it; null
    // is ignored.
    template <typename T>
    static void RegisterSettings(std::shared_ptr<T> settings) {
        if (!settings) return;
        Store(typeid(T), settings);
        LogRegistered(NameOf(typeid(T)));
    }

    // The object stored under T, made with its defaults if there is none.
    template <typename T>
    static std::shared_ptr<T> ResolveSettings() {
        return std::static_pointer_cast<T>(FindOrAdd(typeid(T), []() -> std::shared_ptr<SettingsObject> { return std::make_shared<T>(); }));
    }
    // The same for a plain settings object.
    template <typename T>
    static std::shared_ptr<T> ResolveSettings2() {
        return ResolveSettings<T>();
    }

    // Every stored object, in the order the types were first stored.
    static std::vector<std::shared_ptr<SettingsObject>> GetAllSettings();

    // An empty store (tests).
    static void Clear();

private:
    using Factory = std::shared_ptr<SettingsObject> (*)();
    static void Store(std::type_index type, std::shared_ptr<SettingsObject> settings);
    static std::shared_ptr<SettingsObject> FindOrAdd(std::type_index type, Factory make);
    static std::string NameOf(const std::type_info& type);
    static void LogRegistered(const std::string& typeName);
};

}  // namespace Plinthar::GameServices
