#pragma once
#include <memory>
#include <string_view>

#include "archive/IArchive.h"

namespace Plinthar::Archive {

class IAsyncDBConnection;

// A SQLite database in "SQLite3"/N.db of the persistent data folder. It
// holds no value and loads nothing: it hands out connections. Opened
// through Archives with archive/sqlite/SqliteArchiveCreator.h included.
class ISqliteArchive : public virtual IArchive {
public:
    static constexpr std::string_view KindName = "ISqliteArchive";

    // A new connection over the archive's one shared database; nothing is
    // opened yet. Throws ArgumentException "Archive is Disposed!" once the
    // archive is disposed.
    virtual std::shared_ptr<IAsyncDBConnection> EstablishAsync() = 0;
};

}  // namespace Plinthar::Archive
