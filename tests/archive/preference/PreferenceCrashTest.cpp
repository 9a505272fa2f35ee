#include <gtest/gtest.h>

#include <functional>

#include "archive/ArchiveCache.h"
#include "archive/object/ObjectArchiveFaults.h"
#include "archive/preference/DataClient.h"
#include "archive/preference/PreferenceFixture.h"
#include "engine/core/File.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;
using qmtest::Bytes;
using qmtest::Concat;
using qmtest::IntRecord;
using qmtest::PreferenceMap;
using qmtest::StepHook;

namespace {

// Every file step of a batch or compaction, the backup's atomic copy
// included, is a point where the process may die. Whatever the point, the
// next run must load the state before or the state after: never a mix,
// never a lost key.
class PreferenceCrashTest : public qmtest::PreferenceTest {
protected:
    struct Scenario {
        const char* name;
        Bytes file;                                      // the data file before the archive opens
        std::function<void(PreferenceArchive&)> seed;    // then, written whole
        std::function<void(PreferenceArchive&)> change;  // then, the writes that may be cut off
        PreferenceMap before, after;
    };
    struct Outcome {
        PreferenceMap loaded;
        bool crashed = false;
        int steps = 0;
    };

    // Plays the scenario in a data folder of its own, the process dying at
    // step `crashAt`, then loads as the next run would.
    Outcome Play(const Scenario& s, int crashAt) {
        const auto folder = data_.Path() / ("run" + std::to_string(run_++));
        fs::create_directories(folder);
        engine::AppInfo::SetPersistentDataPath(folder.string());
        ArchiveCache::Reset();
        if (!s.file.empty()) Write(Prefs("crash"), s.file);
        if (s.seed) {
            auto archive = Open("crash");
            s.seed(*archive);
            Drain(*archive);
            archive->Dispose();
        }
        Outcome outcome;
        {
            qmtest::Gate gate;  // holds the first step until every change is queued
            StepHook steps;
            steps.failAt = crashAt;
            steps.crash = true;
            steps.hold = gate.Hook();
            auto archive = Open("crash");
            if (s.change) s.change(*archive);
            gate.Open();
            Drain(*archive);
            outcome.crashed = steps.Fired();
            outcome.steps = steps.Steps();
        }
        outcome.loaded = Reloaded("crash");
        return outcome;
    }

    int run_ = 0;
};

PreferenceMap Keys(int count, int first = 0) {
    PreferenceMap map;
    for (int i = first; i < first + count; ++i) map["k" + std::to_string(100 + i)] = std::int32_t{i};
    return map;
}

void SetKeys(PreferenceArchive& archive, int count, int first = 0) {
    for (int i = first; i < first + count; ++i) archive.SetInt("k" + std::to_string(100 + i), i);
}

TEST_F(PreferenceCrashTest, EveryStepOfABatchOrACompactionLeavesTheStateBeforeOrAfter) {
    const PreferenceMap seeded{{"a", std::int32_t{1}}, {"t", std::string("ab")}};
    const PreferenceMap changed{{"a", std::int32_t{5}}, {"t", std::string("longer text")}, {"n", true}};
    const PreferenceMap twentyOne = Keys(21);
    const Scenario scenarios[] = {
        {"the first batch, with no file yet", {}, {},
         [](auto& a) {
             a.SetInt("a", 1);
             a.SetLong("b", 2);
             a.SetBool("c", true);
         },
         {}, {{"a", std::int32_t{1}}, {"b", std::int64_t{2}}, {"c", true}}},
        {"a batch in place, moving and appending", {},
         [](auto& a) {
             a.SetInt("a", 1);
             a.template SetValue<std::string>("t", "ab");
         },
         [](auto& a) {
             a.SetInt("a", 5);
             a.template SetValue<std::string>("t", "longer text");
             a.SetBool("n", true);
         },
         seeded, changed},
        {"DeleteAll's compaction", {},
         [](auto& a) { SetKeys(a, 3); }, [](auto& a) { a.DeleteAll(); }, Keys(3), {}},
        {"twenty-one appends: a batch handing over to a compaction", {}, {}, [](auto& a) { SetKeys(a, 21); }, {},
         twentyOne},
        {"the compaction after a damaged load", Concat({IntRecord("k100", 0), IntRecord("k101", 1), Bytes{0x10, 0}}),
         {}, {}, Keys(2), Keys(2)},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        const Outcome clean = Play(s, INT_MAX);
        ASSERT_FALSE(clean.crashed);
        EXPECT_EQ(clean.loaded, s.after);
        ASSERT_GT(clean.steps, 3);
        int sawBefore = 0;
        for (int crashAt = 0; crashAt < clean.steps; ++crashAt) {
            SCOPED_TRACE("crash at step " + std::to_string(crashAt));
            const Outcome crashed = Play(s, crashAt);
            EXPECT_TRUE(crashed.crashed);
            EXPECT_TRUE(crashed.loaded == s.before || crashed.loaded == s.after)
                << crashed.loaded.size() << " keys loaded";
            sawBefore += crashed.loaded == s.before ? 1 : 0;
        }
        EXPECT_GT(sawBefore, 0);
    }
}

// A batch that stops for a compaction may leave a moved key marked deleted
// before its new record is written: the backup must outlive that batch and
// the compaction must not copy the torn file over it.
TEST_F(PreferenceCrashTest, ABatchCutShortByACompactionKeepsItsBackup) {
    const PreferenceMap before{{"t", std::string("ab")}};
    PreferenceMap after = Keys(19);
    after["t"] = std::string("longer");
    for (int crashAt = 0;; ++crashAt) {
        SCOPED_TRACE("crash at step " + std::to_string(crashAt) + " after the first record");
        ASSERT_LT(crashAt, 50) << "the steps never end";
        const auto folder = data_.Path() / ("cut" + std::to_string(crashAt));
        fs::create_directories(folder);
        engine::AppInfo::SetPersistentDataPath(folder.string());
        ArchiveCache::Reset();
        auto archive = Open("cut");
        archive->SetValue<std::string>("t", "ab");
        Drain(*archive);

        qmtest::Gate gate;
        auto held = gate.Hook();
        std::atomic<int> steps{-1};  // counted from the release of the held write
        auto step = [&] {
            if (steps.load() >= 0 && steps++ >= crashAt) throw StepHook::Failure();
        };
        ObjectArchiveFaults::SetFaultHook([&](SaveStage stage, const fs::path&) {
            if (stage == SaveStage::RecordWritten && steps.load() < 0) {
                held();  // the old record of "t" is marked deleted; its new one is not written
                steps = 0;
                return;
            }
            step();
        });
        engine::File::SetFaultHook([&](engine::WriteStage, const fs::path&) { step(); });

        archive->SetValue<std::string>("t", "longer");  // 2 appends since the start
        gate.WaitEntered();
        SetKeys(*archive, 19);  // the 21st append asks for a compaction
        gate.Open();
        Drain(*archive);
        const bool crashed = steps.load() > crashAt;
        ObjectArchiveFaults::SetFaultHook({});
        engine::File::SetFaultHook({});

        const auto loaded = Reloaded("cut");
        EXPECT_TRUE(loaded == before || loaded == after) << loaded.size() << " keys loaded";
        if (!crashed) {
            EXPECT_EQ(loaded, after);
            EXPECT_GT(crashAt, 3);
            break;
        }
    }
}

}  // namespace
