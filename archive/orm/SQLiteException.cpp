#include "archive/orm/SQLiteException.h"

#include <sqlite3.h>

namespace Plinthar::Archive::Orm {

SQLiteException SQLiteException::From(sqlite3* handle, int result) {
    if (!handle) return SQLiteException(result, sqlite3_errstr(result));
    return SQLiteException(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle));
}

}  // namespace Plinthar::Archive::Orm
