#pragma once
#include <atomic>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archive/ArchiveFixture.h"
#include "archive/Archives.h"
#include "archive/preference/PreferenceArchiveCreator.h"

namespace qmtest {

using Bytes = std::vector<std::uint8_t>;
using PreferenceMap = std::map<std::string, Plinthar::Archive::PreferenceData>;

// An archive test with helpers for preference files.
class PreferenceTest : public ArchiveTest {
protected:
    std::shared_ptr<Plinthar::Archive::PreferenceArchive> Open(const std::string& name);
    // What the next run loads: a new archive object over the same files.
    PreferenceMap Reloaded(const std::string& name);
    void Drain(Plinthar::Archive::IPreferenceArchive& archive) { Await(archive.WaitForCompletion()); }

    std::filesystem::path Prefs(const std::string& name) const;
    std::filesystem::path Backup(const std::string& name) const;
    static Bytes Read(const std::filesystem::path& path);
    static void Write(const std::filesystem::path& path, const Bytes& bytes);
};

PreferenceMap MapOf(const std::vector<std::pair<std::string, Plinthar::Archive::PreferenceData>>& pairs);
Bytes Concat(std::initializer_list<Bytes> parts);
Bytes IntRecord(const std::string& key, std::int32_t value);

// Counts the file steps of preference writes: the archive's own and those of
// its backup's atomic copy. With `failAt` set, the step of that number throws
// (a failed write); with `crash` as well, every later step throws too, as if
// the process had died there. `hold`, when set, runs at the first step.
class StepHook {
public:
    struct Failure : std::runtime_error {
        Failure() : std::runtime_error("stopped by the test") {}
    };

    StepHook();
    ~StepHook();
    StepHook(const StepHook&) = delete;
    StepHook& operator=(const StepHook&) = delete;

    int failAt = INT_MAX;
    bool crash = false;
    std::function<void()> hold;
    // Runs at each of the archive's own steps, before it counts.
    std::function<void(Plinthar::Archive::SaveStage)> atStage;

    int Steps() const { return steps_.load(); }
    int Count(Plinthar::Archive::SaveStage stage) const { return stages_[static_cast<int>(stage)].load(); }
    bool Fired() const { return steps_.load() > failAt; }

private:
    void Step();

    std::atomic<int> steps_{0};
    std::atomic<int> stages_[8] = {};
};

}  // namespace qmtest
