/*
 * Compares the cost of bulk inserts through the archive layer with the bare SQLite C API, in one
 * process and on two files in the same temporary folder. The row type's field list and table
 * traits feed the mapping, which supplies the SQL for the raw side too, so both sides share one
 * schema. Each iteration writes the same rows through the layer and then through one prepared
 * statement, and empties both tables before the next. The layer's work is asynchronous, so this
 * thread keeps draining the dispatcher until each task completes.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "archive/ArchiveCache.h"
#include "archive/Archives.h"
#include "archive/orm/DatabasePool.h"
#include "archive/orm/TableMapping.h"
#include "archive/sqlite/SqliteArchiveCreator.h"
#include "engine/core/AppInfo.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Record.h"

namespace {

using namespace Plinthar::Archive;
using Clock = std::chrono::steady_clock;

// A fill record as the mediation stores one per loaded ad.
struct FillRow {
    std::int64_t Id = 0;
    std::string Key;
    int Style = 0;
    std::string PlacementId;
    int Platform = 0;
    std::string UnitId;
    double Value = 0;
    std::int64_t Timestamp = 0;
    // Pairs each column name with its member. The raw insert binds by position in this same order,
    // so a field added or moved here needs its bind changed there.
    static constexpr auto Fields() {
        return std::tuple{engine::Field("id", &FillRow::Id),
                          engine::Field("key", &FillRow::Key),
                          engine::Field("style", &FillRow::Style),
                          engine::Field("placement_id", &FillRow::PlacementId),
                          engine::Field("platform", &FillRow::Platform),
                          engine::Field("unit_id", &FillRow::UnitId),
                          engine::Field("value", &FillRow::Value),
                          engine::Field("timestamp", &FillRow::Timestamp)};
    }
};

}  // namespace

// Ties the row type to its table for the mapping, and has to be visible before the mapping is
// first used with this type.
template <>
struct Plinthar::Archive::Orm::TableTraits<FillRow> {
    // The clean-up between iterations spells this name out in its own DELETE, so the two must
    // change together.
    static constexpr std::string_view Name = "AdFillRecord";
    static constexpr auto PrimaryKey = &FillRow::Id;
    static constexpr bool AutoIncrement = true;
};

namespace {

// Builds the same rows on every call, with Id left at 0. For example, i = 5 gives Key
// "req_1760000000005", Style 2, a UnitId ending in "/5" and Value 0.005.
std::vector<FillRow> Rows(int count) {
    std::vector<FillRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& row = rows[static_cast<std::size_t>(i)];
        row.Key = "req_" + std::to_string(1760000000000 + i);
        row.Style = i % 3;
        row.PlacementId = "reward_main";
        row.Platform = 50027;
        row.UnitId = "ca-app-pub-3940256099942544/" + std::to_string(i % 7);
        row.Value = 0.001 * i;
        row.Timestamp = 1760000000000 + i;
    }
    return rows;
}

void Exec(sqlite3* handle, const std::string& sql) { sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr); }

// What the layer stands against: one prepared statement in one transaction.
void RawInsertAll(sqlite3* handle, const std::vector<FillRow>& rows) {
    const auto& insert = Orm::TableMapping<FillRow>::Info().InsertSql(Orm::InsertMode::Insert);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, insert.c_str(), -1, &statement, nullptr);
    // One explicit transaction around the loop means one commit for all rows; without it SQLite
    // would commit every insert by itself. IMMEDIATE takes the write lock here rather than at the
    // first insert.
    Exec(handle, "BEGIN IMMEDIATE");
    for (const auto& row : rows) {
        // Parameter 1 is Key, not Id: the id is never bound, which fits its auto-increment key.
        // SQLITE_STATIC lets SQLite read the string in place, which holds because the rows outlive
        // the loop.
        sqlite3_bind_text(statement, 1, row.Key.c_str(), static_cast<int>(row.Key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 2, row.Style);
        sqlite3_bind_text(statement, 3, row.PlacementId.c_str(), static_cast<int>(row.PlacementId.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int64(statement, 4, row.Platform);
        sqlite3_bind_text(statement, 5, row.UnitId.c_str(), static_cast<int>(row.UnitId.size()), SQLITE_STATIC);
        sqlite3_bind_double(statement, 6, row.Value);
        sqlite3_bind_int64(statement, 7, row.Timestamp);
        sqlite3_step(statement);
        // A stepped statement has to be reset before it takes new values, so this comes before the
        // next row's binds.
        sqlite3_reset(statement);
    }
    Exec(handle, "COMMIT");
    sqlite3_finalize(statement);
}

// InsertAllAsync of 10,000 rows in one transaction, from the call to the
// task's completion in the main thread's drain, against the same rows
// written through the C API on a file of the same schema. "ratio" is the
// layer's time over the raw time.
void BM_InsertAll10000FillRecords(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "qm-bench-sqlite";
    // The library may call this function several times while it settles on an iteration count, so
    // each call starts from an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::AppInfo::SetPersistentDataPath(folder.string());
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    dispatcher.BindToCurrentThread();
    // Blocks by draining the dispatcher bound to this thread just above, so the waiting itself
    // counts towards the process's CPU time.
    auto wait = [&](const auto& task) {
        while (!task.IsCompleted()) dispatcher.Drain();
        if (task.IsFaulted()) state.SkipWithError("the operation failed");
    };

    auto connection = Archives::GetArchive<ISqliteArchive>("lib_ad_fills")->EstablishAsync();
    wait(connection->CreateTableAsync<FillRow>());
    sqlite3* raw = nullptr;
    sqlite3_open_v2((folder / "raw.db").c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(raw, Orm::TableMapping<FillRow>::Info().CreateSql());

    const auto rows = Rows(10000);
    double layerSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto inserted = connection->InsertAllAsync<FillRow>(rows, true);
        wait(inserted);
        // Ends the layer's share and starts the raw one, so no time falls between the two.
        auto layerEnd = Clock::now();
        RawInsertAll(raw, rows);
        auto rawEnd = Clock::now();
        layerSeconds += std::chrono::duration<double>(layerEnd - start).count();
        rawSeconds += std::chrono::duration<double>(rawEnd - layerEnd).count();

        // Emptying the tables stays out of the benchmark's own timing, and out of both sums, which
        // were closed above. Every iteration thus inserts into empty tables.
        state.PauseTiming();
        wait(connection->DeleteAllAsync<FillRow>());
        Exec(raw, "DELETE FROM \"AdFillRecord\"");
        state.ResumeTiming();
    }
    auto iterations = static_cast<double>(state.iterations());
    // The sums are wall-clock seconds, averaged here into milliseconds: 0.06 s over 3 iterations
    // gives 20. The benchmark's own time covers both inserts together.
    state.counters["layer_ms"] = 1000 * layerSeconds / iterations;
    state.counters["raw_ms"] = 1000 * rawSeconds / iterations;
    state.counters["ratio"] = rawSeconds > 0 ? layerSeconds / rawSeconds : 0;

    sqlite3_close_v2(raw);
    ArchiveCache::Reset();
    Orm::DatabasePool::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InsertAll10000FillRecords)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
