#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "archive/ArchiveLoaders.h"
#include "archive/IArchiveCreator.h"

namespace Plinthar::Archive {

// An archive's name with directory and extension dropped, and its cache key.
struct ArchiveKey {
    std::string Name;
    std::string Key;
};

// The registry's two process-wide tables and the steps that do not depend on
// the archive's type; Archives builds its entry points on them. Plain maps:
// every entry point that touches the cache checks the main thread first.
class ArchiveCache {
public:
    // Main-thread check, then the archive name N and the key: the kind's name
    // followed directly by N.
    static ArchiveKey Resolve(std::string_view kindName, std::string_view archive);

    // N: everything up to the last '/' or '\' goes, then everything from the
    // last dot. A blank N, "." and "..", or one with a control character,
    // fails with "Invalidated archive name :" + archive, so N plus an
    // extension is always one plain file name inside the archive's folder.
    static std::string ArchiveNameOf(std::string_view archive);
    // The key of archive name N (already reduced) of a kind.
    static std::string KeyOf(std::string_view kindName, std::string_view name);

    static std::shared_ptr<ILoader> Find(const std::string& key);
    static void Store(const std::string& key, std::shared_ptr<ILoader> loader);
    // The entry that was removed, or null.
    static std::shared_ptr<ILoader> Remove(const std::string& key);
    // ReleaseArchive: drops the entry of `archive`; its object and files stay.
    static void Release(std::string_view kindName, std::string_view archive);
    // The same for a key the archive kept (main-thread check included).
    static void ReleaseKey(const std::string& key);

    // A synchronous request's archive from a cached loader: an unfinished
    // read is waited for (its failure is raised here), then applied once.
    static std::shared_ptr<IArchive> ValueOf(ILoader& loader);

    // The creator registered under `key`: a kind name, or for a custom kind
    // the full name of its closed IObjectArchive<T>.
    static IArchiveCreator* FindCreator(const std::string& key);
    // Adds or replaces; no thread check (registrations come before use).
    static void SetCreator(const std::string& key, std::shared_ptr<IArchiveCreator> creator);

    // Tests: empties the cache and puts back only the built-in creators.
    static void Reset();
};

}  // namespace Plinthar::Archive
