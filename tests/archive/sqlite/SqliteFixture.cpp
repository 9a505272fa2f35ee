/*
 * Implements the shared helpers of the SQLite tests: resetting the database pool around each test,
 * reading rows through a separate SQLite handle, and building sample records. The pool is emptied
 * after the base set-up and before the base tear-down, so databases are closed while the base
 * fixture is still in place.
 */
#include "archive/sqlite/SqliteFixture.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

#include "archive/ArchiveCache.h"
#include "archive/orm/DatabasePool.h"

namespace qmtest {

void SqliteTest::SetUp() {
    ArchiveTest::SetUp();
    Plinthar::Archive::Orm::DatabasePool::Reset();
}

void SqliteTest::TearDown() {
    Plinthar::Archive::Orm::DatabasePool::Reset();
    ArchiveTest::TearDown();
}

void SqliteTest::Restart() {
    Plinthar::Archive::ArchiveCache::Reset();
    Plinthar::Archive::Orm::DatabasePool::Reset();
}

std::filesystem::path SqliteTest::SqliteFile(const std::string& name) const {
    return data_.Path() / "SQLite3" / name;
}

// The thread keeps a reference to the gate, so the gate must outlive the returned thread.
std::jthread OpenSoon(Gate& gate) {
    return std::jthread([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        gate.Open();
    });
}

std::vector<std::string> ReadRows(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        // Closing a null one does nothing.
        sqlite3_close_v2(handle);
        throw std::runtime_error("cannot open " + file.string());
    }
    std::vector<std::string> rows;
    char* error = nullptr;
    int result = sqlite3_exec(
        handle, sql.c_str(),
        [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) {
                if (i > 0) row += '|';
                row += values[i] ? values[i] : "NULL";
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            // Any other value would make SQLite stop the query.
            return 0;
        },
        &rows, &error);
    // Copied before the text is freed, because the exception below still needs it.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close_v2(handle);
    if (result != SQLITE_OK) throw std::runtime_error(message);
    return rows;
}

AdFillRecord FillRecord(qmtest::AdFormat format, double value, std::int64_t timestamp) {
    AdFillRecord record;
    // The key follows the timestamp, so 10 gives req_10. Id stays 0 and is left for the table to
    // assign.
    record.Key = "req_" + std::to_string(timestamp);
    record.AdFormat = format;
    record.PlacementId = "reward_main";
    record.Platform = 50027;
    record.UnitId = "unit_a";
    record.Value = value;
    record.Timestamp = timestamp;
    return record;
}

}  // namespace qmtest
