#pragma once
#include <memory>
#include <string>

#include "archive/sqlite/IAsyncDBConnection.h"
#include "archive/sqlite/ISqliteArchive.h"
#include "engine/core/Event.h"

namespace Plinthar::Archive {

// The SQLite kind. Construction makes the "SQLite3" folder and touches no
// file; disposing releases the archive from the registry and closes no
// connection, so connections handed out keep working.
class SqliteArchiveImpl final : public ISqliteArchive {
public:
    // `archiveName` is the file name, ".db" included.
    explicit SqliteArchiveImpl(std::string archiveName);

    std::shared_ptr<IAsyncDBConnection> EstablishAsync() override;
    std::string FilePath() const override { return _filePath; }
    std::string ArchiveName() const override { return _archiveName; }
    void Dispose() override;
    std::string RootDir() const { return _rootDir; }
    bool IsDisposed() const { return _isDisposed; }

    // Raised by Dispose.
    engine::Event<> DisposableEvent;

private:
    std::string _archiveName;
    std::string _filePath;
    std::string _rootDir;
    bool _isDisposed = false;
};

}  // namespace Plinthar::Archive
