#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "archive/ArchiveCreators.h"
#include "archive/IArchiveCreator.h"
#include "archive/orm/DatabasePool.h"
#include "archive/sqlite/SqliteArchiveImpl.h"

namespace Plinthar::Archive {

// The SQLite kind, N + ".db".
class SqliteArchiveCreator final : public IArchiveCreator {
public:
    template <typename I>
    std::shared_ptr<IArchive> CreateInstance(const std::string& archive) const {
        static_assert(std::is_base_of_v<I, SqliteArchiveImpl>, "Can't create this interface in SqliteArchiveCreator!");
        return std::make_shared<SqliteArchiveImpl>(archive + ".db");
    }
};

template <>
struct CreatorOf<ISqliteArchive> : KindCreator<ISqliteArchive, SqliteArchiveCreator> {
    // Every connection shares the one open database, which would go on
    // writing to the deleted file, so its rows would vanish: the database is
    // closed first (after its running statement), and the next operation of
    // any connection opens a new file.
    static void BeforeDelete(const std::string& filePath) { Orm::DatabasePool::Close(filePath); }
};

}  // namespace Plinthar::Archive
