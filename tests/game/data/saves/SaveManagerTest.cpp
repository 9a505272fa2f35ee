/*
 * Drives the game's data records from a change in memory to a file on disk and back into a new
 * run. A typical test starts a run, changes live records, lets EndFrame snapshot the dirty ones
 * and Flush wait for the writer, then starts another run to see what was stored. That order
 * matters: before Flush the file may not be there yet, and without a new run the live record would
 * answer instead of the file. Hooks in the file layer hold, count or break writes at a chosen
 * stage.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "game/GameDataTest.h"
#include "game/common/Wired.h"
#include "game/data/saves/ISaveFailureNotice.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"

namespace {

namespace fs = std::filesystem;
using engine::WriteStage;

class SaveManagerTest : public qmtest::GameDataTest {
protected:
    // Saves a change of the settings record and holds the writer inside that
    // write until `release_`, so a test can act while a write is under way.
    void HoldASettingsWrite(DataCenter& dc) {
        // The hook has to run on a thread other than the test's. It spins until `release_` is set,
        // and the test sets that only after this method has returned.
        engine::File::SetFaultHook([this](WriteStage stage, const fs::path& target) {
            // Other files and other stages pass straight through. At TempWritten the rename is
            // still to come, so the old file stays in place while the writer is held.
            if (target.filename() != "SettingData.bin" || stage != WriteStage::TempWritten) return;
            inside_ = true;
            while (!release_) std::this_thread::yield();
        });
        // Music must still be on here. Setting it to the value it already has would leave nothing
        // to save, and the wait for `inside_` below would not end.
        dc.SettingData().SetMusicEnabled(false);
        dc.SaveData();
        while (!inside_) std::this_thread::yield();
    }
    // The writer sets `inside_` and the test sets `release_`, each read by the other thread, hence
    // atomics.
    std::atomic<bool> inside_{false}, release_{false};
};

// Counts finished writes of one file, and can make them fail at one stage.
struct WriteWatch {
    // Compared with the target's file name, so it needs the extension, as in "UserData.bin".
    std::string file;
    // Without a value the watch counts and breaks nothing.
    std::optional<WriteStage> failAt;
    // Goes up at the Renamed stage, so a write that throws earlier is not counted. Atomic because
    // the hook counts while the test's thread reads.
    std::atomic<int> finished{0};

    void Install() {
        // The hook keeps a pointer to this watch, so the watch has to outlive the writes that can
        // still reach it.
        engine::File::SetFaultHook([this](WriteStage stage, const fs::path& target) {
            if (target.filename() != file) return;
            if (failAt && stage == *failAt) throw std::runtime_error("disk pulled");
            if (stage == WriteStage::Renamed) ++finished;
        });
    }
};

TEST_F(SaveManagerTest, FirstRunStartsFromEveryDefault) {
    auto& dc = StartRun();
    EXPECT_EQ(dc.UserData().CoinCount, 200);
    EXPECT_EQ(dc.UserData().PassedClassicLevelID, -1);
    EXPECT_EQ(dc.UserData().NewClassicLevelID, -1);
    EXPECT_EQ(dc.UserData().TargetTravel, 20);
    EXPECT_EQ(dc.ClassicLevelData().LevelID, -1);
    EXPECT_EQ(dc.ClassicLevelData().Version, engine::AppInfo::Version());
    EXPECT_FALSE(dc.ClassicLevelData().WordMap.has_value());
    EXPECT_EQ(dc.DailyChallengeData().DailyLevel, 1);
    EXPECT_TRUE(dc.DailyChallengeData().IsNewLevel);
    EXPECT_TRUE(dc.SettingData().MusicEnabled);
    EXPECT_TRUE(dc.SettingData().SoundEnabled);
    EXPECT_TRUE(dc.SettingData().VibrationEnabled);
    EXPECT_TRUE(dc.BiReportData().FirstOpen);
    EXPECT_GT(dc.BiReportData().InstallTime, 100);
    // Nothing is written for a record that did not change.
    EndFrame();
    // Flush comes before the check so that a missing file means nothing was queued, not that the
    // writer was late.
    Flush();
    EXPECT_FALSE(fs::exists(SaveFile("UserData.bin")));
}

// Touches all eight records so that each has something to save, then compares values that differ
// from the defaults. A field that was not stored would come back with its default and show up
// here.
TEST_F(SaveManagerTest, EveryRecordIsWrittenAfterAFrameAndReadBackNextRun) {
    auto& dc = StartRun();
    dc.UserData().AddCoinCount(55);
    dc.UserData().SetTotalConsumption(Decimal::Parse("0.25"));
    dc.UserData().SetWordBrainItemCountdown(WordBrainRewardType::FanUse, 77);
    dc.SettingData().SetMusicEnabled(false);
    dc.ClassicLevelData().SetLevelID(12, std::string("map"), std::nullopt);
    dc.ClassicLevelData().FoundWordLines.emplace_back(Gridquest::LevelDataStructure::MapPosition{0, 0},
                                                      Gridquest::LevelDataStructure::MapPosition{0, 3});
    dc.DailyChallengeData().AddCompletedTimestamps("1772712000");
    dc.DailyChallengeLevelData().SetLevelID(3, std::nullopt, std::string("font"));
    dc.GuideSaveData().SetCompletedStep(1);
    dc.BiReportData().SetGuideTimer("g", engine::TimeSpan::FromSeconds(4));
    dc.ActivitySaveData().SetDailyTaskRewardCache(5, 130);
    EndFrame();
    Flush();

    for (const char* name : {"UserData", "SettingData", "ClassicLevelData", "DailyChallengeData",
                             "DailyChallengeLevelData", "GuideSaveData", "BiReportData", "ActivitySaveData"}) {
        EXPECT_TRUE(fs::exists(SaveFile(std::string(name) + ".bin"))) << name;
    }

    auto& next = StartRun();
    // The default 200 plus the 55 added above.
    EXPECT_EQ(next.UserData().CoinCount, 255);
    EXPECT_EQ(next.UserData().TotalConsumption, Decimal::Parse("0.25"));
    EXPECT_EQ(next.UserData().GetWordBrainItemCountdown(WordBrainRewardType::FanUse), 77);
    EXPECT_FALSE(next.SettingData().MusicEnabled);
    EXPECT_EQ(next.ClassicLevelData().LevelID, 12);
    EXPECT_EQ(next.ClassicLevelData().WordMap, std::optional<std::string>("map"));
    ASSERT_EQ(next.ClassicLevelData().FoundWordLines.size(), 1u);
    EXPECT_EQ(next.ClassicLevelData().FoundWordLines[0].EndPoint2.y, 3);
    EXPECT_EQ(next.DailyChallengeData().CompletedTimestamps, std::vector<std::string>{"1772712000"});
    EXPECT_EQ(next.DailyChallengeLevelData().WordMapPromptAreaSet, std::optional<std::string>("font"));
    // GetCurrentStep gives the index of the last completed step: -1 with none done, 0 after one
    // SetCompletedStep, 1 after two.
    EXPECT_EQ(next.GuideSaveData().GetCurrentStep(1), 0);
    EXPECT_EQ(next.BiReportData().GetGuideTimer("g"), 4 * engine::TimeSpan::TicksPerSecond);
    EXPECT_EQ(next.ActivitySaveData().GetDailyTaskData(5).RewardCache, 130);
    // Loading must not mark a record dirty, or a run would rewrite its files without any change.
    EXPECT_FALSE(next.UserData().IsDirty());
}

TEST_F(SaveManagerTest, AWriteStoppedBeforeTheRenameLeavesTheOldRecordWhole) {
    // Both stages lie before the rename, the point at which the new content takes the place of the
    // old file.
    for (WriteStage stage : {WriteStage::TempWritten, WriteStage::TempSynced}) {
        auto& dc = StartRun();
        dc.UserData().AddCoinCount(1);
        EndFrame();
        Flush();
        // Read from the record rather than written as a number, because the rounds share one save
        // folder: it is 201 in the first round and 202 in the second.
        const int stored = dc.UserData().CoinCount;

        WriteWatch watch{"UserData.bin", stage};
        watch.Install();
        qmtest::LogCapture log;
        dc.UserData().AddCoinCount(1000);
        EndFrame();
        Flush();
        // Taken out before the next start so that it loads without faults, and before `watch` goes
        // out of scope.
        engine::File::SetFaultHook({});
        EXPECT_TRUE(log.Contains("Save UserData failed, disk pulled"));

        // The extra 1000 coins lived only in the old run's memory and in the temporary file, so
        // the new run sees the stored count.
        EXPECT_EQ(StartRun().UserData().CoinCount, stored);
    }
}

TEST_F(SaveManagerTest, ACorruptFileFallsBackToItsBackupThenToTheDefault) {
    auto& dc = StartRun();
    dc.UserData().AddCoinCount(10);
    EndFrame();
    Flush();
    StartRun();  // a good load leaves a backup
    ASSERT_TRUE(fs::exists(SaveFile("UserData.bin.bak")));

    engine::File::WriteAtomic(SaveFile("UserData.bin"), std::string("garbage"));
    // The backup was made from the file with 200 + 10 coins, so falling back to it loses nothing.
    EXPECT_EQ(StartRun().UserData().CoinCount, 210);

    engine::File::WriteAtomic(SaveFile("UserData.bin"), std::string("garbage"));
    engine::File::WriteAtomic(SaveFile("UserData.bin.bak"), std::string("garbage"));
    // With both copies unreadable only the default 200 is left. The damaged main file is also
    // removed, as the next check shows.
    EXPECT_EQ(StartRun().UserData().CoinCount, 200);
    EXPECT_FALSE(fs::exists(SaveFile("UserData.bin")));
}

TEST_F(SaveManagerTest, ChangesWithinOneFrameGiveOneSnapshotAndOneWrite) {
    auto& dc = StartRun();
    WriteWatch watch{"UserData.bin", std::nullopt};
    watch.Install();
    for (int i = 0; i < 10; ++i) dc.UserData().AddCoinCount(1);
    EndFrame();
    // The dirty mark goes when the snapshot is taken, not when the write is done, so a clean
    // record may still be on its way to disk.
    EXPECT_FALSE(dc.UserData().IsDirty());
    dc.SaveData();  // clean records queue nothing
    Flush();
    EXPECT_EQ(watch.finished, 1);
    EXPECT_EQ(StartRun().UserData().CoinCount, 210);
}

TEST_F(SaveManagerTest, SnapshotsQueuedFasterThanTheWriterLeaveTheLastOne) {
    auto& dc = StartRun();
    dc.UserData().AddCoinCount(1);
    EndFrame();  // the writer takes this and then rests
    // Installed after the first snapshot was handed over, so timing decides whether that first
    // write is counted.
    WriteWatch watch{"UserData.bin", std::nullopt};
    watch.Install();
    for (int i = 0; i < 5; ++i) {
        dc.UserData().AddCoinCount(1);
        EndFrame();
    }
    Flush();
    // One write may be the first snapshot's and one the last of the five that follow. Writing each
    // of the five would exceed the bound, so newer snapshots must replace waiting ones.
    EXPECT_LE(watch.finished, 2);
    // 200 + 1 + 5: whichever snapshots were skipped, the newest one reached the disk.
    EXPECT_EQ(StartRun().UserData().CoinCount, 206);
}

TEST_F(SaveManagerTest, AFailingWriteDoesNotStopTheOthers) {
    auto& dc = StartRun();
    // Only the settings file is made to fail; the two other records changed below are saved at the
    // same save point.
    WriteWatch watch{"SettingData.bin", WriteStage::TempWritten};
    watch.Install();
    qmtest::LogCapture log;
    dc.SettingData().SetSoundEnabled(false);
    dc.UserData().AddCoinCount(-50);
    dc.ActivitySaveData().SetDailyTaskUnlock(true);
    EndFrame();
    Flush();
    EXPECT_TRUE(log.Contains("Save SettingData failed, "));
    auto& next = StartRun();
    // Sound is on again because the change never reached the disk and the new run starts from the
    // default.
    EXPECT_TRUE(next.SettingData().SoundEnabled);
    EXPECT_EQ(next.UserData().CoinCount, 150);
    EXPECT_TRUE(next.ActivitySaveData().IsDailyTaskUnlock);
}

// A full disk: the record written before stays whole, the player is told
// once, and the snapshot that failed goes again at the next save point and
// at pause until it is on disk; once all is written a new failure is told
// again.
TEST_F(SaveManagerTest, AFailedWriteIsToldOnceAndWrittenOnceThereIsRoom) {
    struct Notice final : ISaveFailureNotice {
        int told = 0;
        void SaveFailed() override { ++told; }
    };
    // Static so that the lambda below can return its address without a capture, and so that it
    // still exists when the test body ends. Its count is therefore reset by hand.
    static Notice notice;
    notice.told = 0;
    Wired<ISaveFailureNotice>::Set([]() -> ISaveFailureNotice* { return &notice; });
    static std::atomic<bool> full{false};
    full = false;
    engine::File::SetFaultHook([](WriteStage stage, const fs::path&) {
        if (full && stage == WriteStage::TempWritten) throw engine::FileError("No space left on device", {});
    });
    auto& saves = SaveManager::Instance();
    auto& dc = StartRun();
    // Step comes last because a failure is known only after the writer has run, and the notice is
    // given on a frame after that.
    auto pass = [&] {  // a frame with its save, the writer's pass, and the notice's frame
        EndFrame();
        Flush();
        Step();
    };
    dc.UserData().AddCoinCount(1);
    pass();
    full = true;
    qmtest::LogCapture log;
    dc.UserData().AddCoinCount(10);
    pass();
    EXPECT_EQ(notice.told, 1);
    EXPECT_TRUE(saves.HasFailedSaves());
    // A clean record is no proof of a stored one: after a failure, HasFailedSaves is what tells
    // that data is still waiting.
    EXPECT_FALSE(dc.UserData().IsDirty());  // its snapshot waits in the writer

    dc.SettingData().SetSoundEnabled(false);  // the next save point: both go, both fail
    pass();
    // Two more writes have failed, but nothing cleared the first failure in between, so the player
    // is not told again.
    EXPECT_EQ(notice.told, 1);
    auto failures = [&](const std::string& record) {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.starts_with("Save " + record + " failed, ") ? 1 : 0;
        return n;
    };
    // One failure when the coins changed and one when the settings change brought the waiting
    // snapshot along. The settings record has failed once.
    EXPECT_EQ(failures("UserData"), 2);
    EXPECT_EQ(failures("SettingData"), 1);
    pass();  // nothing changed: no save point, no write
    EXPECT_EQ(failures("UserData"), 2);

    full = false;
    // Pausing retries the waiting snapshots although no record has changed. Flush waits for that
    // retry before the game resumes.
    P().SendPause(true);
    Flush();
    P().SendPause(false);
    EXPECT_FALSE(saves.HasFailedSaves());
    auto& next = StartRun();
    // 200 + 1 + 10: the count from the snapshot that failed twice.
    EXPECT_EQ(next.UserData().CoinCount, 211);
    EXPECT_FALSE(next.SettingData().SoundEnabled);

    full = true;
    next.UserData().AddCoinCount(1);
    pass();
    // The successful retry at the pause ended the first failure, so this one counts as new and
    // raises the count from 1 to 2.
    EXPECT_EQ(notice.told, 2);
    full = false;
    next.SettingData().SetSoundEnabled(true);  // the next save point carries the failed one too
    pass();
    EXPECT_FALSE(saves.HasFailedSaves());
    EXPECT_EQ(StartRun().UserData().CoinCount, 212);
    // The failure notice was replaced for this test, so the game is wired again before leaving.
    WireGame();
}

TEST_F(SaveManagerTest, DeletingOneRecordDoesNotCancelItsQueuedSnapshot) {
    auto& dc = StartRun();
    HoldASettingsWrite(dc);  // the writer busy with another record

    dc.UserData().AddCoinCount(5);
    // Queues a snapshot with 205 coins, which cannot be written yet because the writer is held in
    // the settings write.
    dc.UserData().Save();
    // Clear acts at once while the snapshot still waits. After the release the snapshot is
    // written, so 205 is what the next run finds.
    dc.UserData().Clear();
    release_ = true;
    Flush();
    EXPECT_EQ(StartRun().UserData().CoinCount, 205);
}

// Erasing the records must not leave old ones to come back: not from a write
// under way, a queued one, a later save or a backup.
TEST_F(SaveManagerTest, ClearDataLeavesNoRecordToComeBack) {
    {
        auto& dc = StartRun();
        dc.UserData().AddCoinCount(5);
        dc.GuideSaveData().CompleteMegaGuide();
        EndFrame();
        Flush();
    }
    auto& dc = StartRun();  // a second start backs the records up
    ASSERT_TRUE(fs::exists(SaveFile("UserData.bin.bak")));

    HoldASettingsWrite(dc);
    dc.UserData().AddCoinCount(7);
    dc.UserData().Save();  // queued behind the write under way

    std::atomic<bool> cleared{false};
    // ClearData has to wait for the held write, and only this test's thread can release it. Called
    // directly, it would block for good.
    std::thread clear([&] {
        dc.ClearData();
        cleared = true;
    });
    // Gives a ClearData that does not wait the time to finish and be caught. A slow thread start
    // can only make the check pass, not fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(cleared) << "the files went while a write was still under way";
    release_ = true;
    clear.join();
    engine::File::SetFaultHook({});

    // Changes made after the erase, in the same run, must not create files either. The empty
    // folder below covers these two records as well.
    dc.ActivitySaveData().SetDailyTaskRewardCache(5, 130);
    dc.UserData().AddCoinCount(1);
    EndFrame();
    Flush();
    std::vector<std::string> left;
    // Listing the folder also requires that it still exists, since directory_iterator throws on a
    // missing one.
    for (const auto& entry : fs::directory_iterator(dir.Path() / "Saves")) left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(StartRun().UserData().CoinCount, 200);
}

TEST_F(SaveManagerTest, ClearDataDeletesEveryFileAndKeepsTheLiveRecords) {
    auto& dc = StartRun();
    dc.UserData().AddCoinCount(5);
    dc.GuideSaveData().CompleteMegaGuide();
    EndFrame();
    Flush();
    dc.ClearData();
    EXPECT_FALSE(fs::exists(SaveFile("UserData.bin")));
    EXPECT_FALSE(fs::exists(SaveFile("GuideSaveData.bin")));
    // ClearData works on the files; the running game keeps its values, and the loss shows at the
    // next start.
    EXPECT_EQ(dc.UserData().CoinCount, 205);
    EXPECT_EQ(StartRun().UserData().CoinCount, 200);
}

TEST_F(SaveManagerTest, SnapshotsAreIndependentOfTheLiveRecord) {
    auto& dc = StartRun();
    dc.GuideSaveData().SetCompletedStep(2);
    auto snapshot = dc.GuideSaveData().CopyTo();
    // The same step is completed again after the copy was taken, so the live index moves to 1
    // while the copy must stay at 0.
    dc.GuideSaveData().SetCompletedStep(2);
    auto& copy = static_cast<GuideSaveData&>(*snapshot);
    // The copy is clean although the record it came from has unsaved changes.
    EXPECT_FALSE(copy.IsDirty());
    EXPECT_EQ(copy.GetCurrentStep(2), 0);
    EXPECT_EQ(dc.GuideSaveData().GetCurrentStep(2), 1);

    dc.ClassicLevelData().SetLevelID(4, std::string("m"), std::nullopt);
    dc.ClassicLevelData().HintColorIndex = {1, 2};
    auto level = dc.ClassicLevelData().CopyTo();
    // A copy that shared the vector would show the 3 as well.
    dc.ClassicLevelData().HintColorIndex.push_back(3);
    EXPECT_EQ(static_cast<ClassicLevelData&>(*level).HintColorIndex, (std::vector<int>{1, 2}));
    EXPECT_EQ(level->Key(), "ClassicLevelData");

    dc.ClassicLevelData().SetVersion(std::string("2.10"));
    // A missing last part counts as zero, so "2.10" equals 2.10.0.
    EXPECT_EQ(dc.ClassicLevelData().GetVersion(), Version("2.10.0"));
    // No value means the version of the running app.
    dc.ClassicLevelData().SetVersion(std::nullopt);
    EXPECT_EQ(dc.ClassicLevelData().Version, engine::AppInfo::Version());
    dc.ClassicLevelData().SetVersion(std::string(""));
    EXPECT_EQ(dc.ClassicLevelData().GetVersion(), Version::Default());
}

TEST_F(SaveManagerTest, RecordRules) {
    UserData user;
    user.TotalWordsSum = 7;
    // Zero asks for one more than the current sum, 7 to 8; 12 below is stored as it is.
    user.SetTotalWordsSum(0);
    EXPECT_EQ(user.TotalWordsSum, 8u);
    user.SetTotalWordsSum(12);
    EXPECT_EQ(user.TotalWordsSum, 12u);
    user.SetStartTravelKeyLevelID(12);
    // The first level stays: the second call does not replace 12 with 30.
    user.SetStartTravelKeyLevelID(30);
    EXPECT_EQ(user.StartTravelKeyLevelID, 12);
    // The argument is a distance, not a new target: the old target 20 becomes LastTravel and the
    // new one is 20 + 30 = 50.
    user.SetNextTargetTravel(30);
    EXPECT_EQ(user.LastTravel, 20);
    EXPECT_EQ(user.TargetTravel, 50);
    user.SetMegaLoginDate(engine::DateTime(2026, 3, 5, 17, 30, 0));
    // The time of day is dropped, so 17:30 is stored as midnight of the same day.
    EXPECT_EQ(user.MegaLoginDate, engine::DateTime(2026, 3, 5).Ticks());
    EXPECT_TRUE(user.IsDirty());

    DailyChallengeData daily;
    // Zero is not accepted: the level stays at 1 and the record stays clean, so no write follows.
    daily.SetDailyLevel(0);
    EXPECT_EQ(daily.DailyLevel, 1);
    EXPECT_FALSE(daily.IsDirty());
    daily.SetRefreshTime("1");
    EXPECT_FALSE(daily.IsDirty());

    GuideSaveData guide;
    EXPECT_EQ(guide.GetCurrentStep(3), -1);

    ActivitySaveData activity;
    // Task 4 has no entry yet. The call creates it and sets both Progress and LastProgress to 6.
    activity.SetDailyTaskLastProgress(4, 6);
    auto entry = activity.GetDailyTaskData(4);
    EXPECT_EQ(entry.taskId, 4);
    EXPECT_EQ(entry.Progress, 6);
    EXPECT_EQ(entry.LastProgress, 6);
    activity.RefreshDailyTaskData();
    EXPECT_TRUE(activity.DailyTaskDataDic.empty());
    EXPECT_TRUE(activity.HasRedDotForDailyTaskIcon);

    BiReportData report;
    report.SetGuideTimer("a", engine::TimeSpan::FromSeconds(1));
    // Times under one name add up, 1 + 2 = 3 seconds, rather than replace each other.
    report.SetGuideTimer("a", engine::TimeSpan::FromSeconds(2));
    EXPECT_EQ(report.GetGuideTimer("a"), 3 * engine::TimeSpan::TicksPerSecond);
    // `report` is dirty by now. Its copy starts clean, so the check can show that deleting an
    // unknown timer changes nothing.
    auto clean = report.CopyTo();
    auto& cleanReport = static_cast<BiReportData&>(*clean);
    cleanReport.TryDeleteGuideTimer("missing");
    EXPECT_FALSE(cleanReport.IsDirty());
    EXPECT_TRUE(report.IsFirstInstalled());
    report.SetLastVersion("1.0.0");
    EXPECT_TRUE(report.IsAppUpdated("1.0.1"));
    EXPECT_FALSE(report.IsAppUpdated("1.0.0"));
    // Newer, part by part; going back is no update.
    EXPECT_FALSE(report.IsAppUpdated("0.9.9"));
    report.SetLastVersion("1.0.9");
    // Parts compare as numbers: 10 is above 9, while as text "1.0.10" would sort before "1.0.9".
    EXPECT_TRUE(report.IsAppUpdated("1.0.10"));
}

}  // namespace
