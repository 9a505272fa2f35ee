/*
 * Keeps one shared database object per canonical path and open flags, in a map guarded by a mutex.
 * Get creates an entry on first use, while Close and Reset pick databases out under the lock and
 * close them after releasing it.
 */
#include "archive/orm/DatabasePool.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Plinthar::Archive::Orm {
namespace {

struct Pool {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::shared_ptr<SQLiteDatabase>> databases;
};

// Built on first use, which the language makes thread-safe.
Pool& Instance() {
    static Pool pool;
    return pool;
}

}  // namespace

std::string DatabasePool::CanonicalPath(const std::string& path) {
    // These name no file, and making them absolute would turn them into one.
    if (path.empty() || path == ":memory:") return path;
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    if (error) return std::filesystem::path(path).lexically_normal().string();
    auto canonical = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : canonical).string();
}

std::shared_ptr<SQLiteDatabase> DatabasePool::Get(const std::string& path, int openFlags) {
    auto canonical = CanonicalPath(path);
    auto& pool = Instance();
    std::lock_guard lock(pool.mutex);
    // Lookup and creation share one lock, so two threads asking for the same key get the same
    // object. Should construction throw, the entry stays null and the next Get tries again.
    auto& database = pool.databases[{canonical, openFlags}];
    if (!database) database = std::make_shared<SQLiteDatabase>(canonical, openFlags);
    return database;
}

void DatabasePool::Close(const std::string& path) {
    auto canonical = CanonicalPath(path);
    // Shared pointers keep the databases alive once the lock is gone.
    std::vector<std::shared_ptr<SQLiteDatabase>> matching;
    {
        auto& pool = Instance();
        std::lock_guard lock(pool.mutex);
        for (const auto& [key, database] : pool.databases) {
            if (key.first == canonical) matching.push_back(database);
        }
    }
    // Outside the pool's lock: a running statement may take a while.
    for (const auto& database : matching) database->Close();
}

void DatabasePool::Reset() {
    std::map<std::pair<std::string, int>, std::shared_ptr<SQLiteDatabase>> databases;
    {
        auto& pool = Instance();
        std::lock_guard lock(pool.mutex);
        // Empties the pool in one step, so a Get during the closing below creates a new object.
        databases.swap(pool.databases);
    }
    for (const auto& [key, database] : databases) database->Close();
}

}  // namespace Plinthar::Archive::Orm
