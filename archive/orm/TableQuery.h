#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "archive/orm/SQLiteConnection.h"
#include "archive/orm/SQLiteDatabase.h"
#include "archive/orm/TableMapping.h"

namespace Plinthar::Archive::Orm {

// Every row of T's table, bound to one pooled database.
template <MappedTable T>
class TableQuery {
public:
    explicit TableQuery(std::shared_ptr<SQLiteDatabase> database) : _database(std::move(database)) {}

    const std::shared_ptr<SQLiteDatabase>& Connection() const { return _database; }

    // Reads the rows through `connection`, which holds this query's database.
    std::vector<T> ToList(SQLiteConnection& connection) const {
        return connection.Query<T>(TableMapping<T>::Info().SelectAllSql());
    }

private:
    std::shared_ptr<SQLiteDatabase> _database;
};

}  // namespace Plinthar::Archive::Orm
