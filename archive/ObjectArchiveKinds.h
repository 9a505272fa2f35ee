#pragma once
#include <string>
#include <string_view>

#include "archive/IObjectArchive.h"

namespace Plinthar::Archive {

// The marker interfaces by which a caller chooses how an object archive
// stores its value. They add nothing to IObjectArchive; T must be
// default-constructible.

// CBOR in "ObjectFiles"/N.bin.
template <typename T>
class IBinaryArchive : public virtual IObjectArchive<T> {
public:
    static constexpr std::string_view KindName = "IBinaryArchive`1";
};

// XML in "ObjectFiles"/N.xxml.
template <typename T>
class IDataContractArchive : public virtual IObjectArchive<T> {
public:
    static constexpr std::string_view KindName = "IDataContractArchive`1";
};

// Compact JSON in "ObjectFiles"/N.xjson.
template <typename T>
class IDataContractJsonArchive : public virtual IObjectArchive<T> {
public:
    static constexpr std::string_view KindName = "IDataContractJsonArchive`1";
};

// Compact JSON in "ObjectFiles"/N.json.
template <typename T>
class IJsonArchive : public virtual IObjectArchive<T> {
public:
    static constexpr std::string_view KindName = "IJsonArchive`1";
};

// XML in "ObjectFiles"/N.xml; unknown elements and attributes are logged.
template <typename T>
class IXmlArchive : public virtual IObjectArchive<T> {
public:
    static constexpr std::string_view KindName = "IXmlArchive`1";
};

// Plain UTF-8 text in "ObjectFiles"/N.txt.
class IFileArchive : public virtual IObjectArchive<std::string> {
public:
    static constexpr std::string_view KindName = "IFileArchive";
};

}  // namespace Plinthar::Archive
