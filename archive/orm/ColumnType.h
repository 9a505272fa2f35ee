#pragma once
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "archive/orm/SqlValue.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeTraits.h"

namespace Plinthar::Archive::Orm {

// How a member type is stored: its declared column type, whether it may be
// NULL, its bound value and how a column reads back into it. A NULL read
// into a member that cannot hold one leaves the member as it was.
template <typename M>
struct ColumnType {
    static_assert(sizeof(M) == 0,
                  "this member type has no column: use an integer, enum, bool, float, double, std::string, "
                  "DateTime, TimeSpan or a std::optional of one");
};

// Integers, enums and bools; DateTime and TimeSpan as their ticks, as the
// connection settings fix them (a date read back keeps no kind).
template <typename M>
concept StoredAsInteger = engine::IsInteger<M> || std::is_enum_v<M> || std::is_same_v<M, bool> ||
                          std::is_same_v<M, engine::DateTime> || std::is_same_v<M, engine::TimeSpan>;

template <StoredAsInteger M>
struct ColumnType<M> {
    static constexpr std::string_view Declared = "INTEGER";
    static constexpr bool Nullable = false;
    static SqlValue ToValue(const M& value) { return SqlValue(value); }
    static void Read(sqlite3_stmt* statement, int column, M& out) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) return;
        auto value = sqlite3_column_int64(statement, column);
        if constexpr (std::is_same_v<M, bool>) {
            out = value != 0;
        } else {
            out = static_cast<M>(value);
        }
    }
};

template <typename M>
    requires std::is_floating_point_v<M>
struct ColumnType<M> {
    static constexpr std::string_view Declared = "REAL";
    static constexpr bool Nullable = false;
    static SqlValue ToValue(const M& value) { return SqlValue(static_cast<double>(value)); }
    static void Read(sqlite3_stmt* statement, int column, M& out) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) return;
        out = static_cast<M>(sqlite3_column_double(statement, column));
    }
};

template <>
struct ColumnType<std::string> {
    static constexpr std::string_view Declared = "TEXT";
    static constexpr bool Nullable = false;
    static SqlValue ToValue(const std::string& value) { return SqlValue(value); }
    static void Read(sqlite3_stmt* statement, int column, std::string& out) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) return;
        // The text first, then its length: the length is of the converted form.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
};

template <typename X>
struct ColumnType<std::optional<X>> {
    static constexpr std::string_view Declared = ColumnType<X>::Declared;
    static constexpr bool Nullable = true;
    static SqlValue ToValue(const std::optional<X>& value) {
        return value ? ColumnType<X>::ToValue(*value) : SqlValue();
    }
    static void Read(sqlite3_stmt* statement, int column, std::optional<X>& out) {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
            out.reset();
            return;
        }
        X value{};
        ColumnType<X>::Read(statement, column, value);
        out = std::move(value);
    }
};

}  // namespace Plinthar::Archive::Orm
