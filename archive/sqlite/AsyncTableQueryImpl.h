/*
 * Adapts a mapping-layer table query to the task-based query interface, keeping its own copy of
 * the query.
 */
#pragma once
#include <utility>
#include <vector>

#include "archive/orm/SQLiteConnection.h"
#include "archive/orm/TableQuery.h"
#include "archive/sqlite/IAsyncTableQuery.h"

namespace Plinthar::Archive {

template <Orm::MappedTable T>
class AsyncTableQueryImpl final : public IAsyncTableQuery<T> {
public:
    explicit AsyncTableQueryImpl(Orm::TableQuery<T> innerQuery) : _innerQuery(std::move(innerQuery)) {}

    // On the pool, under the lock of the query's database.
    engine::Task<std::vector<T>> ToArrayAsync() override {
        // The lambda captures a copy of the query instead of this, so a read still waiting on the
        // pool does not need this object to stay alive.
        return Orm::RunAsync(_innerQuery.Connection(), [query = _innerQuery](Orm::SQLiteConnection& connection) {
            return query.ToList(connection);
        });
    }

private:
    Orm::TableQuery<T> _innerQuery;
};

}  // namespace Plinthar::Archive
