/*
 * Maps the mapping layer's bool to the enum; a failed task rethrows at the co_await, yielding no
 * result.
 */
#include "archive/sqlite/IAsyncDBConnection.h"

namespace Plinthar::Archive {

engine::Task<CreateTableResult> IAsyncDBConnection::ResultOf(engine::Task<bool> created) {
    bool made = co_await created;
    co_return made ? CreateTableResult::Created : CreateTableResult::Migrated;
}

}  // namespace Plinthar::Archive
