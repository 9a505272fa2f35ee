#pragma once
#include <vector>

#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// Every row of one table (IAsyncDBConnection::TableAsync).
template <typename T>
class IAsyncTableQuery {
public:
    virtual ~IAsyncTableQuery() = default;
    // Reads on a pool worker; completes on the main thread.
    virtual engine::Task<std::vector<T>> ToArrayAsync() = 0;
};

}  // namespace Plinthar::Archive
