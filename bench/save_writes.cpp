/*
 * Times the stages a save record passes through: copying it, turning it into a tree, encoding that
 * under the record's key, decoding it back, and writing it to a file. The two builders fill their
 * records before the timed loops start, so the loops pay for the save path and not for making test
 * data. Results go through DoNotOptimize, which keeps the compiler from dropping work nobody
 * reads.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/File.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/saves/SaveSerializer.h"
#include "game/data/records/UserData.h"

namespace {

// A record as a long-time player's looks: many streaks, tasks and found lines.
ClassicLevelData PlayedLevel() {
    ClassicLevelData level;
    level.LevelID = 250;
    for (int i = 0; i < 40; ++i) {
        // The modulo keeps the first coordinate within 0 to 8, so lines repeat: i = 9 gives {0, 0}
        // to {0, 6} again, as i = 0 did.
        level.FoundWordLines.emplace_back(Gridquest::LevelDataStructure::MapPosition{i % 9, 0},
                                          Gridquest::LevelDataStructure::MapPosition{i % 9, 6});
        level.FoundBonusWords.push_back("word" + std::to_string(i));
    }
    level.WordMap = std::string(4000, 'x');
    return level;
}

UserData LongTimePlayer() {
    UserData user;
    // The LL constants make the products 64-bit; in int they would overflow. Each value lies one
    // step after its key: i = 1 stores 1728000000000 under 864000000000.
    for (int i = 0; i < 365; ++i) user.WinningStreakRecords[i * 864000000000LL] = (i + 1) * 864000000000LL;
    return user;
}

void BM_SnapshotAndEncodeUserData(benchmark::State& state) {
    UserData user = LongTimePlayer();
    for (auto _ : state) {
        // Copied inside the loop, so the copy is part of the figure; key and tree then come from
        // the snapshot, not from the live record.
        auto snapshot = user.CopyTo();
        auto bytes = SaveSerializer::Encode(snapshot->Key(), snapshot->ToTree());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SnapshotAndEncodeUserData)->MeasureProcessCPUTime();

void BM_EncodeLevelRecord(benchmark::State& state) {
    ClassicLevelData level = PlayedLevel();
    for (auto _ : state) {
        auto bytes = SaveSerializer::Encode(level.Key(), level.ToTree());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeLevelRecord)->MeasureProcessCPUTime();

void BM_DecodeLevelRecord(benchmark::State& state) {
    ClassicLevelData level = PlayedLevel();
    // Encoded once, outside the timing. Decode below is given the same key as this call.
    auto bytes = SaveSerializer::Encode(level.Key(), level.ToTree());
    for (auto _ : state) {
        // A new record each pass, so no pass reads into fields an earlier one filled; making it
        // counts in the time.
        ClassicLevelData out;
        ReadSaveValue(SaveSerializer::Decode(bytes, level.Key()), out);
        benchmark::DoNotOptimize(out.LevelID);
    }
}
BENCHMARK(BM_DecodeLevelRecord)->MeasureProcessCPUTime();

// The whole write the save worker does for one record, flush to disk included.
void BM_AtomicWriteOfUserData(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "qm-bench-saves";
    std::filesystem::create_directories(folder);
    SaveSettings settings{"UserData.bin", folder};
    UserData user = LongTimePlayer();
    // ToTree runs on every pass, so the figure holds the tree building as well as the write.
    for (auto _ : state) SaveSerializer::WriteTree(user.Key(), user.ToTree(), settings);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicWriteOfUserData)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
