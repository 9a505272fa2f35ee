/*
 * Turns the compiler's type names into readable ones; the short form is cut from the full one.
 */
#include "core/runtime/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Plinthar::GameServices {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails.
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // Arguments go first: in "A::B<C::D>" the last "::" would otherwise leave "D>".
    if (auto open = name.find('<'); open != std::string::npos) name.erase(open);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace Plinthar::GameServices
