#pragma once
#include <string>

#include "archive/orm/SQLiteAsyncConnection.h"
#include "archive/sqlite/IAsyncDBConnection.h"

namespace Plinthar::Archive {

// A SQLite archive's connection: the mapping layer's connection to the
// archive's file, read-write, created when missing, serialized threading
// (open flags 0x10006), date-times and time spans as ticks, no key and no
// virtual file system. Opens nothing until its first operation.
class AsyncDBConnectionImpl final : public IAsyncDBConnection {
public:
    static constexpr int OpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    static_assert(OpenFlags == 0x10006);

    explicit AsyncDBConnectionImpl(const std::string& databasePath) : _connection(databasePath, OpenFlags) {}

protected:
    Orm::SQLiteAsyncConnection& Connection() override { return _connection; }

private:
    Orm::SQLiteAsyncConnection _connection;
};

}  // namespace Plinthar::Archive
