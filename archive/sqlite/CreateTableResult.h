#pragma once

namespace Plinthar::Archive {

// What CreateTableAsync did: made the table, or brought an existing one up
// to the row type's columns.
enum class CreateTableResult { Created = 0, Migrated = 1 };

}  // namespace Plinthar::Archive
