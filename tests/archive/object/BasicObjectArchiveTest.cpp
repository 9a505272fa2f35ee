/*
 * Checks how an object archive keeps its value on disk through saves, clears, failures and
 * interrupted writes. A save moves the current file to a ".tmp" backup, writes the new content and
 * then deletes the backup, while a load takes a readable main file and otherwise the backup. Gates
 * hold a write on its worker so that the test can act in the middle of it, and fault hooks cut a
 * save at a chosen step. Since archives are cached, a test that wants to see what is on disk must
 * dispose the archive before it opens it again.
 */
#include "archive/ArchiveFixture.h"
#include "archive/Archives.h"
#include "archive/object/ObjectArchiveFaults.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

namespace {

class BasicObjectArchiveTest : public qmtest::ArchiveTest {
protected:
    std::shared_ptr<IJsonArchive<qmtest::Profile>> Open(const std::string& name) {
        return Archives::GetJsonArchive<qmtest::Profile>(name);
    }
    // What the next run would load: a new archive object over the same files.
    std::optional<qmtest::Profile> Reopened(const std::string& name) {
        // Dispose takes the archive out of the cache; without it the next Open would return the
        // same object and its memory, and prove nothing about the files.
        Open(name)->Dispose();
        return Open(name)->Value();
    }
    // A custom kind whose writes the test can hold and count.
    std::shared_ptr<IObjectArchive<qmtest::Profile>> OpenRecorded(const std::string& name) {
        // The archive shares this delegate, so a test can set hooks, make writes fail and read the
        // counters while the archive is in use.
        Archives::RegisterObjectArchiveCreator<qmtest::Profile>(".bytes", delegate_);
        return Archives::GetArchive<IObjectArchive<qmtest::Profile>>(name);
    }
    static qmtest::Profile WithLevel(int level) {
        auto p = qmtest::SampleProfile();
        p.Level = level;
        return p;
    }

