#pragma once
#include <memory>
#include <string>

#include "archive/orm/SQLiteDatabase.h"

namespace Plinthar::Archive::Orm {

// The process's open databases: one SQLiteDatabase per canonical file path
// and open flags, which every connection for them shares. Safe from any
// thread. Entries stay for the process; a database closes when the pool and
// every job holding it have let it go, so at exit the last jobs the thread
// pool runs still find theirs open.
class DatabasePool {
public:
    static std::shared_ptr<SQLiteDatabase> Get(const std::string& path, int openFlags);

    // Closes every database of the file at `path` (any flags), each once the
    // statement running on it has ended. A connection used afterwards opens
    // the file again, so nothing goes on writing to a file that was deleted.
    static void Close(const std::string& path);

    // Tests: closes every database and forgets them all, as a new process.
    static void Reset();

    // The key of a path: absolute, with links and dots resolved as far as
    // the path exists. ":memory:" and "" stay as they are.
    static std::string CanonicalPath(const std::string& path);
};

}  // namespace Plinthar::Archive::Orm
