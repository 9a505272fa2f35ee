/*
 * Checks that PlayerPrefs keeps its values across a restart, which Reload stands in for: it drops
 * what is in memory, and the next access reads prefs.json again. Changes reach the file through
 * Save or by themselves after the write delay, and damaged files, failed writes and several
 * threads are tried as well. The preferences, the write delay, the fault hook and the log echo are
 * shared by the whole process, so the fixture and the tests set them back.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/PlayerPrefs.h"
#include "support/PlayerFixture.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Reload drops values an earlier test left in memory; from here on prefs.json is looked up in
    // this test's own directory.
    void SetUp() override {
        engine::AppInfo::SetPersistentDataPath(dir.Str());
        PlayerPrefs::Reload();
    }
    // Removes any hook a test left set and drops the loaded values before the path is reset, so
    // none reach the next test.
    void TearDown() override {
        engine::File::SetFaultHook({});
        PlayerPrefs::Reload();
        engine::AppInfo::Reset();
    }
    fs::path FilePath() const { return dir.Path() / "prefs.json"; }
    qmtest::TempDir dir;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestart) {
    // This is INT_MIN, written as a difference because 2147483648 does not fit an int and so
    // cannot be negated as one.
    PlayerPrefs::SetInt("coins", -2147483647 - 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("tiny", 1e-45f);
    // JSON has no number for infinity, so the value needs a form of its own in the file.
    PlayerPrefs::SetFloat("far", INFINITY);
    PlayerPrefs::SetString("名字 \"quoted\"\n", "词语 🙂\t\\");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    ASSERT_TRUE(fs::exists(FilePath()));

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-45f);
    EXPECT_EQ(PlayerPrefs::GetFloat("far"), INFINITY);
    EXPECT_EQ(PlayerPrefs::GetString("名字 \"quoted\"\n"), "词语 🙂\t\\");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, OnlySavedChangesSurviveARestart) {
    PlayerPrefs::SetWriteDelay(std::chrono::hours(1));  // nothing is written but by Save
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("deleted", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::SetInt("unsaved", 3);
    // Reload throws away both the deletion and the new key, as neither was saved.
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("deleted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    PlayerPrefs::SetWriteDelay(std::chrono::milliseconds(50));
}

// A change reaches the file with no Save, and changes close together make
// one write.
TEST_F(PlayerPrefsTest, ChangesAreWrittenByThemselvesTogether) {
    // Atomic, since the hook may run on the thread that writes while this one polls.
    std::atomic<int> writes{0};
    engine::File::SetFaultHook([&](engine::WriteStage stage, const fs::path& target) {
        if (target == FilePath() && stage == engine::WriteStage::Renamed) ++writes;
    });
    PlayerPrefs::SetWriteDelay(std::chrono::milliseconds(300));
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
    // Waits up to 5 s (500 times 10 ms) and stops at the first write.
    for (int i = 0; i < 500 && writes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PlayerPrefs::SetWriteDelay(std::chrono::milliseconds(50));
    EXPECT_EQ(writes, 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("k19", -1), 19);
}

// A file read whole is kept as the backup, which stands in when the file
// is damaged or gone; each fallback says what it used.
TEST_F(PlayerPrefsTest, ADamagedFileFallsBackToItsBackup) {
    const fs::path backup = dir.Path() / "prefs.json.bak";
    const struct {
        const char* name;
        const char* file;    // null: no file
        const char* backup;  // null: no backup; else written after a good start
        // What n reads as afterwards: 5 when the backup stood in, 0 when both files were
        // unreadable.
        int value;
        engine::LogType type;
        const char* line;
    } cases[] = {
        {"garbage", "{not json", nullptr, 5, engine::LogType::Warning, "parse error at line 1"},
        {"missing", nullptr, nullptr, 5, engine::LogType::Warning, "prefs.json' is missing; loaded its backup prefs.json.bak instead"},
        {"nested deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         nullptr, 5, engine::LogType::Warning, "nesting deeper than 64 levels"},
        {"garbage and a garbage backup", "{not json", "[", 0, engine::LogType::Error,
         "its backup prefs.json.bak is unreadable too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the backup of the previous case, so the one found below must come from this
        // round's good start.
        fs::remove(backup);
        PlayerPrefs::SetInt("n", 5);
        PlayerPrefs::Save();
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);  // a good start leaves the backup
        ASSERT_TRUE(fs::exists(backup));
        if (c.file) {
            engine::File::WriteAtomic(FilePath(), std::string_view(c.file));
        } else {
            fs::remove(FilePath());
        }
        // Has to follow the good start, which writes a fresh backup of its own.
        if (c.backup) engine::File::WriteAtomic(backup, std::string_view(c.backup));

        qmtest::LogCapture log;
        engine::Debug::SetEcho(false);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("n"), c.value);
        // Back on before the ASSERT below, which would leave the test early.
        engine::Debug::SetEcho(true);
        ASSERT_EQ(log.Count(c.type), 1);
        EXPECT_TRUE(log.Contains(c.line));
        if (c.value != 0) {
            // The file was put back from the backup.
            EXPECT_EQ(engine::File::ReadAllText(FilePath()), engine::File::ReadAllText(backup));
        }
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        PlayerPrefs::Reload();
    }
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
    // Types are not converted: the stored 5 is not read as 5.0, and the caller's default 1.5 comes
    // back.
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, UnreadableFileStartsEmptyAndUnreadableEntriesAreSkipped) {
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    engine::File::WriteAtomic(FilePath(), std::string_view("{not json"));
    // The first access loads the file, which is why text written after SetUp is seen here.
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    EXPECT_TRUE(log.Contains("PlayerPrefs: cannot read '" + FilePath().string() + "'"));

    // 4294967296 is 2^32 and does not fit an int, bool is not an accepted type, and the bare 3
    // names no type at all. Each is skipped alone, so good and f still load. NaN is stored as a
    // string.
    engine::File::WriteAtomic(FilePath(), std::string_view(
        R"({"good": {"int": 4}, "big": {"int": 4294967296}, "odd": {"bool": true}, "bare": 3, "f": {"float": "NaN"}})"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("f")));
    for (const char* bad : {"big", "odd", "bare"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(bad)) << bad;
        EXPECT_TRUE(log.Contains(std::string("skipped the unreadable entry '") + bad + "'")) << bad;
    }
    engine::Debug::SetEcho(true);
}

TEST_F(PlayerPrefsTest, FailedSaveIsLoggedAndWrittenByTheNextSave) {
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    PlayerPrefs::SetInt("level", 12);
    // Throws at whichever write stage comes first; Save has to log the error and not let it out.
    engine::File::SetFaultHook([](engine::WriteStage, const fs::path&) { throw std::runtime_error("disk full"); });
    PlayerPrefs::Save();
    EXPECT_TRUE(log.Contains("PlayerPrefs: save failed: disk full"));
    engine::File::SetFaultHook({});
    // No value changes in between, so the failed save must have left level as still to be written.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    engine::Debug::SetEcho(true);
}

TEST_F(PlayerPrefsTest, ThreadsSettingAndSavingLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                PlayerPrefs::SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
                // Saves at i = 0, 10, 20, 30 and 40, while other threads may be setting values.
                // Keys set after that reach the file at the latest through the Save that follows
                // the joins.
                if (i % 10 == 0) PlayerPrefs::Save();
            }
        });
    }
    for (auto& th : threads) th.join();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
        }
    }
}

}  // namespace
