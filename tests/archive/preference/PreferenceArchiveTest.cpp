/*
 * Exercises a key-value archive that answers from memory and writes its changes to one record file
 * in the background. The tests set values on the main thread, drain the queue, then compare the
 * file byte for byte or reopen it, since the file is settled only after the drain. The cases run
 * from writes in place and appends to compaction, repair at load and failures raised at a chosen
 * file step. A step hook has to be installed before the write it is meant to catch.
 */
#include <gtest/gtest.h>

#include <thread>

#include "archive/object/ObjectArchiveFaults.h"
#include "archive/preference/DataClient.h"
#include "archive/preference/PreferenceFixture.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;
using qmtest::Bytes;
using qmtest::Concat;
using qmtest::ErrorOf;
using qmtest::IntRecord;
using qmtest::PreferenceMap;
using qmtest::StepHook;

namespace {

class PreferenceArchiveTest : public qmtest::PreferenceTest {};

TEST_F(PreferenceArchiveTest, WritesAreByteExactInPlaceOrAppended) {
    auto archive = Open("level_state");
    EXPECT_EQ(archive->ArchiveName(), "level_state.prefs");
    EXPECT_EQ(fs::path(archive->FilePath()), Prefs("level_state"));

    archive->SetInt("abc", 7);
    EXPECT_EQ(archive->GetInt("abc", 0), 7) << "visible at once";
    Drain(*archive);
    // A record is a four-byte little-endian length that leaves itself out, a type byte, a
    // four-byte key length, the key and the value. Here 1 + 4 + 3 + 4 = 12 gives 0x0C, and the
    // whole record takes 16 bytes.
    const Bytes seven{0x0C, 0, 0, 0, 0x02, 0x03, 0, 0, 0, 'a', 'b', 'c', 0x07, 0, 0, 0};
    EXPECT_EQ(Read(Prefs("level_state")), seven);
    EXPECT_FALSE(fs::exists(Backup("level_state"))) << "the backup lives only while writing";

    archive->SetInt("abc", 8);
    Drain(*archive);
    Bytes eight = seven;
    // Offset 12 is the low byte of the value: 4 length bytes, 1 type byte, 4 key length bytes and
    // 3 key bytes come before it.
    eight[12] = 0x08;
    EXPECT_EQ(Read(Prefs("level_state")), eight) << "same size: overwritten in place";

    archive->SetBool("on", true);
    archive->SetLong("at", 1760000000000);
    Drain(*archive);
    EXPECT_EQ(Read(Prefs("level_state")), Concat({eight, DataClient::ToBytes<bool>("on", true),
                                                  DataClient::ToBytes<std::int64_t>("at", 1760000000000)}))
        << "new keys are appended, 4 + 5 + key + value bytes each";

    {
        // The queue is already drained here, so a step counted in this block could come only from
        // the two repeated sets.
        StepHook steps;
        archive->SetInt("abc", 8);
        archive->SetBool("on", true);
        EXPECT_TRUE(archive->WaitForCompletion().IsCompleted()) << "an unchanged value starts no write";
        EXPECT_EQ(steps.Steps(), 0);
    }

    auto flag = Open("flag");
    flag->SetBool("abc", true);
    Drain(*flag);
    // A bool has one value byte, so the length is 1 + 4 + 3 + 1 = 9, and its type byte is 0x01
    // instead of 0x02.
    EXPECT_EQ(Read(Prefs("flag")), (Bytes{0x09, 0, 0, 0, 0x01, 0x03, 0, 0, 0, 'a', 'b', 'c', 0x01}));

    EXPECT_EQ(Reloaded("level_state"),
              (PreferenceMap{{"abc", std::int32_t{8}}, {"on", true}, {"at", std::int64_t{1760000000000}}}));
}

TEST_F(PreferenceArchiveTest, AMovedRecordIsMarkedDeletedAndAppended) {
    auto archive = Open("moves");
    archive->SetValue<std::string>("t", "ab");
    Drain(*archive);
    const auto first = DataClient::ToBytes<std::string>("t", "ab");
    archive->SetValue<std::string>("t", "longer");
    Drain(*archive);
    auto marked = first;
    // Only the four length bytes of the old record change; its type, key and value stay in the
    // file. The length passed in is the record size less 4 because the field does not count
    // itself.
    std::copy_n(DataClient::ToDeleteBytes(static_cast<std::int32_t>(first.size()) - 4).begin(), 4, marked.begin());
    EXPECT_EQ(Read(Prefs("moves")), Concat({marked, DataClient::ToBytes<std::string>("t", "longer")}));
    EXPECT_EQ(Reloaded("moves"), (PreferenceMap{{"t", std::string("longer")}}));
}

TEST_F(PreferenceArchiveTest, KindsDefaultsAndRefusals) {
    auto archive = Open("Cv_Tag_Event");
    archive->SetInt("a", 1);
    // A key keeps the type of its first set. Setting another type throws and leaves the stored 1
    // alone. Reading with another type throws as well and does not fall back to the default, which
    // is for absent keys.
    EXPECT_EQ(ErrorOf<ArgumentException>([&] { archive->SetLong("a", 2); }), "The different type of Key a already exist.");
    EXPECT_EQ(archive->GetInt("a", 0), 1);
    EXPECT_EQ(ErrorOf<FormatException>([&] { archive->GetLong("a", 0); }), "The value type of the key [a] is not matched.");
    EXPECT_EQ(ErrorOf<FormatException>([&] { archive->GetBool("a", false); }), "The value type of the key [a] is not matched.");
    EXPECT_EQ(archive->GetInt("absent", 5), 5);
    EXPECT_EQ(archive->GetLong("absent", -1), -1);
    EXPECT_TRUE(archive->GetBool("absent", true));

    // The worker only collects the messages; they are compared after the join, so no string is
    // read while it is being written.
    std::string offMain[3];
    std::thread worker([&] {
        offMain[0] = ErrorOf<AssertionException>([&] { archive->SetInt("b", 1); });
        offMain[1] = ErrorOf<AssertionException>([&] { archive->DeleteAll(); });
        offMain[2] = ErrorOf<AssertionException>([&] { (void)archive->WaitForCompletion(); });
    });
    worker.join();
    for (const auto& error : offMain) EXPECT_EQ(error, "Method Called required on main thread.");
    // The refused set must not reach memory either, so the default comes back.
    EXPECT_EQ(archive->GetInt("b", 0), 0);

    // No drain stands between this set and Dispose, so "c" may still be queued when the archive is
    // closed.
    archive->SetInt("c", 3);
    archive->Dispose();
    EXPECT_TRUE(archive->IsDisposed());
    Drain(*archive);  // what was queued still reaches the file
    EXPECT_EQ(ErrorOf<ArgumentException>([&] { archive->SetInt("a", 3); }), "Archive is Disposed!");
    EXPECT_EQ(ErrorOf<ArgumentException>([&] { archive->DeleteAll(); }), "Archive is Disposed!");
    EXPECT_EQ(archive->GetInt("a", 0), 1) << "a disposed archive still answers";
    // This relies on the drain above: opened earlier, the new instance could load the file before
    // "c" is in it.
    auto reopened = Open("Cv_Tag_Event");
    EXPECT_NE(reopened, archive) << "released from the registry";
    EXPECT_EQ(reopened->GetInt("a", 0), 1);
    EXPECT_EQ(reopened->GetInt("c", 0), 3);
}

TEST_F(PreferenceArchiveTest, TheRegistryOpensOneArchivePerNameBesideOtherKinds) {
    auto first = Archives::GetArchive<IPreferenceArchive>("analysis_send_time");
    // The folder and the extension do not count towards the name, so this leads to the instance
    // that is already open.
    EXPECT_EQ(Archives::GetArchive<IPreferenceArchive>("dir/analysis_send_time.x"), first);
    first->SetLong("first", 5);
    auto json = Archives::GetJsonArchive<qmtest::InstallMeta>("analysis_send_time");
    json->SetValue({"1.0.0"});
    Await(json->Save());
    Drain(dynamic_cast<IPreferenceArchive&>(*first));
    EXPECT_TRUE(fs::exists(Prefs("analysis_send_time")));
    EXPECT_TRUE(fs::exists(ObjectFile("analysis_send_time.json")));

    // Opened in the background, the archive reads its file on a worker.
    Write(Prefs("async"), Concat({IntRecord("level", 7), Bytes{0x01, 0x02}}));
    // The two bytes after the record are too few even for a length field, so the load keeps
    // "level", warns once and has the file compacted. The capture has to exist before the load
    // starts.
    qmtest::LogCapture log;
    auto opening = Archives::GetArchiveAsync<IPreferenceArchive>("async");
    Await(opening);
    EXPECT_EQ(opening.Result()->GetInt("level", 0), 7);
    EXPECT_EQ(qmtest::LinesOf(log, "Load From File failed.", engine::LogType::Warning), 1);
    Drain(*opening.Result());
    EXPECT_EQ(Read(Prefs("async")), IntRecord("level", 7)) << "the damaged tail is rewritten away";
}

TEST_F(PreferenceArchiveTest, DeleteAllEmptiesTheFile) {
    auto archive = Open("three");
    archive->SetInt("a", 1);
    archive->SetInt("b", 2);
    archive->SetBool("c", true);
    Drain(*archive);
    // The result is the number of keys removed. Memory is empty at once, but the file shrinks only
    // when the compaction has run, hence the drain before its size is checked.
    EXPECT_EQ(archive->DeleteAll(), 3);
    EXPECT_TRUE(archive->GetAll().empty());
    Drain(*archive);
    EXPECT_EQ(fs::file_size(Prefs("three")), 0u);
    EXPECT_TRUE(Reloaded("three").empty());
}

TEST_F(PreferenceArchiveTest, ASetDuringACompactionLandsAfterTheCompactedData) {
    // A damaged tail makes the load compact; the compaction is held while a
    // write comes in.
    Write(Prefs("held"), Concat({IntRecord("abc", 7), Bytes{0x30, 0, 0}}));
    qmtest::Gate gate;
    StepHook steps;
    // The hook must be in place before Open, because the load itself asks for the compaction.
    // Waiting for the gate to be entered makes sure the set arrives while that compaction is
    // running.
    steps.hold = gate.Hook();
    auto archive = Open("held");
    gate.WaitEntered();
    archive->SetInt("abc", 8);
    gate.Open();
    Drain(*archive);
    Bytes markedSeven = IntRecord("abc", 7);
    // The value has the same size, yet it is not written in place: the compacted record gets the
    // deleted flag, bit 30 of its length, and the new record follows it, 32 bytes in all.
    markedSeven[3] = 0x40;  // 0C 00 00 40 over the compacted record
    EXPECT_EQ(Read(Prefs("held")), Concat({markedSeven, IntRecord("abc", 8)}));
    EXPECT_EQ(archive->GetInt("abc", 0), 8);
    EXPECT_EQ(steps.Count(SaveStage::FileTruncated), 1) << "one compaction, then one batch";
    EXPECT_EQ(Reloaded("held"), (PreferenceMap{{"abc", std::int32_t{8}}}));
}

TEST_F(PreferenceArchiveTest, TheTwentyFirstAppendCompacts) {
    auto archive = Open("many");
    StepHook steps;
    std::vector<Bytes> records;
    // Keys go in from "k120" down to "k101", so the order of the sets differs from the order of
    // the keys and the bytes show whether the file was appended to or rewritten.
    for (int i = 20; i >= 1; --i) {
        const std::string key = "k" + std::to_string(100 + i);
        archive->SetInt(key, i);
        records.push_back(IntRecord(key, i));
    }
    Drain(*archive);
    Bytes appended;
    for (const auto& r : records) appended.insert(appended.end(), r.begin(), r.end());
    EXPECT_EQ(Read(Prefs("many")), appended) << "twenty appends, in the order set";
    EXPECT_EQ(steps.Count(SaveStage::FileTruncated), 0);

    // This key sorts before the others but is set last: an append would put it at the end, a
    // rewrite puts it first.
    archive->SetInt("k100", 0);
    Drain(*archive);
    EXPECT_EQ(steps.Count(SaveStage::FileTruncated), 1) << "the 21st append compacts instead";
    Bytes compacted = IntRecord("k100", 0);
    // The records were collected in falling key order, so walking them backwards gives "k101" to
    // "k120".
    for (auto it = records.rbegin(); it != records.rend(); ++it) compacted.insert(compacted.end(), it->begin(), it->end());
    EXPECT_EQ(Read(Prefs("many")), compacted) << "rewritten from memory, in key order";

    // Without a restart of the count this would be the 22nd append and would compact again.
    archive->SetInt("k200", 0);
    Drain(*archive);
    EXPECT_EQ(steps.Count(SaveStage::FileTruncated), 1) << "the count starts again";
}

TEST_F(PreferenceArchiveTest, LoadsKeepWhatIsWholeAndRepairTheRest) {
    const Bytes abc = IntRecord("abc", 7), def = IntRecord("def", 1);
    Bytes deleted = abc;
    // Byte 3 is the top byte of the little-endian length. 0x40 there sets the deleted flag and
    // leaves the 12 readable, so the load can still step over the record.
    deleted[3] = 0x40;
    Bytes negative = def;
    // 0x80 sets bit 31 instead, which makes the length negative as a signed number; the load
    // treats that as damage.
    negative[3] = 0x80;
    // The header claims 100 bytes, but only 16 follow it once the record is cut to 20.
    Bytes longDeleted = DataClient::ToDeleteBytes(100);
    longDeleted.resize(20);
    Bytes garbage;
    for (int i = 0; i < 21; ++i) garbage.insert(garbage.end(), deleted.begin(), deleted.end());
    // A load stops at the first damage and keeps what came before it. With bit 31 set, the last
    // "def" is whole but stands behind the damage, so only "abc" survives. Deleted records are not
    // damage: a lone one stays in the file without a warning, while 21 of them are over the limit
    // and are compacted away.
    const struct {
        const char* name;
        Bytes file;
        std::optional<Bytes> backup;
        PreferenceMap loaded;
        int warnings;  // "Load From File failed."
        int garbage;   // deleted records met before any damage
        Bytes fileAfter;
    } cases[] = {
        {"whole", Concat({abc, def}), {}, {{"abc", 7}, {"def", 1}}, 0, 0, Concat({abc, def})},
        {"empty", {}, {}, {}, 0, 0, Bytes{}},
        {"truncated", Concat({abc, def, Bytes(def.begin(), def.begin() + 10)}), {}, {{"abc", 7}, {"def", 1}}, 1, 0,
         Concat({abc, def})},
        {"a lone deleted record", deleted, {}, {}, 0, 1, deleted},
        {"deleted records past the limit", Concat({garbage, def}), {}, {{"def", 1}}, 0, 21, def},
        {"a deleted record running past the end", Concat({def, longDeleted}), {}, {{"def", 1}}, 1, 0, def},
        {"bit 31 set", Concat({abc, negative, def}), {}, {{"abc", 7}}, 1, 0, abc},
        {"a leftover backup wins", abc, def, {{"def", 1}}, 0, 0, def},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("load ") + c.name;
        Write(Prefs(name), c.file);
        if (c.backup) Write(Backup(name), *c.backup);
        // The image parsed here is the one the load picks, the backup if there is one. A deleted
        // record that runs past the end counts as damage, not as garbage.
        EXPECT_EQ(PreferenceArchive::ParseImage(c.backup ? *c.backup : c.file).GarbageCount, c.garbage);
        qmtest::LogCapture log;
        auto archive = Open(name);
        EXPECT_EQ(qmtest::MapOf(archive->GetAll()), c.loaded);
        EXPECT_EQ(qmtest::LinesOf(log, "Load From File failed.", engine::LogType::Warning), c.warnings);
        // The load may have queued a compaction, so the file is compared only after it has
        // finished.
        Drain(*archive);
        EXPECT_EQ(Read(Prefs(name)), c.fileAfter);
        EXPECT_FALSE(fs::exists(Backup(name)));
    }
}

TEST_F(PreferenceArchiveTest, AFileThatCannotLoadIsSetAside) {
    // One byte over the limit, which the messages below put at 1048576.
    Bytes huge(PreferenceArchive::MaxFileSize + 1, 0);
    Write(Prefs("huge"), huge);
    EXPECT_EQ(ErrorOf<NotSupportedException>([] { PreferenceArchive::LoadPreferenceOnly("huge"); }),
              "file is too large!=>1048577");
    EXPECT_EQ(ErrorOf<NotSupportedException>([&] { PreferenceArchive::Bytes2FileHandle(huge); }),
              "bytes is too large!=>1048577");

    qmtest::LogCapture log;
    // Open does not pass the refusal on to its caller: it moves the file aside and starts empty,
    // which leaves the name free for the write further down.
    auto archive = Open("huge");
    EXPECT_TRUE(archive->GetAll().empty());
    EXPECT_FALSE(fs::exists(Prefs("huge")));
    EXPECT_EQ(Read(fs::path(Prefs("huge").string() + ".bad")), huge) << "kept aside, not written over";
    EXPECT_EQ(qmtest::LinesOf(log, "huge.prefs.bad", engine::LogType::Warning), 1);

    archive->SetInt("level", 3);
    Drain(*archive);
    EXPECT_EQ(Read(Prefs("huge")), IntRecord("level", 3));
}

TEST_F(PreferenceArchiveTest, LoadPreferenceOnlyReadsWithoutMovingAnything) {
    EXPECT_TRUE(PreferenceArchive::LoadPreferenceOnly("none").empty());
    EXPECT_TRUE(fs::is_directory(Prefs("none").parent_path()));

    Write(Prefs("pair"), IntRecord("level", 1));
    EXPECT_EQ(qmtest::MapOf(PreferenceArchive::LoadPreferenceOnly("pair")), (PreferenceMap{{"level", 1}}));
    // With both files present the backup is the one read, as in a real load. Open would then
    // restore it over the data file and remove it; this call leaves both as they are.
    Write(Backup("pair"), IntRecord("level", 2));
    EXPECT_EQ(qmtest::MapOf(PreferenceArchive::LoadPreferenceOnly("pair")), (PreferenceMap{{"level", 2}}));
    EXPECT_EQ(Read(Prefs("pair")), IntRecord("level", 1));
    EXPECT_EQ(Read(Backup("pair")), IntRecord("level", 2));
}

TEST_F(PreferenceArchiveTest, WaitForCompletionWaitsForTheQueueToDrain) {
    auto archive = Open("burst");
    EXPECT_TRUE(archive->WaitForCompletion().IsCompleted()) << "idle: at once";

    // Ten keys get five values each, and the last round, 40 to 49, is the one that stays: "k3"
    // ends at 43.
    for (int i = 0; i < 50; ++i) archive->SetInt("k" + std::to_string(i % 10), i);
    auto waiting = archive->WaitForCompletion();
    auto second = archive->WaitForCompletion();
    EXPECT_FALSE(waiting.IsCompleted());
    Await(waiting);
    EXPECT_TRUE(second.IsCompleted()) << "waiters share one signal";
    PreferenceMap expected;
    for (int i = 40; i < 50; ++i) expected["k" + std::to_string(i % 10)] = std::int32_t{i};
    EXPECT_EQ(qmtest::MapOf(PreferenceArchive::LoadPreferenceOnly("burst")), expected) << "all on disk when released";
    EXPECT_TRUE(archive->WaitForCompletion().IsCompleted());
}

TEST_F(PreferenceArchiveTest, AFailedWriteKeepsMemoryAndTheFilesAndTheNextWriteCompacts) {
    auto archive = Open("failing");
    archive->SetInt("a", 1);
    archive->SetInt("b", 2);
    Drain(*archive);
    const Bytes before = Read(Prefs("failing"));

    qmtest::LogCapture log;
    StepHook steps;
    // The backup's atomic copy takes three steps and its own mark one: the
    // fifth is the record's write, so the backup is whole and the file changed.
    steps.failAt = 4;
    archive->SetInt("a", 10);
    Drain(*archive);
    ASSERT_TRUE(steps.Fired());
    // The hook counts a stage before it throws, so this 1 is the failed write itself.
    EXPECT_EQ(steps.Count(SaveStage::RecordWritten), 1);
    EXPECT_EQ(qmtest::LinesOf(log, "Failed to write preference file", engine::LogType::Error), 1);
    EXPECT_EQ(archive->GetInt("a", 0), 10) << "memory keeps the value";
    EXPECT_EQ(Read(Backup("failing")), before) << "the files stay as the failure left them";
    EXPECT_NE(Read(Prefs("failing")), before);
    // Memory and disk now disagree: the archive answers 10 for "a", while a fresh read takes the
    // backup and finds 1.
    EXPECT_EQ(qmtest::MapOf(PreferenceArchive::LoadPreferenceOnly("failing")), (PreferenceMap{{"a", 1}, {"b", 2}}));

    // The next write compacts from memory and keeps that backup until done.
    const int truncations = steps.Count(SaveStage::FileTruncated);
    Bytes backupWhileCompacting;
    // The backup has to be sampled in the middle of the compaction, because it is gone by the time
    // the drain returns.
    steps.atStage = [&](SaveStage stage) {
        if (stage == SaveStage::FileTruncated) backupWhileCompacting = Read(Backup("failing"));
    };
    archive->SetInt("c", 3);
    Drain(*archive);
    EXPECT_EQ(backupWhileCompacting, before) << "the torn file is never copied over the backup";
    EXPECT_EQ(steps.Count(SaveStage::FileTruncated), truncations + 1);
    EXPECT_FALSE(fs::exists(Backup("failing")));
    // "a" arrives as 10 although its own write failed, because the compaction writes out all of
    // memory and not just "c".
    EXPECT_EQ(Reloaded("failing"), (PreferenceMap{{"a", 10}, {"b", 2}, {"c", 3}}));
}

TEST_F(PreferenceArchiveTest, AFailedCompactionIsRetriedByTheNextWrite) {
    auto archive = Open("failing_gc");
    archive->SetInt("a", 1);
    Drain(*archive);
    qmtest::LogCapture log;
    {
        // The hook lives only in this block, so the set of "b" further down runs without a
        // failure.
        StepHook steps;
        steps.failAt = 0;
        archive->DeleteAll();
        Drain(*archive);
        EXPECT_TRUE(steps.Fired());
    }
    EXPECT_EQ(qmtest::LinesOf(log, "Failed to write preference file", engine::LogType::Error), 1);
    EXPECT_TRUE(archive->GetAll().empty());
    archive->SetInt("b", 2);
    Drain(*archive);
    // A plain append would have left the record of "a" in front of this one, so the exact match
    // shows that the compaction was made up for.
    EXPECT_EQ(Read(Prefs("failing_gc")), IntRecord("b", 2));
}

TEST_F(PreferenceArchiveTest, ACompactionAskedForDuringAFailedBatchStillRuns) {
    auto archive = Open("deleted");
    archive->SetInt("a", 1);
    Drain(*archive);
    qmtest::Gate gate;
    qmtest::LogCapture log;
    StepHook steps;
    steps.hold = gate.Hook();
    // The gate holds step 0 and the failure comes at step 1, so DeleteAll is called while the
    // batch is surely running and before it fails.
    steps.failAt = 1;
    archive->SetInt("b", 2);
    gate.WaitEntered();
    // "b" is counted although its write is still held, since a set reaches memory at once.
    EXPECT_EQ(archive->DeleteAll(), 2);
    gate.Open();
    Drain(*archive);
    EXPECT_TRUE(steps.Fired());
    EXPECT_EQ(qmtest::LinesOf(log, "Failed to write preference file", engine::LogType::Error), 1);
    EXPECT_EQ(fs::file_size(Prefs("deleted")), 0u);
    EXPECT_TRUE(Reloaded("deleted").empty());
}

}  // namespace
