#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "archive/Archives.h"
#include "archive/preference/DataClient.h"
#include "archive/preference/PreferenceArchiveCreator.h"
#include "engine/core/AppInfo.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Record.h"

namespace {

using namespace Plinthar::Archive;

// About 4 KB of JSON, shaped like the strategies' reported-event records.
struct ReportedEvents {
    std::string UserId;
    long long UpdatedAt = 0;
    std::map<std::string, int> Counts;
    std::vector<std::string> Reported;
    QM_FIELDS(ReportedEvents, UserId, UpdatedAt, Counts, Reported)
};

ReportedEvents FourKilobytes() {
    ReportedEvents r;
    r.UserId = "5c1f3a9e-77d2-4b8e-9a61-0f3e2d4c5b6a";
    r.UpdatedAt = 1760000000000;
    for (int i = 0; i < 100; ++i) r.Counts["event_level_pass_" + std::to_string(i)] = i * 7;
    for (int i = 0; i < 60; ++i) r.Reported.push_back("strategy_" + std::to_string(i) + "_ad_show");
    return r;
}

// The main thread's side of the process: the dispatcher on this thread and
// a data folder of its own.
class Storage {
public:
    Storage() : folder_(std::filesystem::temp_directory_path() / "qm-bench-archive") {
        std::filesystem::create_directories(folder_);
        engine::AppInfo::SetPersistentDataPath(folder_.string());
        engine::MainThreadDispatcher::Instance().BindToCurrentThread();
    }
    ~Storage() {
        ArchiveCache::Reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

void BM_EncodeJsonRecord4KB(benchmark::State& state) {
    auto record = FourKilobytes();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = JsonCodec::Encode(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeJsonRecord4KB)->MeasureProcessCPUTime();

// One Save of a JSON archive from the call to its completion: encoding on
// the main thread, the backup move, the atomic write with its flushes to
// disk on a worker, and the resumption in the main thread's drain.
void BM_SaveJsonArchive4KB(benchmark::State& state) {
    Storage storage;
    auto archive = Archives::GetJsonArchive<ReportedEvents>("Cv_Strategy_Reported_Events");
    archive->SetValue(FourKilobytes());
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    for (auto _ : state) {
        ++archive->MemoryValue()->UpdatedAt;
        auto saved = archive->Save();
        while (!saved.IsCompleted()) dispatcher.Drain();
        if (!saved.Result()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveJsonArchive4KB)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Bursts of N sets of a preference archive (in-place overwrites of N long
// keys, as the analytics timestamps are), each burst waited for until it is
// on disk, against bare write(2) appends of the same records to a file of
// their own without any flush: the counter "ratio" is how many times faster
// the bare appends are. The archive pays per batch for its atomic backup
// copy, the flushes to disk and the resumption on the main thread.
void BM_PreferenceSetsToDisk(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Storage storage;
    const auto burst = static_cast<int>(state.range(0));
    auto archive = Archives::GetArchive<IPreferenceArchive>("analysis_send_time");
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    auto settle = [&] {
        auto done = archive->WaitForCompletion();
        while (!done.IsCompleted()) dispatcher.Drain();
    };
    std::vector<std::string> keys;
    for (int i = 0; i < burst; ++i) keys.push_back("event_" + std::to_string(i) + "_first_send");
    std::int64_t value = 1760000000000;
    for (const auto& key : keys) archive->SetLong(key, value);
    settle();

    std::int64_t sets = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        ++value;
        for (const auto& key : keys) archive->SetLong(key, value);
        settle();
        sets += burst;
    }
    const std::chrono::duration<double> archiveTime = Clock::now() - started;

    std::vector<std::vector<std::uint8_t>> records;
    for (const auto& key : keys) records.push_back(DataClient::ToBytes<std::int64_t>(key, value));
    const auto rawPath = std::filesystem::temp_directory_path() / "qm-bench-raw-appends.prefs";
    const int fd = ::open(rawPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot open the raw file");
        return;
    }
    const auto rawStarted = Clock::now();
    for (std::int64_t n = 0; n < sets; ++n) {
        const auto& record = records[static_cast<std::size_t>(n % burst)];
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) {
            state.SkipWithError("a raw append failed");
            break;
        }
    }
    const std::chrono::duration<double> rawTime = Clock::now() - rawStarted;
    ::close(fd);
    std::filesystem::remove(rawPath);

    const double setsPerSecond = static_cast<double>(sets) / archiveTime.count();
    const double appendsPerSecond = static_cast<double>(sets) / rawTime.count();
    state.SetItemsProcessed(sets);
    state.counters["sets_per_s"] = setsPerSecond;
    state.counters["raw_appends_per_s"] = appendsPerSecond;
    state.counters["ratio"] = appendsPerSecond / setsPerSecond;
}
BENCHMARK(BM_PreferenceSetsToDisk)->MeasureProcessCPUTime()->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
