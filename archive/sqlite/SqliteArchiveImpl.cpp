/*
 * Fixes the database path at construction and builds a separate connection object on it per
 * request, until disposal sets the flag that refuses new ones.
 */
#include "archive/sqlite/SqliteArchiveImpl.h"

#include <sqlite3.h>

#include <filesystem>

#include "archive/ArchiveCache.h"
#include "archive/ArchiveExceptions.h"
#include "archive/ArchiveFolders.h"
#include "archive/sqlite/AsyncDBConnectionImpl.h"

namespace Plinthar::Archive {

SqliteArchiveImpl::SqliteArchiveImpl(std::string archiveName) : _archiveName(std::move(archiveName)) {
    auto root = SqliteFolder();
    // An existing folder is no error; SQLite can create a missing database file but not its
    // directory.
    std::filesystem::create_directories(root);
    _rootDir = root.string();
    _filePath = (root / _archiveName).string();
}

std::shared_ptr<IAsyncDBConnection> SqliteArchiveImpl::EstablishAsync() {
    if (_isDisposed) throw ArgumentException("Archive is Disposed!");
    // Only a touch of the library, as the first call into SQLite.
    static_cast<void>(sqlite3_libversion_number());
    return std::make_shared<AsyncDBConnectionImpl>(_filePath);
}

void SqliteArchiveImpl::Dispose() {
    _isDisposed = true;
    // The flag is already set here, so a handler calling EstablishAsync gets the exception.
    DisposableEvent.Invoke();
    ArchiveCache::Release(ISqliteArchive::KindName, _archiveName);
}

}  // namespace Plinthar::Archive
