#pragma once
#include <sqlite3.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "archive/orm/DatabasePool.h"
#include "archive/orm/SQLiteConnection.h"
#include "archive/orm/SqlValue.h"
#include "archive/orm/TableMapping.h"
#include "archive/orm/TableQuery.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Archive::Orm {

// A connection to the database file at any path: the operations of the
// mapping as tasks. Each runs on the thread pool under the database's lock,
// after the operations asked for before it on the same database, and its
// task completes on the main thread (failing with SQLiteException). Objects
// are read into rows at the call, so the caller may change them at once.
// DateTime and TimeSpan are stored as ticks. Nothing is opened until the
// first operation; every connection of one path and flags shares one
// database (DatabasePool).
class SQLiteAsyncConnection {
public:
    // Read-write, created when missing, serialized threading mode.
    static constexpr int DefaultOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

    explicit SQLiteAsyncConnection(const std::string& databasePath, int openFlags = DefaultOpenFlags)
        : _database(DatabasePool::Get(databasePath, openFlags)) {}

    const std::string& DatabasePath() const { return _database->Path(); }
    const std::shared_ptr<SQLiteDatabase>& Database() const { return _database; }

    // True when the table was made, false when it existed (and got T's
    // missing columns).
    template <MappedTable T>
    engine::Task<bool> CreateTableAsync() {
        return RunAsync(_database, [](SQLiteConnection& connection) { return connection.CreateTable<T>(); });
    }
    template <MappedTable T>
    engine::Task<int> InsertAsync(const T& obj) {
        return WriteRowsAsync<T>(SQLiteConnection::RowsOf<T>(std::span(&obj, 1), InsertMode::Insert),
                                 InsertMode::Insert, false);
    }
    template <MappedTable T>
    engine::Task<int> InsertOrReplaceAsync(const T& obj) {
        return WriteRowsAsync<T>(SQLiteConnection::RowsOf<T>(std::span(&obj, 1), InsertMode::InsertOrReplace),
                                 InsertMode::InsertOrReplace, false);
    }
    template <MappedTable T, typename Range>
    engine::Task<int> InsertAllAsync(const Range& objects, bool runInTransaction = true) {
        return WriteRowsAsync<T>(SQLiteConnection::RowsOf<T>(objects, InsertMode::Insert), InsertMode::Insert,
                                 runInTransaction);
    }
    template <MappedTable T>
    engine::Task<int> DeleteAllAsync() {
        return RunAsync(_database, [](SQLiteConnection& connection) { return connection.DeleteAll<T>(); });
    }
    template <MappedTable T>
    engine::Task<std::vector<T>> QueryAsync(std::string query, std::vector<SqlValue> args = {}) {
        return RunAsync(_database, [query = std::move(query), args = std::move(args)](SQLiteConnection& connection) {
            return connection.Query<T>(query, args);
        });
    }
    engine::Task<int> ExecuteAsync(std::string query, std::vector<SqlValue> args = {}) {
        return RunAsync(_database, [query = std::move(query), args = std::move(args)](SQLiteConnection& connection) {
            return connection.Execute(query, args);
        });
    }

    // On the calling thread: opens the database now (throwing SQLiteException
    // when it cannot) and gives a query over T's table on it.
    template <MappedTable T>
    TableQuery<T> Table() {
        SQLiteConnection opened(*_database);
        return TableQuery<T>(_database);
    }

private:
    template <MappedTable T>
    engine::Task<int> WriteRowsAsync(std::vector<SqlValue> values, InsertMode mode, bool runInTransaction) {
        return RunAsync(_database, [values = std::move(values), mode, runInTransaction](SQLiteConnection& connection) {
            return connection.InsertRows(TableMapping<T>::Info(), mode, values, runInTransaction);
        });
    }

    std::shared_ptr<SQLiteDatabase> _database;
};

}  // namespace Plinthar::Archive::Orm
