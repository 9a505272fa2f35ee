#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Record.h"
#include "engine/core/TypeTraits.h"

// JSON conversion of records and the values they hold.
//
// Supported: bool, every integer width, float, double, std::string, enums (as
// their integer), std::vector, std::set, std::map and std::unordered_map keyed
// by integers, enums or strings (written as JSON objects with the key as
// text), std::optional (null when empty) and records (objects, fields in
// declared order; a record's OnBeforeSerialize runs on a copy before it is
// written, its OnAfterDeserialize after it is read).
//
// Reading fills an existing value: a field that is missing or null keeps what
// it held, unknown members are ignored, containers are replaced, not merged.
// A value of the wrong type throws JsonError naming the field's path.
// Floats round-trip exactly; NaN and the infinities are written as the texts
// "NaN", "Infinity" and "-Infinity", since JSON numbers cannot hold them.
//
// nlohmann's own conversions find records too (`json j = record;`,
// `j.get<Record>()`); containers of records go through those with nlohmann's
// conventions, so prefer engine::ToJson / engine::FromJson for whole values.

namespace engine {

class JsonError : public std::runtime_error {
public:
    // `path` locates the value ("Lines[2].Start"); empty for the value itself.
    JsonError(std::string path, const std::string& problem);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

namespace json_detail {

// Where the reader is; built on the stack, turned into text only on failure.
struct PathNode {
    const PathNode* parent = nullptr;
    std::string_view field;  // a record's field, or
    std::string_view key;    // a map's key, or
    std::size_t index = 0;   // an array index
    enum class Kind { Root, Field, Key, Index } kind = Kind::Root;
};

[[noreturn]] void Fail(const PathNode& at, const std::string& problem);
std::string Shorten(std::string text);

// A value as an error message shows it: numbers as written, texts quoted
// and cut short, other kinds by name.
template <typename J>
std::string Describe(const J& value) {
    if (value.is_number()) return value.dump();
    if (value.is_string()) return "string " + Shorten(value.dump(-1, ' ', false, J::error_handler_t::replace));
    return value.type_name();
}

// The double whose shortest text is the float's shortest text when that
// reads back as the same float, otherwise the float's exact value.
double FloatToDouble(float value);
// "NaN", "Infinity", "-Infinity"; nullopt for any other text.
std::optional<double> NonFiniteFromText(std::string_view text);
const char* NonFiniteText(double value);

using engine::IsMap;
using engine::IsOptional;
using engine::IsSet;
using engine::IsUnorderedMap;
using engine::IsVector;

using engine::IsCharacter;
using engine::IsInteger;

std::string IntegerName(std::size_t size, bool isSigned);
std::string WithArticle(const std::string& typeName);  // "an int32", "a uint8"
template <typename T>
std::string IntegerName() { return IntegerName(sizeof(T), std::is_signed_v<T>); }


bool ParseSignedKey(std::string_view text, std::int64_t& out);
bool ParseUnsignedKey(std::string_view text, std::uint64_t& out);

template <typename K>
K KeyFromText(const std::string& text, const PathNode& at) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<K>(KeyFromText<std::underlying_type_t<K>>(text, at));
    } else {
        static_assert(IsInteger<K>, "map keys must be integers, enums or strings");
        if constexpr (std::is_signed_v<K>) {
            std::int64_t v = 0;
            if (ParseSignedKey(text, v) && std::in_range<K>(v)) return static_cast<K>(v);
        } else {
            std::uint64_t v = 0;
            if (ParseUnsignedKey(text, v) && std::in_range<K>(v)) return static_cast<K>(v);
        }
        Fail(at, "key \"" + text + "\" is not " + WithArticle(IntegerName<K>()));
    }
}

template <typename J, typename T>
J Write(const T& value);

template <typename J, typename Map>
J WriteMap(const Map& map) {
    J out = J::object();
    if constexpr (IsUnorderedMap<Map>::value) {
        // Sorted, so that equal maps always give equal files.
        std::vector<const typename Map::value_type*> entries;
        entries.reserve(map.size());
        for (auto& e : map) entries.push_back(&e);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (auto* e : entries) out[engine::MapKeyText(e->first)] = Write<J>(e->second);
    } else {
        for (auto& [k, v] : map) out[engine::MapKeyText(k)] = Write<J>(v);
    }
    return out;
}

// A record may rebuild its stored fields before it is written
// (OnBeforeSerialize) and its live state after it is read
// (OnAfterDeserialize), as dictionaries kept as two lists do.
template <typename T>
concept HasBeforeSerialize = requires(T& v) { v.OnBeforeSerialize(); };
template <typename T>
concept HasAfterDeserialize = requires(T& v) { v.OnAfterDeserialize(); };

template <typename J, typename T>
J WriteFields(const T& value) {
    J out = J::object();
    ForEachField(value, [&](std::string_view name, const auto& member) { out[std::string(name)] = Write<J>(member); });
    return out;
}

template <typename J, typename T>
J Write(const T& value) {
    if constexpr (Record<T>) {
        if constexpr (HasBeforeSerialize<T>) {
            // The hook fills the stored fields from live state; it runs on a
            // copy, so writing never changes what is written.
            T copy = value;
            copy.OnBeforeSerialize();
            return WriteFields<J>(copy);
        } else {
            return WriteFields<J>(value);
        }
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (IsInteger<T>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) return J(NonFiniteText(value));
        return J(FloatToDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(value)) return J(NonFiniteText(value));
        return J(value);
    } else if constexpr (std::is_enum_v<T>) {
        return J(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write<J>(*value) : J(nullptr);
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        J out = J::array();
        for (const auto& item : value) out.push_back(Write<J>(static_cast<const typename T::value_type&>(item)));
        return out;
    } else if constexpr (IsMap<T>::value) {
        return WriteMap<J>(value);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form; declare its fields with QM_FIELDS");
    }
}

template <typename J, typename T>
void Read(const J& in, T& out, const PathNode& at);

template <typename J, typename I>
I ReadInteger(const J& in, const PathNode& at) {
    if (in.is_number_unsigned()) {
        auto v = in.template get<std::uint64_t>();
        if (std::in_range<I>(v)) return static_cast<I>(v);
    } else if (in.is_number_integer()) {
        auto v = in.template get<std::int64_t>();
        if (std::in_range<I>(v)) return static_cast<I>(v);
    } else if (in.is_number_float()) {
        // 3.0 is the integer 3, as other writers may put it; 3.5 is not.
        double d = in.template get<double>();
        constexpr double kExact = 9007199254740992.0;  // 2^53
        if (d == std::trunc(d) && d > -kExact && d < kExact && std::in_range<I>(static_cast<std::int64_t>(d))) {
            return static_cast<I>(d);
        }
    } else {
        Fail(at, "expected " + WithArticle(IntegerName<I>()) + ", got " + Describe(in));
    }
    Fail(at, Describe(in) + " is out of range for " + IntegerName<I>());
}

template <typename J>
double ReadReal(const J& in, const PathNode& at, const char* typeName) {
    if (in.is_number()) return in.template get<double>();
    if (in.is_string()) {
        if (auto v = NonFiniteFromText(in.template get_ref<const std::string&>())) return *v;
    }
    Fail(at, "expected " + WithArticle(typeName) + ", got " + Describe(in));
}

template <typename J, typename Item>
Item ReadItem(const J& in, const PathNode& at) {
    Item item{};
    Read(in, item, at);
    return item;
}

template <typename J, typename T>
void ReadArray(const J& in, T& out, const PathNode& at) {
    if (!in.is_array()) Fail(at, "expected an array, got " + Describe(in));
    T result;
    std::size_t i = 0;
    for (const auto& element : in) {
        PathNode here{&at, {}, {}, i++, PathNode::Kind::Index};
        if constexpr (IsVector<T>::value) {
            result.push_back(ReadItem<J, typename T::value_type>(element, here));
        } else {
            result.insert(ReadItem<J, typename T::value_type>(element, here));
        }
    }
    out = std::move(result);
}

template <typename J, typename T>
void ReadMap(const J& in, T& out, const PathNode& at) {
    if (!in.is_object()) Fail(at, "expected an object, got " + Describe(in));
    T result;
    for (auto it = in.begin(); it != in.end(); ++it) {
        PathNode here{&at, {}, it.key(), 0, PathNode::Kind::Key};
        auto key = KeyFromText<typename T::key_type>(it.key(), here);
        result.insert_or_assign(std::move(key), ReadItem<J, typename T::mapped_type>(it.value(), here));
    }
    out = std::move(result);
}

template <typename J, typename T>
void Read(const J& in, T& out, const PathNode& at) {
    if constexpr (Record<T>) {
        if (!in.is_object()) Fail(at, "expected an object, got " + Describe(in));
        ForEachField(out, [&](std::string_view name, auto& member) {
            auto it = in.find(name);
            if (it == in.end() || it->is_null()) return;
            Read(*it, member, PathNode{&at, name, {}, 0, PathNode::Kind::Field});
        });
        if constexpr (HasAfterDeserialize<T>) out.OnAfterDeserialize();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) Fail(at, "expected a boolean, got " + Describe(in));
        out = in.template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) Fail(at, "expected a string, got " + Describe(in));
        out = in.template get<std::string>();
    } else if constexpr (IsInteger<T>) {
        out = ReadInteger<J, T>(in, at);
    } else if constexpr (std::is_same_v<T, float>) {
        double d = ReadReal(in, at, "float");
        float f = static_cast<float>(d);
        if (std::isfinite(d) && !std::isfinite(f)) Fail(at, Describe(in) + " is out of range for float");
        out = f;
    } else if constexpr (std::is_same_v<T, double>) {
        out = ReadReal(in, at, "double");
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<J, std::underlying_type_t<T>>(in, at));
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
        } else {
            out = ReadItem<J, typename T::value_type>(in, at);
        }
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        ReadArray(in, out, at);
    } else if constexpr (IsMap<T>::value) {
        ReadMap(in, out, at);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON form; declare its fields with QM_FIELDS");
    }
}

}  // namespace json_detail

// The JSON form of `value`. The default JSON type keeps fields in declared
// order, which makes files easy to read and compare.
template <typename J = nlohmann::ordered_json, typename T>
J ToJson(const T& value) {
    return json_detail::Write<J>(value);
}

// Fills `out` from `in` (see the rules at the top). On failure `out` may be
// partly filled; read into a copy when that matters.
template <typename J, typename T>
void FromJson(const J& in, T& out) {
    json_detail::Read(in, out, json_detail::PathNode{});
}

// A default T filled from `in`.
template <typename T, typename J>
T FromJson(const J& in) {
    T out{};
    FromJson(in, out);
    return out;
}

}  // namespace engine

NLOHMANN_JSON_NAMESPACE_BEGIN
// Lets nlohmann's own conversions find every declared record.
template <engine::Record T>
struct adl_serializer<T, void> {
    template <typename J>
    static void to_json(J& j, const T& value) {
        j = engine::ToJson<J>(value);
    }
    template <typename J>
    static void from_json(const J& j, T& value) {
        engine::FromJson(j, value);
    }
};
NLOHMANN_JSON_NAMESPACE_END
