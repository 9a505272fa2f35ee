#pragma once
#include <string>
#include <vector>

#include "engine/core/Record.h"

namespace Tarnwick::Extension {

// The text that asks for tracking permission, in one language.
struct UserTrackingUsageDescription {
    enum class Key { En = 0, ZhHans = 1, ZhHant = 2, De = 3, Es = 4, Fr = 5, Ja = 6, Ko = 7 };

    Key Name = Key::En;
    std::string localizationName;
    std::string DisplayName;
    std::string content;
    QM_FIELDS(UserTrackingUsageDescription, Name, localizationName, DisplayName, content)

    bool operator==(const UserTrackingUsageDescription&) const = default;

    // The eight languages, in the order the settings list them by default.
    static std::vector<UserTrackingUsageDescription> Defaults();
};

}  // namespace Tarnwick::Extension
