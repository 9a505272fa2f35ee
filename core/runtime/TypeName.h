#pragma once
#include <string>
#include <typeinfo>

namespace Plinthar::GameServices {

// A type's short name, as the registry and the settings store log it: no
// namespace and no template arguments ("Plinthar::IO::LoggerModule" gives
// "LoggerModule").
std::string ShortTypeName(const std::type_info& type);
// The whole readable name, namespaces and template arguments included
// ("Plinthar::Archive::IObjectArchive<Record>").
std::string FullTypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

template <typename T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

// The short name of the object's runtime type.
template <typename T>
std::string TypeNameOf(const T& object) {
    return ShortTypeName(typeid(object));
}

}  // namespace Plinthar::GameServices
