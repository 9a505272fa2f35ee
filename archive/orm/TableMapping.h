#pragma once
#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "archive/orm/ColumnType.h"
#include "archive/orm/SqlValue.h"
#include "archive/orm/Statement.h"
#include "archive/orm/TableTraits.h"
#include "engine/core/Utf8.h"

namespace Plinthar::Archive::Orm {

// A plain insert leaves an autoincrement key out, so SQLite numbers the row;
// insert-or-replace writes every column, the key included.
enum class InsertMode { Insert, InsertOrReplace };

struct ColumnInfo {
    std::string Name;
    std::string_view Type;  // INTEGER, REAL or TEXT
    bool Nullable = false;
    bool PrimaryKey = false;
    bool AutoIncrement = false;
};

// "name" with every '"' doubled: an identifier that SQL reads back as
// exactly `name`, whatever it holds.
std::string QuoteIdentifier(std::string_view name);

// A table as the mapping sees it, whatever its row type, and the SQL the
// mapping runs on it. Every identifier in that SQL is quoted and comes from
// the mapped type; no value is ever part of it.
class TableInfo {
public:
    // Column names must differ, letter case aside (std::logic_error).
    TableInfo(std::string name, std::vector<ColumnInfo> columns);

    const std::string& Name() const { return _name; }
    const std::vector<ColumnInfo>& Columns() const { return _columns; }
    // Whether a row written in `mode` carries this column.
    static bool Writes(const ColumnInfo& column, InsertMode mode) {
        return !(column.AutoIncrement && mode == InsertMode::Insert);
    }
    // The index of the column named `name` (any letter case), or -1.
    int IndexOf(std::string_view name) const;

    // CREATE TABLE IF NOT EXISTS, without implicit keys or indexes.
    std::string CreateSql() const;
    // ALTER TABLE ... ADD COLUMN: a column added to an existing table gets
    // its type only; SQLite cannot add a key to a table after the fact.
    std::string AddColumnSql(const ColumnInfo& column) const;
    const std::string& InsertSql(InsertMode mode) const {
        return mode == InsertMode::Insert ? _insert : _insertOrReplace;
    }
    std::string DeleteAllSql() const;
    std::string SelectAllSql() const;
    // One row per existing column; none when the table does not exist.
    std::string TableColumnsSql() const;

private:
    std::string MakeInsertSql(InsertMode mode) const;

    std::string _name;
    std::vector<ColumnInfo> _columns;
    std::string _insert;
    std::string _insertOrReplace;
};

namespace detail {

template <typename A, typename B>
constexpr bool SameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>) {
        return a == b;
    } else {
        return false;
    }
}

// The index of the field that TableTraits<T>::PrimaryKey names, -1 without
// one, -2 when it names no declared field.
template <typename T>
constexpr int PrimaryKeyIndex() {
    if constexpr (!requires { TableTraits<T>::PrimaryKey; }) {
        return -1;
    } else {
        int found = -2;
        int index = 0;
        std::apply(
            [&](const auto&... field) {
                ((found = SameMember(field.member, TableTraits<T>::PrimaryKey) ? index : found, ++index), ...);
            },
            T::Fields());
        return found;
    }
}

template <typename T>
constexpr bool IsAutoIncrement() {
    if constexpr (requires { TableTraits<T>::AutoIncrement; }) {
        return TableTraits<T>::AutoIncrement;
    } else {
        return false;
    }
}

}  // namespace detail

// The columns of row type T and the moves between T and rows: T's engine
// record fields in order, each stored by ColumnType.
template <typename T>
class TableMapping {
    static_assert(MappedTable<T>,
                  "a row type is a default-constructible engine record with a TableTraits<T>::Name");
    static constexpr auto FieldList = T::Fields();
    static constexpr std::size_t Count = std::tuple_size_v<std::remove_const_t<decltype(FieldList)>>;
    static constexpr int KeyIndex = detail::PrimaryKeyIndex<T>();
    static constexpr bool AutoIncrement = detail::IsAutoIncrement<T>();
    static_assert(Count > (AutoIncrement ? 1 : 0), "a table needs a column besides an autoincrement key");
    static_assert(KeyIndex != -2, "TableTraits<T>::PrimaryKey must name one of T's declared fields");

