#include "archive/orm/TableMapping.h"

#include <stdexcept>

namespace Plinthar::Archive::Orm {

std::string QuoteIdentifier(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

TableInfo::TableInfo(std::string name, std::vector<ColumnInfo> columns)
    : _name(std::move(name)), _columns(std::move(columns)) {
    for (std::size_t i = 0; i < _columns.size(); ++i) {
        if (IndexOf(_columns[i].Name) != static_cast<int>(i)) {
            throw std::logic_error("Table " + _name + " has two columns named " + _columns[i].Name + ".");
        }
    }
    _insert = MakeInsertSql(InsertMode::Insert);
    _insertOrReplace = MakeInsertSql(InsertMode::InsertOrReplace);
}

int TableInfo::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _columns.size(); ++i) {
        if (engine::Utf8::EqualsIgnoreCase(_columns[i].Name, name)) return static_cast<int>(i);
    }
    return -1;
}

std::string TableInfo::CreateSql() const {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + QuoteIdentifier(_name) + " (";
    for (std::size_t i = 0; i < _columns.size(); ++i) {
        const auto& column = _columns[i];
        if (i > 0) sql += ", ";
        sql += QuoteIdentifier(column.Name);
        sql += ' ';
        sql += column.Type;
        if (column.PrimaryKey) sql += " PRIMARY KEY";
        if (column.AutoIncrement) sql += " AUTOINCREMENT";
        // SQLite lets a key other than an integer one be NULL unless told.
        if (column.PrimaryKey && !column.Nullable) sql += " NOT NULL";
    }
    sql += ')';
    return sql;
}

std::string TableInfo::AddColumnSql(const ColumnInfo& column) const {
    std::string sql = "ALTER TABLE " + QuoteIdentifier(_name) + " ADD COLUMN " + QuoteIdentifier(column.Name);
    sql += ' ';
    sql += column.Type;
    return sql;
}

std::string TableInfo::MakeInsertSql(InsertMode mode) const {
    std::string names;
    std::string marks;
    for (const auto& column : _columns) {
        if (!Writes(column, mode)) continue;
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += QuoteIdentifier(column.Name);
        marks += '?';
    }
    std::string sql = mode == InsertMode::Insert ? "INSERT INTO " : "INSERT OR REPLACE INTO ";
    sql += QuoteIdentifier(_name);
    return sql + " (" + names + ") VALUES (" + marks + ")";
}

std::string TableInfo::DeleteAllSql() const { return "DELETE FROM " + QuoteIdentifier(_name); }

std::string TableInfo::SelectAllSql() const { return "SELECT * FROM " + QuoteIdentifier(_name); }

std::string TableInfo::TableColumnsSql() const { return "PRAGMA table_info(" + QuoteIdentifier(_name) + ")"; }

}  // namespace Plinthar::Archive::Orm