    std::shared_ptr<qmtest::RecordingDelegate<qmtest::Profile>> delegate_ =
        std::make_shared<qmtest::RecordingDelegate<qmtest::Profile>>();
};

TEST_F(BasicObjectArchiveTest, LoadingPrefersAReadableMainFileAndElseRecoversTheBackup) {
    const std::string good = JsonCodec::Encode(WithLevel(1));
    const std::string other = JsonCodec::Encode(WithLevel(2));
    // Cut off after the colon, as a torn file would be, so decoding fails.
    const std::string bad = "{\"Level\":";
    // Each row gives the files before the load, the level loaded and the files after it. In "main
    // beats backup" level 1 is loaded and the unneeded backup is deleted; in "lone backup is
    // promoted" level 2 is loaded and the backup becomes the main file. Malformed files are left
    // in place unless a good backup replaces them.
    const struct {
        const char* name;
        std::optional<std::string> main, backup;
        std::optional<int> loaded;
        std::optional<std::string> mainAfter, backupAfter;
        int errors;  // "Deserialize failed:" lines
    } cases[] = {
        {"nothing", {}, {}, {}, {}, {}, 0},
        {"main only", good, {}, 1, good, {}, 0},
        {"main beats backup", good, other, 1, good, {}, 0},
        {"lone backup is promoted", {}, other, 2, other, {}, 0},
        {"malformed main falls back", bad, other, 2, other, {}, 1},
        {"malformed main alone", bad, {}, {}, bad, {}, 1},
        {"both malformed", bad, bad, {}, bad, bad, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is part of the archive's name, so no case meets the files or the cached
        // archive of another.
        const std::string name = std::string("case ") + c.name;
        if (c.main) qmtest::WriteFile(ObjectFile(name + ".json"), *c.main);
        if (c.backup) qmtest::WriteFile(ObjectFile(name + ".json.tmp"), *c.backup);
        qmtest::LogCapture log;
        auto archive = Open(name);
        ASSERT_EQ(archive->MemoryValue() != nullptr, c.loaded.has_value());
        if (c.loaded) {
            EXPECT_EQ(archive->MemoryValue()->Level, *c.loaded);
        }
        // One line is logged for each file that fails to decode: none when the main file is good,
        // and two when both are malformed.
        EXPECT_EQ(qmtest::LinesOf(log, "Deserialize failed:", engine::LogType::Error), c.errors);
        EXPECT_EQ(fs::exists(ObjectFile(name + ".json")), c.mainAfter.has_value());
        if (c.mainAfter) {
            EXPECT_EQ(qmtest::ReadFile(ObjectFile(name + ".json")), *c.mainAfter);
        }
        EXPECT_EQ(fs::exists(ObjectFile(name + ".json.tmp")), c.backupAfter.has_value());
    }
}

TEST_F(BasicObjectArchiveTest, ReadersGetCopiesWhileTheLiveValueChangesInPlace) {
    auto archive = Open("Cv_Label_Container");
    EXPECT_EQ(archive->MemoryValue(), nullptr);
    EXPECT_FALSE(archive->Value().has_value());

    // SetValue changes only the live value. Readers of Value() see the last saved one, which is
    // still missing here.
    archive->SetValue(WithLevel(1));
    EXPECT_FALSE(archive->Value().has_value()) << "nothing is handed over before Save";
    Await(archive->Save());

    auto copy = archive->Value();
    copy->Level = 5;
    EXPECT_EQ(archive->MemoryValue()->Level, 1) << "a copy is the reader's own";
    archive->MemoryValue()->Level = 3;
    EXPECT_EQ(archive->Value()->Level, 3) << "after Save the live value is the saved one";
    // Replaces the live object, so the saved one stays at 3. The in-place change above did show at
    // once because live and saved were the same object then.
    archive->SetValue(WithLevel(9));
    EXPECT_EQ(archive->Value()->Level, 3) << "a new value shows only once saved";
    Await(archive->Save());
    EXPECT_EQ(Reopened("Cv_Label_Container")->Level, 9);
}

// Copied through its own Clone, which marks the copy.
struct Cloned {
    int Value = 0;
    // Not among the listed fields, and set to true only by Clone, so a true here proves that the
    // copy went through it.
    bool IsClone = false;
    QM_FIELDS(Cloned, Value)
    Cloned Clone() const { return {Value, true}; }
};

TEST_F(BasicObjectArchiveTest, AValueThatClonesItselfIsCopiedThroughIt) {
    auto archive = Archives::GetJsonArchive<Cloned>("cloned");
    archive->SetValue({7, false});
    Await(archive->Save());
    EXPECT_TRUE(archive->Value()->IsClone);
    EXPECT_EQ(archive->Value()->Value, 7);
}

// Three saves lead to two writes. The first carries level 1; levels 2 and 3 are set while it is
// held, and the one write that follows takes the value current by then, 3. Level 2 is never
// written, yet its save still answers true because a newer value reached the disk.
TEST_F(BasicObjectArchiveTest, SavesDuringAWriteAreFoldedIntoOneWriteOfTheNewestValue) {
    auto archive = OpenRecorded("Cv_Ecpm_Events");
    qmtest::Gate gate;
    delegate_->BeforeWrite = gate.Hook();

    archive->SetValue(WithLevel(1));
    auto first = archive->Save();
    gate.WaitEntered();  // the first write runs, on its own copy
    // Changes the live value while the worker is writing. The first write must still come out as
    // level 1, which it does only because it works on a copy.
    archive->MemoryValue()->Level = 2;
    auto second = archive->Save();
    archive->MemoryValue()->Level = 3;
    auto third = archive->Save();
    gate.Open();
    Await(first);
    Await(second);
    Await(third);

    EXPECT_TRUE(first.Result() && second.Result() && third.Result());
    ASSERT_EQ(delegate_->Writes.load(), 2);
    auto written = delegate_->Written();
    EXPECT_EQ(written[0].Level, 1);
    EXPECT_EQ(written[1].Level, 3);
    EXPECT_EQ(JsonCodec::Decode<qmtest::Profile>(qmtest::ReadFile(ObjectFile("Cv_Ecpm_Events.bytes"))).Level, 3);
    EXPECT_FALSE(fs::exists(ObjectFile("Cv_Ecpm_Events.bytes.tmp")));
}

TEST_F(BasicObjectArchiveTest, ClearDuringASaveLeavesNoFile) {
    auto archive = OpenRecorded("lib_exp_distributions");
    archive->SetValue(WithLevel(1));
    Await(archive->Save());

    qmtest::Gate gate;
    delegate_->BeforeWrite = gate.Hook();
    archive->SetValue(WithLevel(2));
    auto saving = archive->Save();
    gate.WaitEntered();
    // Clear returns while the write is still held, so the files can be checked only after the save
    // has finished and dealt with what it wrote.
    archive->Clear();
    gate.Open();
    Await(saving);

    EXPECT_EQ(archive->MemoryValue(), nullptr);
    EXPECT_FALSE(fs::exists(ObjectFile("lib_exp_distributions.bytes")));
    EXPECT_FALSE(fs::exists(ObjectFile("lib_exp_distributions.bytes.tmp")));

    // Cleared, then a new value saved: only that is stored.
    archive->SetValue(WithLevel(4));
    Await(archive->Save());
    archive->Clear();
    EXPECT_FALSE(fs::exists(ObjectFile("lib_exp_distributions.bytes"))) << "no save running: the file goes at once";
    archive->SetValue(WithLevel(5));
    Await(archive->Save());
    // A second save without a change must keep the file; the archive reopened below still has to
    // load level 5.
    Await(archive->Save());
    archive->Dispose();
    EXPECT_EQ(Archives::GetArchive<IObjectArchive<qmtest::Profile>>("lib_exp_distributions")->MemoryValue()->Level, 5);
}

TEST_F(BasicObjectArchiveTest, AClearDuringAWriteThatFailsStillLeavesNothingToLoad) {
    auto archive = OpenRecorded("pkg_exp_coins");
    archive->SetValue(WithLevel(1));
    Await(archive->Save());

    qmtest::Gate gate;
    delegate_->BeforeWrite = gate.Hook();
    // Set only after the first save, so that a good file with level 1 exists for the second save
    // to move aside.
    delegate_->FailWrites = true;
    archive->SetValue(WithLevel(2));
    auto saving = archive->Save();
    gate.WaitEntered();  // the old file is the backup by now
    archive->Clear();
    gate.Open();
    Await(saving);
    // A write that fails ends the save with false. The task is not faulted, so callers have to
    // look at the result.
    EXPECT_FALSE(saving.Result());

    EXPECT_FALSE(fs::exists(ObjectFile("pkg_exp_coins.bytes")));
    // A load promotes a lone backup, so one left here would bring back level 1 after the value was
    // cleared.
    EXPECT_FALSE(fs::exists(ObjectFile("pkg_exp_coins.bytes.tmp"))) << "the cleared value must not come back";
}

TEST_F(BasicObjectArchiveTest, SavingAnEmptyArchiveLeavesNoFile) {
    qmtest::WriteFile(ObjectFile("exp_install_meta.json"), "{broken");
    qmtest::LogCapture log;
    auto archive = Open("exp_install_meta");
    ASSERT_EQ(archive->MemoryValue(), nullptr);
    // With no value in memory, saving means having no file. It succeeds, and the unreadable file
    // goes with it.
    auto saved = archive->Save();
    Await(saved);
    EXPECT_TRUE(saved.Result());
    EXPECT_FALSE(fs::exists(ObjectFile("exp_install_meta.json")));
    EXPECT_FALSE(fs::exists(ObjectFile("exp_install_meta.json.tmp")));
}

TEST_F(BasicObjectArchiveTest, SaveAfterDisposeFailsAndTheValueStillAnswers) {
    auto archive = Open("analysis_user_profile");
    archive->SetValue(WithLevel(1));
    Await(archive->Save());
    archive->Dispose();
    auto refused = archive->Save();
    // The refusal is there at once, without an Await, and unlike a failed write it is a fault and
    // not a false result.
    ASSERT_TRUE(refused.IsFaulted());
    try {
        refused.Result();
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Archive is Disposed!");
    }
    EXPECT_EQ(archive->Value()->Level, 1);
    EXPECT_EQ(archive->MemoryValue()->Level, 1);
}

// Not derived from std::exception, so a handler for that type alone would miss it; the save has to
// turn this into a false result too.
struct Crash {};

// The rows follow the order of a save. Until the new file is renamed into place there is no main
// file, and the load recovers level 1 from the backup. From the rename on the main file is
// complete and wins over the backup, so level 2 is loaded.
TEST_F(BasicObjectArchiveTest, AWriteCutShortAtAnyStepLeavesTheOldOrTheNewValue) {
    const struct {
        const char* step;
        std::function<void(const fs::path& target)> install;
        int loaded;
    } cases[] = {
        {"after the move to the backup",
         [](const fs::path& target) {
             // The path is captured by value because the hook outlives this call, and it is
             // compared so that writes to other files pass.
             ObjectArchiveFaults::SetFaultHook([target](SaveStage s, const fs::path& t) {
                 if (s == SaveStage::BackupMoved && t == target) throw Crash{};
             });
         },
         1},
        {"temporary file written",
         [](const fs::path& target) {
             // The steps inside the file write have a hook of their own in engine::File; the other
             // one covers the moves of the backup around it.
             engine::File::SetFaultHook([target](engine::WriteStage s, const fs::path& t) {
                 if (s == engine::WriteStage::TempWritten && t == target) throw Crash{};
             });
         },
         1},
        {"temporary file synced",
         [](const fs::path& target) {
             engine::File::SetFaultHook([target](engine::WriteStage s, const fs::path& t) {
                 if (s == engine::WriteStage::TempSynced && t == target) throw Crash{};
             });
         },
         1},
        {"renamed into place",
         [](const fs::path& target) {
             engine::File::SetFaultHook([target](engine::WriteStage s, const fs::path& t) {
                 if (s == engine::WriteStage::Renamed && t == target) throw Crash{};
             });
         },
         2},
        {"before the backup goes",
         [](const fs::path& target) {
             ObjectArchiveFaults::SetFaultHook([target](SaveStage s, const fs::path& t) {
                 if (s == SaveStage::BeforeBackupDelete && t == target) throw Crash{};
             });
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string name = std::string("crash ") + c.step;
        auto archive = Open(name);
        archive->SetValue(WithLevel(1));
        Await(archive->Save());

        // Installed after the first save has completed, so that level 1 is safely on disk and only
        // the save of level 2 is cut.
        c.install(ObjectFile(name + ".json"));
        archive->SetValue(WithLevel(2));
        qmtest::LogCapture log;
        auto cut = archive->Save();
        Await(cut);
        // Both hooks are cleared, whichever the case used, before anything is loaded or saved
        // again; otherwise the later save would be cut as well.
        ObjectArchiveFaults::SetFaultHook({});
        engine::File::SetFaultHook({});
        EXPECT_FALSE(cut.Result());
        // The failure is logged exactly once and names the main file, not the backup or the
        // temporary one.
        EXPECT_EQ(qmtest::LinesOf(log, "Failed to save archive " + ObjectFile(name + ".json").string(),
                                  engine::LogType::Error),
                  1);

        auto loaded = Reopened(name);
        ASSERT_TRUE(loaded.has_value()) << "never nothing";
        EXPECT_EQ(loaded->Level, c.loaded);

        // The next save starts from whatever the cut left.
        auto next = Open(name);
        next->SetValue(WithLevel(3));
        Await(next->Save());
        EXPECT_EQ(Reopened(name)->Level, 3);
        // A backup left by the cut must be gone after a complete save, or it would lie beside the
        // newer file.
        EXPECT_FALSE(fs::exists(ObjectFile(name + ".json.tmp")));
    }
}

TEST_F(BasicObjectArchiveTest, AfterWritesThatFailHalfWayTheLastGoodValueStillLoads) {
    auto archive = OpenRecorded("Cv_Interstitial_Waterfall");
    archive->SetValue(WithLevel(1));
    Await(archive->Save());

    delegate_->FailWrites = true;
    // Two failures in a row matter: the first moves level 1 to the backup, and the second then
    // finds no main file. It must keep that backup, since it holds the only good value left.
    for (int level : {2, 3}) {
        archive->SetValue(WithLevel(level));
        auto failed = archive->Save();
        Await(failed);
        EXPECT_FALSE(failed.Result());
    }
    // The torn content never took the file's place.
    EXPECT_FALSE(fs::exists(ObjectFile("Cv_Interstitial_Waterfall.bytes")));
    archive->Dispose();
    // Writes may succeed again from here; the load below has to recover level 1 from the backup
    // the failed saves left.
    delegate_->FailWrites = false;
    auto reopened = Archives::GetArchive<IObjectArchive<qmtest::Profile>>("Cv_Interstitial_Waterfall");
    ASSERT_NE(reopened->MemoryValue(), nullptr);
    EXPECT_EQ(reopened->MemoryValue()->Level, 1);
}

}  // namespace
