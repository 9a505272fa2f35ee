/*
 * Converts C++ values to and from the save tree, choosing the form at compile time from the
 * value's type. WriteSaveValue and ReadSaveValue call themselves for fields, elements and map
 * values, so nested records need no code of their own. Their branches must stay in step, because
 * each form written is the one the reader expects. Content that does not fit ends in
 * SaveFormatError, with the names of the enclosing fields in front of the message.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Record.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeTraits.h"
#include "game/data/records/Decimal.h"

// The values a save record holds, to and from the save file's tree.
// Records (QM_FIELDS) become objects under their field names; maps become
// objects keyed by the key's text (int, long, enum or string keys); vectors
// and sets become arrays; a time span is its ticks; a decimal is its exact
// text; an empty optional is null. Reading keeps a field's current value
// when the file has no such field, so records that gain fields still read
// older files. Any other type can join by specialising SaveValueTraits.

using SaveTree = nlohmann::ordered_json;

// A file whose content does not fit the record it should hold.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Left undefined on purpose of detection: HasTraits is false for a type until a specialisation
// exists.
template <typename T, typename = void>
struct SaveValueTraits;  // specialise: static SaveTree Write(const T&); static void Read(const SaveTree&, T&);

namespace save_detail {

using engine::IsMap;
using engine::IsOptional;
using engine::IsSet;
using engine::IsVector;

template <typename T, typename = void> struct HasTraits : std::false_type {};
// Looks for Write alone, so a specialisation must supply Read too or loading will not compile.
template <typename T> struct HasTraits<T, std::void_t<decltype(SaveValueTraits<T>::Write)>> : std::true_type {};

// bool is an integral type in C++ but has its own form in the tree, so it is kept out here.
template <typename T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Being noreturn, it may end a function that has to return a value.
[[noreturn]] inline void Fail(const std::string& what) { throw SaveFormatError(what); }


template <typename K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        // Goes through the underlying number, so "301" gives the enumerator with value 301. A
        // number that names no enumerator is still accepted.
        return static_cast<K>(KeyFromText<std::underlying_type_t<K>>(text));
    } else {
        static_assert(IsInteger<K>, "map keys must be integers, enums or strings");
        // `used` counts the characters consumed. For "12x" it is 2 against a length of 3, so the
        // key is refused and not read as 12.
        std::size_t used = 0;
        try {
            if constexpr (std::is_signed_v<K>) {
                long long v = std::stoll(text, &used);
                if (used == text.size() && std::in_range<K>(v)) return static_cast<K>(v);
            } else {
                // stoull accepts a minus sign and wraps, turning "-1" into a huge number, so the
                // sign is refused beforehand.
                if (!text.empty() && text[0] != '-') {
                    unsigned long long v = std::stoull(text, &used);
                    if (used == text.size() && std::in_range<K>(v)) return static_cast<K>(v);
                }
            }
        } catch (const std::logic_error&) {
        }
        // Reached by a partial parse, a value too large for K, and the standard library's own
        // parse errors, which all derive from logic_error.
        Fail("bad map key \"" + text + "\"");
    }
}

template <typename I>
I ReadInteger(const SaveTree& in) {
    // Tested first because is_number_integer is true for unsigned numbers as well, and values
    // above the int64 range would not survive the signed path.
    if (in.is_number_unsigned()) {
        auto v = in.get<std::uint64_t>();
        if (std::in_range<I>(v)) return static_cast<I>(v);
    } else if (in.is_number_integer()) {
        auto v = in.get<std::int64_t>();
        if (std::in_range<I>(v)) return static_cast<I>(v);
    } else {
        Fail(std::string("expected an integer, got ") + in.type_name());
    }
    // Reached when the number does not fit I: 300 for an 8-bit field, or -1 for an unsigned one.
    Fail("integer " + in.dump() + " out of range");
}

}  // namespace save_detail

template <typename T>
SaveTree WriteSaveValue(const T& value);
template <typename T>
void ReadSaveValue(const SaveTree& in, T& out);

template <typename T>
SaveTree WriteSaveValue(const T& value) {
    using namespace save_detail;
    // Comes first so that a specialisation overrides the built-in form of a type.
    if constexpr (HasTraits<T>::value) {
        return SaveValueTraits<T>::Write(value);
    } else if constexpr (engine::Record<T>) {
        SaveTree out = SaveTree::object();
        engine::ForEachField(value, [&](std::string_view name, const auto& member) {
            out[std::string(name)] = WriteSaveValue(member);
        });
        return out;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || IsInteger<T>) {
        return SaveTree(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // The tree's binary form keeps NaN and the infinities as they are.
        return SaveTree(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        // Stores the number, not the name, so enumerators may be renamed but not renumbered while
        // old files are to be read.
        return SaveTree(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
        return SaveTree(value.Ticks());
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return SaveTree(value.ToString());
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional is written as null and not left out; on reading, a missing field keeps
        // its current value, whereas null empties it.
        return value ? WriteSaveValue(*value) : SaveTree(nullptr);
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        SaveTree out = SaveTree::array();
        // The cast turns vector<bool>'s proxies into bools.
        for (const auto& item : value) out.push_back(WriteSaveValue(static_cast<const typename T::value_type&>(item)));
        return out;
    } else if constexpr (IsMap<T>::value) {
        SaveTree out = SaveTree::object();
        // The tree keeps insertion order and an unordered map has none to rely on, so the keys are
        // sorted first. Pointers avoid copying the values.
        std::map<typename T::key_type, const typename T::mapped_type*> sorted;  // equal maps, equal files
        for (const auto& [k, v] : value) sorted.emplace(k, &v);
        for (const auto& [k, v] : sorted) out[engine::MapKeyText(k)] = WriteSaveValue(*v);
        return out;
    } else {
        // The condition depends on T, so it fires just for a type that reaches this branch and not
        // when the template is defined.
        static_assert(sizeof(T) == 0, "no save form for this type: declare QM_FIELDS or specialise SaveValueTraits");
    }
}

template <typename T>
void ReadSaveValue(const SaveTree& in, T& out) {
    using namespace save_detail;
    if constexpr (HasTraits<T>::value) {
        SaveValueTraits<T>::Read(in, out);
    } else if constexpr (engine::Record<T>) {
        if (!in.is_object()) Fail(std::string("expected an object, got ") + in.type_name());
        // Walks the record's fields, not the file's, so entries in the file that the record does
        // not know are ignored.
        engine::ForEachField(out, [&](std::string_view name, auto& member) {
            auto it = in.find(name);
            if (it == in.end()) return;
            try {
                // Fields are filled one after another, so a failure leaves the earlier ones
                // changed. LoadData therefore reads into a scratch copy and takes it over when the
                // whole read succeeds.
                ReadSaveValue(*it, member);
            } catch (const SaveFormatError& e) {
                // Each level adds its name, so a text stored for CoinCount reports "CoinCount:
                // expected an integer, got string".
                Fail(std::string(name) + ": " + e.what());
            }
        });
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) Fail(std::string("expected a boolean, got ") + in.type_name());
        out = in.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) Fail(std::string("expected a string, got ") + in.type_name());
        out = in.get<std::string>();
    } else if constexpr (IsInteger<T>) {
        out = ReadInteger<T>(in);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Accepts whole numbers too, so a field that was once an integer can be read as floating
        // point.
        if (!in.is_number()) Fail(std::string("expected a number, got ") + in.type_name());
        out = static_cast<T>(in.get<double>());
    } else if constexpr (std::is_enum_v<T>) {
        // The number is checked against the underlying type's range, not against the list of
        // enumerators.
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in));
    } else if constexpr (std::is_same_v<T, engine::TimeSpan>) {
        out = engine::TimeSpan(ReadInteger<std::int64_t>(in));
    } else if constexpr (std::is_same_v<T, Decimal>) {
        if (!in.is_string()) Fail(std::string("expected a decimal text, got ") + in.type_name());
        try {
            out = Decimal::Parse(in.get<std::string>());
        } catch (const std::exception& e) {
            // Rethrown as SaveFormatError so that the record branch, which catches just that type,
            // can add the field's name.
            Fail(e.what());
        }
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
        } else {
            // Starts from a fresh value, so fields missing in the file take the type's defaults
            // and not those of the value now held.
            typename T::value_type item{};
            ReadSaveValue(in, item);
            out = std::move(item);
        }
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        if (!in.is_array()) Fail(std::string("expected an array, got ") + in.type_name());
        // Built aside and moved in at the end: a bad element leaves `out` as it was, and a good
        // read replaces the old content instead of adding to it.
        T result;
        for (const auto& element : in) {
            typename T::value_type item{};
            ReadSaveValue(element, item);
            if constexpr (IsVector<T>::value) {
                result.push_back(std::move(item));
            } else {
                // Equal elements in the array collapse into one.
                result.insert(std::move(item));
            }
        }
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (!in.is_object()) Fail(std::string("expected an object, got ") + in.type_name());
        // As with arrays, the stored map replaces the current one; default entries absent from the
        // file do not survive.
        T result;
        for (auto it = in.begin(); it != in.end(); ++it) {
            typename T::mapped_type item{};
            ReadSaveValue(it.value(), item);
            // Two texts can give one key, such as "7" and "07" for an integer; the later entry
            // wins.
            result.insert_or_assign(KeyFromText<typename T::key_type>(it.key()), std::move(item));
        }
        out = std::move(result);
    } else {
        static_assert(sizeof(T) == 0, "no save form for this type: declare QM_FIELDS or specialise SaveValueTraits");
    }
}
