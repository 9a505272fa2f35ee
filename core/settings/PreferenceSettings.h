#pragma once
#include <memory>

#include "core/settings/SettingStore.h"
#include "core/settings/SettingsObject.h"
#include "engine/core/Event.h"

namespace Plinthar::GameServices {

// A settings object kept as an engine asset: the kind the generated
// providers register for most packages.
template <typename TSettings>
class PreferenceSettings : public SettingsObject {
public:
    // The registered object, or a new default one.
    static std::shared_ptr<TSettings> LoadSettings() { return SettingStore::ResolveSettings<TSettings>(); }

    // Raised with the object when it is edited in place.
    engine::Event<const TSettings&> OnSettingsChanged;
};

// A plain settings object.
template <typename TSettings>
class SerializableSettings : public SettingsObject {
public:
    static std::shared_ptr<TSettings> LoadSettings() { return SettingStore::ResolveSettings2<TSettings>(); }
};

}  // namespace Plinthar::GameServices
