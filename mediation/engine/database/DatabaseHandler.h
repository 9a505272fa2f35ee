#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "archive/orm/SQLiteAsyncConnection.h"
#include "archive/orm/SqlValue.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/Platform.h"
#include "mediation/engine/data/AdFillRecord.h"

namespace Tarnwick::Core {

enum class InitializeState { Uninitialize = 0, Initializing = 1, InitializeSuccessful = 2, InitializeFailure = 3 };

// The fill-record database: "lib_ad_mediation_v2.db" in the data folder,
// its one table made once per run. Every operation waits for the end of
// that creation and starts it when nobody has yet; after a failed creation
// the operations answer -1 or nothing without touching the file. The SQL
// runs on the thread pool; the tasks complete on the main thread, where the
// handler is used.
class DatabaseHandler : public std::enable_shared_from_this<DatabaseHandler> {
public:
    static constexpr const char* DatabaseName = "lib_ad_mediation_v2.db";
    static constexpr const char* TableNameAdFillRecord = "AdFillRecord";
    // Rows of one (style, platform) kept at each start. The queries read at
    // most the latest 20 of a style, each among the latest 20 of its own
    // pair, so pruning changes no answer.
    static constexpr int KeptFillRecordsPerStyleAndPlatform = 100;
    // The two queries: the latest n of a style (and a platform), then by
    // value, highest first. Style, platform and n are bound, in that order.
    static constexpr const char* HighestValueQuery =
        "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = ? ORDER BY Id DESC LIMIT ?) ORDER BY value DESC";
    static constexpr const char* LatestWithPlatformQuery =
        "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = ? AND platform = ?  ORDER BY Id DESC LIMIT ?) "
        "ORDER BY value DESC";

    // Made on first use, on the main thread (checked).
    static DatabaseHandler& GetInstance();
    // Forgets the instance and closes its file (tests: a new run).
    static void Reset();

    InitializeState State() const { return _initializeStateValue; }
    bool InitializeCompleted() const {
        return _initializeStateValue == InitializeState::InitializeSuccessful ||
               _initializeStateValue == InitializeState::InitializeFailure;
    }
    const std::string& DatabasePath() const { return _databasePath; }

    // Creates the table (once; later calls do nothing) and prunes it. A
    // failure ends in InitializeFailure with one "pryglass_err"; the task
    // itself never fails.
    engine::Task<> InitAsync();

    // The rows inserted; -1 without the table.
    template <Plinthar::Archive::Orm::MappedTable T>
    engine::Task<int> InsertAsync(T object);
    // All in one transaction.
    template <Plinthar::Archive::Orm::MappedTable T>
    engine::Task<int> InsertAsync(std::vector<T> objects);
    // Nothing without the table.
    template <Plinthar::Archive::Orm::MappedTable T>
    engine::Task<std::vector<T>> QueryAsync(std::string query, std::vector<Plinthar::Archive::Orm::SqlValue> args = {});

    // The highest value among the latest `n` records of the format; 0 with
    // none, -1 without the table.
    engine::Task<double> FindHighestValueAdFillRecordFromRecentNAsync(Tarnwick::Api::AdFormat adFormat, int n);
    // The latest `n` records of the format and platform, highest value
    // first; nothing without the table.
    engine::Task<std::vector<AdFillRecord>> QueryLatestNFillRecordWithPlatformDescAsync(
        Tarnwick::Api::AdFormat adFormat, int n, Tarnwick::Api::Platform platform);

private:
    DatabaseHandler();
    // True once the table is there, false when its creation failed.
    engine::Task<bool> WaitInitializedAsync();
    void Fail(const std::string& text);

    std::string _databasePath;
    // None when the data folder could not be had: the creation fails.
    std::optional<Plinthar::Archive::Orm::SQLiteAsyncConnection> _db;
    std::string _noFolderFailure;
    InitializeState _initializeStateValue = InitializeState::Uninitialize;
};

// Each operation holds the handler, so a reset meanwhile does not end it
// under its feet; the names of the tasks keep temporaries out of co_await.

template <Plinthar::Archive::Orm::MappedTable T>
engine::Task<int> DatabaseHandler::InsertAsync(T object) {
    auto self = shared_from_this();
    auto ready = WaitInitializedAsync();
    const bool created = co_await ready;
    if (!created) co_return -1;
    auto inserted = _db->InsertAsync(object);
    co_return co_await inserted;
}

template <Plinthar::Archive::Orm::MappedTable T>
engine::Task<int> DatabaseHandler::InsertAsync(std::vector<T> objects) {
    auto self = shared_from_this();
    auto ready = WaitInitializedAsync();
    const bool created = co_await ready;
    if (!created) co_return -1;
    auto inserted = _db->template InsertAllAsync<T>(objects, true);
    co_return co_await inserted;
}

template <Plinthar::Archive::Orm::MappedTable T>
engine::Task<std::vector<T>> DatabaseHandler::QueryAsync(std::string query,
                                                         std::vector<Plinthar::Archive::Orm::SqlValue> args) {
    auto self = shared_from_this();
    auto ready = WaitInitializedAsync();
    const bool created = co_await ready;
    if (!created) co_return std::vector<T>{};
    auto rows = _db->template QueryAsync<T>(std::move(query), std::move(args));
    co_return co_await rows;
}

}  // namespace Tarnwick::Core
