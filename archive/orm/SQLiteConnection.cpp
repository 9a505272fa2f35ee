/*
 * Runs statements on a SQLite database while holding that database's lock, taken in the
 * constructor before the handle is opened. Creating a table and, when asked, inserting rows go
 * through a scoped transaction that rolls back unless it is committed, so an exception part way
 * leaves none of their changes.
 */
#include "archive/orm/SQLiteConnection.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "archive/orm/SQLiteException.h"

namespace Plinthar::Archive::Orm {
namespace {

void Exec(sqlite3* handle, const char* sql) {
    int result = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) throw SQLiteException::From(handle, result);
}

// All or nothing: rolled back unless committed. Inside a transaction that a
// caller began through Execute, a savepoint nests in it instead.
class Transaction {
public:
    explicit Transaction(sqlite3* handle) : _handle(handle), _nested(!sqlite3_get_autocommit(handle)) {
        // IMMEDIATE takes the write lock at once, so what is read before the
        // first write (a table's columns) cannot change under it.
        Exec(_handle, _nested ? "SAVEPOINT qm_orm" : "BEGIN IMMEDIATE");
    }
    ~Transaction() {
        if (_done) return;
        // A failed statement may already have ended the transaction.
        if (_nested) {
            // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes
            // it, and the caller's transaction goes on.
            sqlite3_exec(_handle, "ROLLBACK TO qm_orm; RELEASE qm_orm", nullptr, nullptr, nullptr);
        } else if (!sqlite3_get_autocommit(_handle)) {
            sqlite3_exec(_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        Exec(_handle, _nested ? "RELEASE qm_orm" : "COMMIT");
        // Set only after the statement succeeded, so a failed COMMIT is still rolled back by the
        // destructor.
        _done = true;
    }

private:
    sqlite3* _handle;
    bool _nested;
    bool _done = false;
};

}  // namespace

SQLiteConnection::SQLiteConnection(SQLiteDatabase& database) : _lock(database._lock) {
    // The handle is touched only once the initializer has taken the lock.
    _handle = database.OpenLocked();
}

int SQLiteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& args) {
    Statement statement(_handle, sql);
    statement.Bind(args);
    return statement.Run();
}

bool SQLiteConnection::CreateTable(const TableInfo& table) {
    Transaction transaction(_handle);
    std::vector<std::string> existing;
    {
        Statement columns(_handle, table.TableColumnsSql());
        while (columns.Step()) {
            // table_info: cid, name, type, notnull, dflt_value, pk.
            auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.Handle(), 1));
            existing.emplace_back(name ? name : "");
        }
    }
    // SQLite reports no columns for a table that does not exist, so an empty list means it has to
    // be created.
    bool created = existing.empty();
    if (created) {
        Statement(_handle, table.CreateSql()).Run();
    } else {
        for (const auto& column : table.Columns()) {
            bool present = false;
            // SQLite ignores case in column names; with an exact match, "name" beside "Name" would
            // lead to adding a duplicate column, which fails.
            for (const auto& name : existing) present = present || engine::Utf8::EqualsIgnoreCase(name, column.Name);
            if (!present) Statement(_handle, table.AddColumnSql(column)).Run();
        }
    }
    transaction.Commit();
    return created;
}

int SQLiteConnection::InsertRows(const TableInfo& table, InsertMode mode, std::span<const SqlValue> values,
                                 bool runInTransaction) {
    if (values.empty()) return 0;
    std::size_t width = 0;
    // Counts only the columns this mode writes. With a width of 2, six values make three rows and
    // five are refused before anything is written.
    for (const auto& column : table.Columns()) width += TableInfo::Writes(column, mode) ? 1 : 0;
    if (width == 0 || values.size() % width != 0) {
        throw std::logic_error("The values given for table " + table.Name() + " are not whole rows.");
    }
    // Declared before the statement, so on an exception the statement is destroyed first and the
    // rollback follows. Without a transaction here or from the caller, rows inserted before a
    // failing one stay.
    std::optional<Transaction> transaction;
    if (runInTransaction) transaction.emplace(_handle);
    Statement statement(_handle, table.InsertSql(mode));
    int added = 0;
    for (std::size_t at = 0; at + width <= values.size(); at += width) {
        statement.Bind(values.subspan(at, width));
        added += statement.Run();
        // SQLite refuses new bindings on a statement that has run until it is reset.
        statement.Reset();
    }
    if (transaction) transaction->Commit();
    return added;
}

int SQLiteConnection::DeleteAll(const TableInfo& table) { return Statement(_handle, table.DeleteAllSql()).Run(); }

}  // namespace Plinthar::Archive::Orm
