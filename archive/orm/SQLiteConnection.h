#pragma once
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "archive/orm/SQLiteDatabase.h"
#include "archive/orm/SqlValue.h"
#include "archive/orm/Statement.h"
#include "archive/orm/TableMapping.h"
#include "engine/tasks/Task.h"

struct sqlite3;

namespace Plinthar::Archive::Orm {

// A database held under its lock, and opened if it was closed: the mapping's
// synchronous operations. Held for one job at a time, on the thread that
// runs it. Failures throw SQLiteException with SQLite's message.
class SQLiteConnection {
public:
    // Waits for the database's lock; opening a closed database may throw.
    explicit SQLiteConnection(SQLiteDatabase& database);
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;

    sqlite3* Handle() const { return _handle; }

    // Makes T's table, or gives an existing one T's missing columns. True
    // when the table was made.
    template <MappedTable T>
    bool CreateTable() {
        return CreateTable(TableMapping<T>::Info());
    }
    // The rows added. The table is T's, whatever `obj` derives into.
    template <MappedTable T>
    int Insert(const T& obj) {
        return InsertOne<T>(obj, InsertMode::Insert);
    }
    template <MappedTable T>
    int InsertOrReplace(const T& obj) {
        return InsertOne<T>(obj, InsertMode::InsertOrReplace);
    }
    // Every object of `objects` (a range of T or of types derived from it);
    // in one transaction when asked, so a failure leaves none of them.
    // Without it, the rows before a failure stay.
    template <MappedTable T, typename Range>
    int InsertAll(const Range& objects, bool runInTransaction = true) {
        return InsertRows(TableMapping<T>::Info(), InsertMode::Insert, RowsOf<T>(objects, InsertMode::Insert),
                          runInTransaction);
    }
    // The rows deleted.
    template <MappedTable T>
    int DeleteAll() {
        return DeleteAll(TableMapping<T>::Info());
    }
    // The rows of one statement with `args` bound in order, as T objects.
    template <MappedTable T>
    std::vector<T> Query(std::string_view sql, const std::vector<SqlValue>& args = {}) {
        Statement statement(_handle, sql);
        statement.Bind(args);
        typename TableMapping<T>::Reader reader(statement);
        std::vector<T> rows;
        while (statement.Step()) rows.push_back(reader.Read(statement));
        return rows;
    }
    // One statement with `args` bound in order; the rows it changed.
    int Execute(std::string_view sql, const std::vector<SqlValue>& args = {});

    // The type-free forms beneath.
    bool CreateTable(const TableInfo& table);
    // `values` holds whole rows one after another, each of the columns that
    // `mode` writes.
    int InsertRows(const TableInfo& table, InsertMode mode, std::span<const SqlValue> values, bool runInTransaction);
    int DeleteAll(const TableInfo& table);

    // The values of `objects` as rows for InsertRows, for a caller that
    // takes them on one thread and writes them on another.
    template <MappedTable T, typename Range>
    static std::vector<SqlValue> RowsOf(const Range& objects, InsertMode mode) {
        std::vector<SqlValue> values;
        if constexpr (requires { std::size(objects); }) {
            values.reserve(std::size(objects) * TableMapping<T>::Info().Columns().size());
        }
        for (const T& obj : objects) TableMapping<T>::AppendRow(obj, mode, values);
        return values;
    }

private:
    template <MappedTable T>
    int InsertOne(const T& obj, InsertMode mode) {
        std::vector<SqlValue> values;
        TableMapping<T>::AppendRow(obj, mode, values);
        return InsertRows(TableMapping<T>::Info(), mode, values, false);
    }

    std::unique_lock<std::mutex> _lock;
    sqlite3* _handle;
};

// Runs fn(connection) on a pool worker after the database's earlier jobs,
// under its lock (released before the task completes, also on failure). The
// task completes on the main thread with fn's result or its failure; the job
// holds the database, so nothing closes it while the job waits or runs.
template <typename F>
auto RunAsync(std::shared_ptr<SQLiteDatabase> database, F fn)
    -> engine::Task<std::invoke_result_t<F&, SQLiteConnection&>> {
    using R = std::invoke_result_t<F&, SQLiteConnection&>;
    engine::TaskCompletionSource<R> completion;
    auto task = completion.GetTask();
    auto* target = database.get();
    target->Post([database = std::move(database), fn = std::move(fn), completion]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                {
                    SQLiteConnection connection(*database);
                    fn(connection);
                }
                completion.TrySetResult();
            } else {
                std::optional<R> result;
                {
                    SQLiteConnection connection(*database);
                    result.emplace(fn(connection));
                }
                completion.TrySetResult(std::move(*result));
            }
        } catch (...) {
            completion.TrySetException(std::current_exception());
        }
    });
    return task;
}

}  // namespace Plinthar::Archive::Orm
