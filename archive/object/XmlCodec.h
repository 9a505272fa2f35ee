#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <pugixml.hpp>

#include "core/runtime/TypeName.h"
#include "engine/core/Record.h"
#include "engine/core/TypeTraits.h"

// The XML form of a value, written and read by its type, the way the engine's
// JSON walks a record's declared fields:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Profile xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
//       <Name>Ann</Name>                      a field, in declared order
//       <Levels><Item>1</Item></Levels>       vectors and sets
//       <Stars><Entry><Key>3</Key><Value>2</Value></Entry></Stars>   maps
//       <Note xsi:nil="true" />               an empty optional
//   </Profile>
//
// The root is named after a record's type ("Value" for anything else) and
// its name is not checked on reading. Booleans are "true" and "false",
// numbers culture-invariant, NaN and the infinities "NaN", "INF" and "-INF".
// Reading fills a default value: a missing element keeps the member's
// default; an element or attribute the type has no member for goes to the
// handlers, when given, and is skipped.

namespace Plinthar::Archive {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Told of what a read skips.
struct XmlUnknownHandlers {
    std::function<void(const pugi::xml_node& node)> UnknownNode;
    std::function<void(const pugi::xml_attribute& attribute)> UnknownAttribute;
};

namespace xml_detail {

[[noreturn]] void Fail(const pugi::xml_node& at, const std::string& problem);
// Every text under `node`, in document order.
std::string InnerText(const pugi::xml_node& node);
bool IsNil(const pugi::xml_node& node);
void SetNil(pugi::xml_node node);
// Hands every attribute but namespace declarations and xsi:nil to the handler.
void ReportAttributes(const pugi::xml_node& node, const XmlUnknownHandlers* handlers);
void ReportNode(const pugi::xml_node& node, const XmlUnknownHandlers* handlers);

void SetText(pugi::xml_node node, std::string_view text);
std::string Text(const pugi::xml_node& node);
std::string RealText(double value);
std::string RealText(float value);
bool ParseBool(const pugi::xml_node& at);
std::int64_t ParseSigned(const pugi::xml_node& at, std::int64_t min, std::int64_t max);
std::uint64_t ParseUnsigned(const pugi::xml_node& at, std::uint64_t max);
double ParseReal(const pugi::xml_node& at);

template <typename I>
I ParseInteger(const pugi::xml_node& at) {
    if constexpr (std::is_signed_v<I>) {
        return static_cast<I>(ParseSigned(at, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    } else {
        return static_cast<I>(ParseUnsigned(at, std::numeric_limits<I>::max()));
    }
}

template <typename K>
K KeyFromText(const pugi::xml_node& keyNode) {
    if constexpr (std::is_same_v<K, std::string>) {
        return Text(keyNode);
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<K>(ParseInteger<std::underlying_type_t<K>>(keyNode));
    } else {
        static_assert(engine::IsInteger<K>, "map keys must be integers, enums or strings");
        return ParseInteger<K>(keyNode);
    }
}

template <typename T>
void Write(pugi::xml_node node, const T& value) {
    if constexpr (engine::Record<T>) {
        engine::ForEachField(value, [&](std::string_view name, const auto& member) {
            Write(node.append_child(std::string(name).c_str()), member);
        });
    } else if constexpr (std::is_same_v<T, bool>) {
        SetText(node, value ? "true" : "false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        SetText(node, value);
    } else if constexpr (engine::IsInteger<T>) {
        SetText(node, std::to_string(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        SetText(node, RealText(value));
    } else if constexpr (std::is_enum_v<T>) {
        SetText(node, std::to_string(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (engine::IsOptional<T>::value) {
        if (value) {
            Write(node, *value);
        } else {
            SetNil(node);
        }
    } else if constexpr (engine::IsVector<T>::value || engine::IsSet<T>::value) {
        for (const auto& item : value) Write(node.append_child("Item"), static_cast<const typename T::value_type&>(item));
    } else if constexpr (engine::IsMap<T>::value) {
        for (const auto& [key, item] : value) {
            auto entry = node.append_child("Entry");
            SetText(entry.append_child("Key"), engine::MapKeyText(key));
            Write(entry.append_child("Value"), item);
        }
    } else {
        static_assert(sizeof(T) == 0, "this type has no XML form; declare its fields with QM_FIELDS");
    }
}

template <typename T>
void Read(const pugi::xml_node& node, T& out, const XmlUnknownHandlers* handlers);

// Calls fn for each child element named `name`; the other ones are reported.
template <typename F>
void ForEachChild(const pugi::xml_node& node, std::string_view name, const XmlUnknownHandlers* handlers, F&& fn) {
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (name == child.name()) {
            fn(child);
        } else {
            ReportNode(child, handlers);
        }
    }
}

template <typename Item>
Item ReadItem(const pugi::xml_node& node, const XmlUnknownHandlers* handlers) {
    Item item{};
    Read(node, item, handlers);
    return item;
}

template <typename T>
void Read(const pugi::xml_node& node, T& out, const XmlUnknownHandlers* handlers) {
    ReportAttributes(node, handlers);
    if constexpr (engine::Record<T>) {
        for (auto child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            bool known = false;
            engine::ForEachField(out, [&](std::string_view name, auto& member) {
                if (known || name != child.name()) return;
                known = true;
                Read(child, member, handlers);
            });
            if (!known) ReportNode(child, handlers);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        out = ParseBool(node);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = Text(node);
    } else if constexpr (engine::IsInteger<T>) {
        out = ParseInteger<T>(node);
    } else if constexpr (std::is_same_v<T, float>) {
        double d = ParseReal(node);
        float f = static_cast<float>(d);
        if (std::isfinite(d) && !std::isfinite(f)) Fail(node, Text(node) + " is out of range for float");
        out = f;
    } else if constexpr (std::is_same_v<T, double>) {
        out = ParseReal(node);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ParseInteger<std::underlying_type_t<T>>(node));
    } else if constexpr (engine::IsOptional<T>::value) {
        if (IsNil(node)) {
            out.reset();
        } else {
            out = ReadItem<typename T::value_type>(node, handlers);
        }
    } else if constexpr (engine::IsVector<T>::value || engine::IsSet<T>::value) {
        T result;
        ForEachChild(node, "Item", handlers, [&](const pugi::xml_node& item) {
            if constexpr (engine::IsVector<T>::value) {
                result.push_back(ReadItem<typename T::value_type>(item, handlers));
            } else {
                result.insert(ReadItem<typename T::value_type>(item, handlers));
            }
        });
        out = std::move(result);
    } else if constexpr (engine::IsMap<T>::value) {
        T result;
        ForEachChild(node, "Entry", handlers, [&](const pugi::xml_node& entry) {
            auto key = entry.child("Key");
            if (!key) Fail(entry, "an entry without a Key");
            ReportAttributes(entry, handlers);
            result.insert_or_assign(KeyFromText<typename T::key_type>(key),
                                    ReadItem<typename T::mapped_type>(entry.child("Value"), handlers));
        });
        out = std::move(result);
    } else {
        static_assert(sizeof(T) == 0, "this type has no XML form; declare its fields with QM_FIELDS");
    }
}

void AddDeclaration(pugi::xml_document& document);
std::string Save(const pugi::xml_document& document);
// Parses `text` (UTF-8, or another encoding its byte-order mark names).
void Load(pugi::xml_document& document, std::string_view text);

}  // namespace xml_detail

class XmlCodec {
public:
    template <typename T>
    static std::string Encode(const T& value) {
        pugi::xml_document document;
        xml_detail::AddDeclaration(document);
        std::string rootName = "Value";
        if constexpr (engine::Record<T>) rootName = GameServices::TypeName<T>();
        auto root = document.append_child(rootName.c_str());
        root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
        xml_detail::Write(root, value);
        return xml_detail::Save(document);
    }

    // Throws XmlError on text that is not well-formed or holds a value of the
    // wrong form.
    template <typename T>
    static T Decode(std::string_view text, const XmlUnknownHandlers* handlers = nullptr) {
        pugi::xml_document document;
        xml_detail::Load(document, text);
        T out{};
        xml_detail::Read(document.document_element(), out, handlers);
        return out;
    }
};

}  // namespace Plinthar::Archive
