#pragma once
#include <string>

namespace Tarnwick::Plugins2::Protocol {

// The platform a native client factory serves.
enum class Target { Android = 0, IOS = 1 };

// The member's name in lower case: "android", "ios".
std::string ToLowerInvariantString(Target target);
// The member's name: "Android", "IOS".
std::string ToString(Target target);

}  // namespace Tarnwick::Plugins2::Protocol
