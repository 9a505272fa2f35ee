#pragma once
#include <string>

#include "core/logging/LogLevel.h"
#include "core/settings/PreferenceSettings.h"

namespace Corvelle::Core {

// The core package's settings; no generated provider makes them, so the
// stored or default object is used.
class CoreSetting : public Plinthar::GameServices::PreferenceSettings<CoreSetting> {
public:
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevels::Default;
    // Always true; writing it changes nothing.
    bool CheckDependencies() const { return true; }
    void SetCheckDependencies(bool) {}

    std::string ToString() const override;
};

}  // namespace Corvelle::Core