    template <std::size_t I>
    using MemberAt = std::remove_cvref_t<decltype(std::declval<T&>().*(std::get<I>(FieldList).member))>;

    static constexpr bool KeyIsInteger() {
        if constexpr (KeyIndex < 0) {
            return false;
        } else {
            return engine::IsInteger<MemberAt<static_cast<std::size_t>(KeyIndex)>>;
        }
    }
    static_assert(!AutoIncrement || KeyIsInteger(), "an autoincrement key must be an integer primary key");

public:
    static const TableInfo& Info() {
        static const TableInfo info(std::string(TableTraits<T>::Name), Columns(std::make_index_sequence<Count>()));
        return info;
    }

    // Appends the values of `obj`'s columns, in order, that `mode` writes.
    static void AppendRow(const T& obj, InsertMode mode, std::vector<SqlValue>& out) {
        AppendRow(obj, mode, out, std::make_index_sequence<Count>());
    }

    // Reads a statement's rows into new T objects, matching result columns
    // to fields by name, letter case aside. A column no field is named after
    // is skipped; a field no column names keeps its default.
    class Reader {
    public:
        explicit Reader(const Statement& statement) {
            static constexpr auto setters = Setters(std::make_index_sequence<Count>());
            _setters.resize(static_cast<std::size_t>(statement.ColumnCount()));
            for (std::size_t column = 0; column < _setters.size(); ++column) {
                int field = Info().IndexOf(statement.ColumnName(static_cast<int>(column)));
                if (field >= 0) _setters[column] = setters[static_cast<std::size_t>(field)];
            }
        }
        T Read(const Statement& statement) const {
            T row{};
            for (std::size_t column = 0; column < _setters.size(); ++column) {
                if (_setters[column]) _setters[column](row, statement.Handle(), static_cast<int>(column));
            }
            return row;
        }

    private:
        std::vector<void (*)(T&, sqlite3_stmt*, int)> _setters;
    };

private:
    template <std::size_t... I>
    static std::vector<ColumnInfo> Columns(std::index_sequence<I...>) {
        return {ColumnAt<I>()...};
    }
    template <std::size_t I>
    static ColumnInfo ColumnAt() {
        using Column = ColumnType<MemberAt<I>>;
        bool key = static_cast<int>(I) == KeyIndex;
        return ColumnInfo{std::string(std::get<I>(FieldList).name), Column::Declared, Column::Nullable, key,
                          key && AutoIncrement};
    }

    template <std::size_t... I>
    static void AppendRow(const T& obj, InsertMode mode, std::vector<SqlValue>& out, std::index_sequence<I...>) {
        (AppendAt<I>(obj, mode, out), ...);
    }
    template <std::size_t I>
    static void AppendAt(const T& obj, InsertMode mode, std::vector<SqlValue>& out) {
        if (static_cast<int>(I) == KeyIndex && AutoIncrement && mode == InsertMode::Insert) return;
        out.push_back(ColumnType<MemberAt<I>>::ToValue(obj.*(std::get<I>(FieldList).member)));
    }

    template <std::size_t I>
    static void SetAt(T& row, sqlite3_stmt* statement, int column) {
        ColumnType<MemberAt<I>>::Read(statement, column, row.*(std::get<I>(FieldList).member));
    }
    template <std::size_t... I>
    static constexpr auto Setters(std::index_sequence<I...>) {
        return std::array<void (*)(T&, sqlite3_stmt*, int), Count>{&SetAt<I>...};
    }
};

}  // namespace Plinthar::Archive::Orm
