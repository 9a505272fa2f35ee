#pragma once
#include <memory>
#include <string>
#include <vector>

#include "archive/orm/SQLiteAsyncConnection.h"
#include "archive/orm/SqlValue.h"
#include "archive/sqlite/AsyncTableQueryImpl.h"
#include "archive/sqlite/CreateTableResult.h"
#include "archive/sqlite/IAsyncTableQuery.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// A connection to a SQLite archive's database (ISqliteArchive::EstablishAsync).
// Each row type T is a table: an engine record with an Orm::TableTraits
// specialisation; the operation's T chooses the table, never the object's
// own type. Every operation but TableAsync runs on a pool worker, after the
// operations asked for before it on the same database, and completes on the
// main thread; a failure of SQLite fails the task with Orm::SQLiteException.
// The SQL texts of QueryAsync and ExecuteAsync take their values as '?'
// parameters, bound in order from `args`; one statement each.
//
// Operations are templates, so they cannot be virtual: they all go through
// the mapping layer's connection that an implementation supplies.
class IAsyncDBConnection {
public:
    template <typename T>
    using IAsyncTableQuery = Plinthar::Archive::IAsyncTableQuery<T>;

    virtual ~IAsyncDBConnection() = default;

    template <Orm::MappedTable T>
    engine::Task<CreateTableResult> CreateTableAsync() {
        return ResultOf(Connection().CreateTableAsync<T>());
    }
    // The rows added (1).
    template <Orm::MappedTable T>
    engine::Task<int> InsertAsync(const T& obj) {
        return Connection().InsertAsync<T>(obj);
    }
    template <Orm::MappedTable T>
    engine::Task<int> InsertOrReplaceAsync(const T& obj) {
        return Connection().InsertOrReplaceAsync<T>(obj);
    }
    template <Orm::MappedTable T, typename Range>
    engine::Task<int> InsertAllAsync(const Range& objects, bool runInTransaction) {
        return Connection().InsertAllAsync<T>(objects, runInTransaction);
    }
    template <Orm::MappedTable T>
    engine::Task<int> DeleteAllAsync() {
        return Connection().DeleteAllAsync<T>();
    }
    template <Orm::MappedTable T>
    engine::Task<std::vector<T>> QueryAsync(std::string query, std::vector<Orm::SqlValue> args = {}) {
        return Connection().QueryAsync<T>(std::move(query), std::move(args));
    }
    // On the calling thread: opens the database if needed, and throws here
    // when it cannot.
    template <Orm::MappedTable T>
    std::shared_ptr<IAsyncTableQuery<T>> TableAsync() {
        return std::make_shared<AsyncTableQueryImpl<T>>(Connection().Table<T>());
    }
    // The rows changed.
    engine::Task<int> ExecuteAsync(std::string query, std::vector<Orm::SqlValue> args = {}) {
        return Connection().ExecuteAsync(std::move(query), std::move(args));
    }

protected:
    virtual Orm::SQLiteAsyncConnection& Connection() = 0;

private:
    // A newly made table is Created; any other answer Migrated.
    static engine::Task<CreateTableResult> ResultOf(engine::Task<bool> created);
};

}  // namespace Plinthar::Archive
