/*
 * The default text form is the short name of the object's runtime type.
 */
#include "core/settings/SettingsObject.h"

#include "core/runtime/TypeName.h"

namespace Plinthar::GameServices {

std::string SettingsObject::ToString() const { return TypeNameOf(*this); }

}  // namespace Plinthar::GameServices
