/*
 * Answers at compile time what kind of type a serializer is looking at, and turns map keys into
 * text. Each container test is false by default and true through a specialization, so an unlisted
 * container such as std::multiset simply does not match.
 */
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// Container kinds, for the serializers that walk a record's fields.
template <typename T> struct IsVector : std::false_type {};
// Matches any allocator, but only the plain type: a const vector or a reference to one is false,
// so strip qualifiers before asking.
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsSet : std::false_type {};
template <typename T, typename C, typename A> struct IsSet<std::set<T, C, A>> : std::true_type {};
template <typename T> struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// Hash maps count as maps too; IsUnorderedMap tells them apart where order matters.
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <typename T> struct IsUnorderedMap : std::false_type {};
template <typename K, typename V, typename H, typename E, typename A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
constexpr bool IsCharacter = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                             std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;
// signed char and unsigned char are not in the character list, so they count as integers; bool
// does not.
template <typename T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !IsCharacter<T>;

// A map key as text: strings as they are, enums and integers as numbers.
template <typename K>
std::string MapKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(IsInteger<K>, "map keys must be integers, enums or strings");
        return std::to_string(key);
    }
}

}  // namespace engine
