#pragma once
#include <concepts>
#include <string_view>

#include "engine/core/Record.h"

namespace Plinthar::Archive::Orm {

// What a row type's table is called and keyed by. A row type is an engine
// record (its fields, in order, are the columns, under their field names)
// that specialises this trait; only Name is required:
//
//     template <>
//     struct Plinthar::Archive::Orm::TableTraits<AdFillRecord> {
//         static constexpr std::string_view Name = "AdFillRecord";
//         static constexpr auto PrimaryKey = &AdFillRecord::Id;
//         static constexpr bool AutoIncrement = true;
//     };
//
// The name is given, never taken from the C++ type, so renaming a class
// cannot move its rows to another table.
template <typename T>
struct TableTraits {};

template <typename T>
concept MappedTable = engine::Record<T> && std::default_initializable<T> && requires {
    { TableTraits<T>::Name } -> std::convertible_to<std::string_view>;
};

}  // namespace Plinthar::Archive::Orm
