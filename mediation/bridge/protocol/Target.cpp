/*
 * Turns a target into text; a value outside the enumeration gives its number, so 7 becomes "7",
 * and the lower-case form is derived from the same name.
 */
#include "mediation/bridge/protocol/Target.h"

#include "engine/core/Utf8.h"

namespace Tarnwick::Plugins2::Protocol {

std::string ToString(Target target) {
    switch (target) {
        case Target::Android: return "Android";
        case Target::IOS: return "IOS";
    }
    return std::to_string(static_cast<int>(target));
}

std::string ToLowerInvariantString(Target target) { return engine::Utf8::ToLower(ToString(target)); }

}  // namespace Tarnwick::Plugins2::Protocol
