#pragma once
#include <string>

namespace Plinthar::GameServices {

// What every settings object in the store is, so the store can list them and
// the debug box can show their text forms.
class SettingsObject {
public:
    virtual ~SettingsObject() = default;
    virtual bool IsValid() const { return true; }
    // The text the settings panels show.
    virtual std::string ToString() const;
};

}  // namespace Plinthar::GameServices
