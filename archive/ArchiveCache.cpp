/*
 * Keeps the process-wide tables behind the archive entry points: cached loaders by kind and
 * archive name, and creators by kind. Resolve turns a caller's path into a key, which Find, Store
 * and Remove then use as it stands. ValueOf takes the finished archive out of a loader, waiting if
 * it must.
 */
#include "archive/ArchiveCache.h"

#include <algorithm>
#include <unordered_map>

#include "archive/ArchiveCreators.h"
#include "archive/ArchiveExceptions.h"
#include "archive/RuntimeChecker.h"
#include "archive/preference/PreferenceArchiveCreator.h"
#include "archive/sqlite/SqliteArchiveCreator.h"
#include "engine/core/Utf8.h"

namespace Plinthar::Archive {
namespace {

using CreatorTable = std::unordered_map<std::string, std::shared_ptr<IArchiveCreator>>;

// The built-in kinds.
CreatorTable BuiltInCreators() {
    CreatorTable table;
    // The int only serves to reach KindName; a creator takes the element type with each call. The
    // serializer kinds have different extensions, so one archive name gives each of them a
    // different file name.
    table.emplace(IBinaryArchive<int>::KindName, std::make_shared<BinaryArchiveCreator>(".bin"));
    table.emplace(IDataContractArchive<int>::KindName, std::make_shared<DataContractArchiveCreator>(".xxml"));
    table.emplace(IDataContractJsonArchive<int>::KindName, std::make_shared<DcjArchiveCreator>(".xjson"));
    table.emplace(IFileArchive::KindName, std::make_shared<FileArchiveCreator>());
    table.emplace(IJsonArchive<int>::KindName, std::make_shared<JsonArchiveCreator>(".json"));
    table.emplace(IPreferenceArchive::KindName, std::make_shared<PreferenceArchiveCreator>());
    table.emplace(ISqliteArchive::KindName, std::make_shared<SqliteArchiveCreator>());
    table.emplace(IXmlArchive<int>::KindName, std::make_shared<XmlArchiveCreator>(".xml"));
    return table;
}

CreatorTable& Creators() {
    static CreatorTable table = BuiltInCreators();
    return table;
}

std::unordered_map<std::string, std::shared_ptr<ILoader>>& CachedArchives() {
    static std::unordered_map<std::string, std::shared_ptr<ILoader>> cache;
    return cache;
}

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass for
// control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

// The directory goes first, so a dot in a folder name cannot cut the result: "v1.2/slot" gives
// "slot". Only the last extension is dropped: "saves/slot.v1.json" gives "slot.v1".
std::string ArchiveCache::ArchiveNameOf(std::string_view archive) {
    std::string_view name = archive;
    if (auto separator = name.find_last_of("/\\"); separator != std::string_view::npos) {
        name.remove_prefix(separator + 1);
    }
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    // These tests see the reduced name: ".json" has become empty, ".." has become "." and "..."
    // has become "..", so all three are refused.
    if (engine::Utf8::Trim(name).empty() || name == "." || name == ".." ||
        std::any_of(name.begin(), name.end(), IsControl)) {
        throw ArgumentException("Invalidated archive name :" + std::string(archive));
    }
    return std::string(name);
}

std::string ArchiveCache::KeyOf(std::string_view kindName, std::string_view name) {
    std::string key(kindName);
    key += name;
    return key;
}

ArchiveKey ArchiveCache::Resolve(std::string_view kindName, std::string_view archive) {
    RuntimeChecker::CheckMainThread();
    ArchiveKey resolved;
    resolved.Name = ArchiveNameOf(archive);
    resolved.Key = KeyOf(kindName, resolved.Name);
    return resolved;
}

std::shared_ptr<ILoader> ArchiveCache::Find(const std::string& key) {
    auto& cache = CachedArchives();
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

void ArchiveCache::Store(const std::string& key, std::shared_ptr<ILoader> loader) {
    CachedArchives()[key] = std::move(loader);
}

std::shared_ptr<ILoader> ArchiveCache::Remove(const std::string& key) {
    auto& cache = CachedArchives();
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    // The loader is moved out before erase destroys the entry, so the caller receives the cache's
    // reference.
    auto removed = std::move(it->second);
    cache.erase(it);
    return removed;
}

void ArchiveCache::Release(std::string_view kindName, std::string_view archive) {
    // The name is reduced as for a request, so "a/slot.json" and "slot" release the same entry. A
    // name that is not cached changes nothing.
    Remove(Resolve(kindName, archive).Key);
}

void ArchiveCache::ReleaseKey(const std::string& key) {
    RuntimeChecker::CheckMainThread();
    // The key is used unchanged, so it must be one that Resolve or KeyOf built.
    Remove(key);
}

std::shared_ptr<IArchive> ArchiveCache::ValueOf(ILoader& loader) {
    if (auto* running = dynamic_cast<IAsyncLoader*>(&loader)) {
        // Value is asked for only after the wait has returned; the calling thread blocks until
        // then.
        running->LoadingTask().Wait();
        return running->Value();
    }
    if (auto* completed = dynamic_cast<ICompletedLoader*>(&loader)) return completed->Value();
    throw NotSupportedException("Unsupported archive loader for " + loader.FilePath() + ".");
}

IArchiveCreator* ArchiveCache::FindCreator(const std::string& key) {
    auto& table = Creators();
    auto it = table.find(key);
    // The table keeps ownership. Replacing the entry or calling Reset can destroy the creator, so
    // the pointer should not be kept.
    return it == table.end() ? nullptr : it->second.get();
}

void ArchiveCache::SetCreator(const std::string& key, std::shared_ptr<IArchiveCreator> creator) {
    Creators()[key] = std::move(creator);
}

void ArchiveCache::Reset() {
    CachedArchives().clear();
    // Builds new creator objects and drops custom registrations, which must be made again.
    Creators() = BuiltInCreators();
}

}  // namespace Plinthar::Archive
