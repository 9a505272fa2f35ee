// The floor's query on the fill-record table as each start leaves it
// (the latest 100 of each format and platform) against the same query on
// the 100,000 rows a table that is never pruned reaches, in one run.
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "archive/orm/DatabasePool.h"
#include "archive/orm/SQLiteAsyncConnection.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Player.h"
#include "mediation/engine/database/DatabaseHandler.h"

namespace {

using Tarnwick::Api::AdFormat;
using Tarnwick::Core::AdFillRecord;
using Tarnwick::Core::DatabaseHandler;
namespace Orm = Plinthar::Archive::Orm;

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename T>
T Wait(const engine::Task<T>& task) {
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    while (!task.IsCompleted()) dispatcher.Drain();
    return task.Result();
}

// A game's mix of fills: mostly banners (they refresh), some
// interstitials, few rewards, over five networks.
std::vector<AdFillRecord> History(int count) {
    constexpr int platforms[] = {50001, 50002, 50025, 50027, 50030};
    std::vector<AdFillRecord> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& row = rows[static_cast<std::size_t>(i)];
        const int kind = i % 20;
        row.AdFormat = kind == 0 ? AdFormat::Reward : kind < 4 ? AdFormat::Interstitial : AdFormat::Banner;
        row.Key = "req_" + std::to_string(1714564800000 + i);
        row.PlacementId = row.AdFormat == AdFormat::Banner ? "banner_main" : "fullscreen_main";
        row.Platform = platforms[(i / 20) % 5];
        row.UnitId = "unit_" + std::to_string(i % 7);
        row.Value = 0.001 * (i % 997);
        row.Timestamp = 1714564800000 + i;
    }
    return rows;
}

std::filesystem::path Filled(const std::filesystem::path& folder, const std::vector<AdFillRecord>& rows) {
    std::filesystem::create_directories(folder);
    Orm::SQLiteAsyncConnection connection((folder / DatabaseHandler::DatabaseName).string());
    Wait(connection.CreateTableAsync<AdFillRecord>());
    Wait(connection.InsertAllAsync<AdFillRecord>(rows, true));
    return folder / DatabaseHandler::DatabaseName;
}

// The highest reward of the latest 20: through the handler on the table
// its start pruned, and the same text and arguments on the full table.
// "ratio" is pruned over full, in the whole process's CPU time.
void BM_HighestValueQueryPrunedAgainstFullTable(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "qm-bench-fill-records";
    std::filesystem::remove_all(root);
    engine::Player::Instance().Reset();
    Plinthar::GameServices::MainThreadContext::Install();
    engine::MainThreadDispatcher::Instance().BindToCurrentThread();

    const auto history = History(100000);
    const auto fullFile = Filled(root / "full", history);
    Filled(root / "pruned", history);
    engine::AppInfo::SetPersistentDataPath((root / "pruned").string());
    DatabaseHandler::Reset();
    auto& handler = DatabaseHandler::GetInstance();
    Wait(handler.InitAsync());
    if (handler.State() != Tarnwick::Core::InitializeState::InitializeSuccessful) {
        state.SkipWithError("the database did not start");
        return;
    }
    Orm::SQLiteAsyncConnection full(fullFile.string());
    const std::vector<Orm::SqlValue> args = {Orm::SqlValue(AdFormat::Reward), Orm::SqlValue(20)};
    const double expected = Wait(handler.FindHighestValueAdFillRecordFromRecentNAsync(AdFormat::Reward, 20));
    const auto fullRows = Wait(full.QueryAsync<AdFillRecord>(DatabaseHandler::HighestValueQuery, args));
    if (fullRows.empty() || fullRows.front().Value != expected) {
        state.SkipWithError("the two tables answer differently");
        return;
    }

    double prunedSeconds = 0;
    double fullSeconds = 0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        benchmark::DoNotOptimize(Wait(handler.FindHighestValueAdFillRecordFromRecentNAsync(AdFormat::Reward, 20)));
        const double middle = ProcessSeconds();
        benchmark::DoNotOptimize(Wait(full.QueryAsync<AdFillRecord>(DatabaseHandler::HighestValueQuery, args)));
        const double end = ProcessSeconds();
        prunedSeconds += middle - start;
        fullSeconds += end - middle;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["pruned_us"] = 1e6 * prunedSeconds / iterations;
    state.counters["full_us"] = 1e6 * fullSeconds / iterations;
    state.counters["ratio"] = fullSeconds > 0 ? prunedSeconds / fullSeconds : 0;
    // What the prune is for: the table stops growing. The query itself walks
    // the ids from the latest, so its time hardly depends on the table's size.
    const auto kept = Wait(handler.QueryAsync<AdFillRecord>("SELECT * FROM AdFillRecord"));
    state.counters["pruned_rows"] = static_cast<double>(kept.size());
    state.counters["full_rows"] = static_cast<double>(history.size());

    DatabaseHandler::Reset();
    Orm::DatabasePool::Reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_HighestValueQueryPrunedAgainstFullTable)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
