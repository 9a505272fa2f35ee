/*
 * Follows a SQLite archive through its life: opening by name, creating and migrating tables,
 * sharing rows between connections, disposal and deletion. The tests work through Archives and the
 * connections it leads to, then often check the result in the file itself with a separate
 * read-only handle. Restart stands in for a new process where a test needs one. The last test
 * takes the database from the pool directly, to hold a statement open while the archive is
 * deleted.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "archive/Archives.h"
#include "archive/orm/SQLiteException.h"
#include "archive/sqlite/AsyncDBConnectionImpl.h"
#include "archive/sqlite/SqliteArchiveCreator.h"
#include "archive/sqlite/SqliteArchiveImpl.h"
#include "archive/sqlite/SqliteFixture.h"

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

namespace {

class SqliteArchiveTest : public qmtest::SqliteTest {
protected:
    std::shared_ptr<ISqliteArchive> Open(const std::string& name) { return Archives::GetArchive<ISqliteArchive>(name); }
    // Reads past the connection layer, so it shows what has reached the file and not what an open
    // connection believes.
    std::vector<std::string> Rows(const std::string& file, const std::string& sql) {
        return qmtest::ReadRows(SqliteFile(file), sql);
    }
};

TEST_F(SqliteArchiveTest, TheFolderComesWithTheArchiveAndTheFileWithTheFirstOperation) {
    auto archive = Open("dir/lib_fills.v1");
    // The folder and the extension are dropped from the requested name and .db is added:
    // dir/lib_fills.v1 becomes lib_fills.db.
    EXPECT_EQ(archive->ArchiveName(), "lib_fills.db");
    EXPECT_EQ(archive->FilePath(), SqliteFile("lib_fills.db").string());
    EXPECT_EQ(std::dynamic_pointer_cast<SqliteArchiveImpl>(archive)->RootDir(), (data_.Path() / "SQLite3").string());
    EXPECT_TRUE(fs::is_directory(data_.Path() / "SQLite3"));
    // Both names come down to the same file, so the second request must return the same cached
    // object.
    EXPECT_EQ(Open("lib_fills"), archive);
    auto async = Archives::GetArchiveAsync<ISqliteArchive>("lib_fills");
    ASSERT_TRUE(async.IsCompleted()) << "a SQLite archive loads nothing";
    EXPECT_EQ(async.Result(), archive);

    auto connection = archive->EstablishAsync();
    // Establishing a connection does not touch the disk; creating the table is the first operation
    // and makes the file.
    EXPECT_FALSE(fs::exists(SqliteFile("lib_fills.db")));
    EXPECT_EQ(Get(connection->CreateTableAsync<qmtest::AdFillRecord>()), CreateTableResult::Created);
    EXPECT_TRUE(fs::exists(SqliteFile("lib_fills.db")));
}

TEST_F(SqliteArchiveTest, ATableIsCreatedOnceAndMigratedAfterARestart) {
    {
        auto connection = Open("players")->EstablishAsync();
        EXPECT_EQ(Get(connection->CreateTableAsync<qmtest::Player>()), CreateTableResult::Created);
        Get(connection->InsertAsync(qmtest::Player{"ann", 3}));
    }
    // The first connection has gone out of scope by now, and this drops the cached archive and the
    // open database, so the next open starts from the file.
    Restart();
    auto connection = Open("players")->EstablishAsync();
    // PlayerV2 maps to the same table name as Player, so the existing table gains the Coins and
    // Title columns.
    EXPECT_EQ(Get(connection->CreateTableAsync<qmtest::PlayerV2>()), CreateTableResult::Migrated);
    auto rows = Get(connection->TableAsync<qmtest::PlayerV2>()->ToArrayAsync());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "ann");
    EXPECT_EQ(rows[0].Level, 3);
    // The row was stored before the column existed, so it reads back with the member's default of
    // 50.
    EXPECT_EQ(rows[0].Coins, 50);
    // The answer is Migrated even when no column is left to add, so it does not tell whether the
    // table changed.
    EXPECT_EQ(Get(connection->CreateTableAsync<qmtest::PlayerV2>()), CreateTableResult::Migrated);
}

TEST_F(SqliteArchiveTest, RowsWrittenThroughOneConnectionAreReadThroughAnother) {
    auto archive = Open("fills");
    auto writer = archive->EstablishAsync();
    auto reader = archive->EstablishAsync();
    EXPECT_NE(writer, reader);
    Get(writer->CreateTableAsync<qmtest::AdFillRecord>());
    std::vector<qmtest::AdFillRecord> records{qmtest::FillRecord(qmtest::AdFormat::Reward, 0.5, 10),
                                              qmtest::FillRecord(qmtest::AdFormat::Banner, 0.1, 11),
                                              qmtest::FillRecord(qmtest::AdFormat::Reward, 0.7, 12)};
    EXPECT_EQ(Get(writer->InsertAllAsync<qmtest::AdFillRecord>(records, true)), 3);

    auto all = Get(reader->TableAsync<qmtest::AdFillRecord>()->ToArrayAsync());
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The table numbers the rows from 1 in insertion order. The local copies get the same ids
        // so that whole records can be compared.
        records[i].Id = static_cast<std::int64_t>(i) + 1;
        EXPECT_EQ(all[i], records[i]);
    }
    auto rewards = Get(reader->QueryAsync<qmtest::AdFillRecord>(
        "SELECT * FROM AdFillRecord WHERE style = ? ORDER BY Id DESC", {qmtest::AdFormat::Reward}));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Id, 3);
    EXPECT_EQ(rewards[1].Id, 1);
    // 0 is the stored number of Banner, so one row goes, and the delete that follows finds the two
    // rewards.
    EXPECT_EQ(Get(reader->ExecuteAsync("DELETE FROM AdFillRecord WHERE style = ?", {0})), 1);
    EXPECT_EQ(Get(writer->DeleteAllAsync<qmtest::AdFillRecord>()), 2);
}

TEST_F(SqliteArchiveTest, ASubclassObjectGoesIntoItsBaseTable) {
    auto connection = Open("players")->EstablishAsync();
    Get(connection->CreateTableAsync<qmtest::Player>());
    qmtest::Veteran veteran;
    veteran.Name = "old hand";
    veteran.Level = 80;
    // The explicit template argument selects Player's table; without it the type would be deduced
    // as Veteran.
    EXPECT_EQ(Get(connection->InsertAsync<qmtest::Player>(veteran)), 1);
    // Two values only: Medals, which Veteran adds, is not stored.
    EXPECT_EQ(Rows("players.db", "SELECT * FROM Player"), std::vector<std::string>{"old hand|80"});
    EXPECT_EQ(Rows("players.db", "SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"Player"});
}

TEST_F(SqliteArchiveTest, ADisposedArchiveRefusesConnectionsAndTheNextRequestGivesANewOne) {
    auto archive = Open("fills");
    auto earlier = archive->EstablishAsync();
    Get(earlier->CreateTableAsync<qmtest::Player>());
    int raised = 0;
    auto* impl = dynamic_cast<SqliteArchiveImpl*>(archive.get());
    ASSERT_NE(impl, nullptr);
    // The event belongs to the implementation class, which is why the test casts down from the
    // interface.
    impl->DisposableEvent.Add([&] { ++raised; });

    archive->Dispose();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(impl->IsDisposed());
    // Caught by hand to compare the message as well. An exception of another type would leave the
    // test body and fail it.
    try {
        archive->EstablishAsync();
        ADD_FAILURE() << "a disposed archive gave a connection";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Archive is Disposed!");
    }
    EXPECT_EQ(Get(earlier->InsertAsync(qmtest::Player{"still", 1})), 1) << "connections handed out keep working";

    auto next = Open("fills");
    EXPECT_NE(next, archive);
    auto rows = Get(next->EstablishAsync()->TableAsync<qmtest::Player>()->ToArrayAsync());
    // The new archive works on the same file, so it finds the row that the earlier connection
    // wrote after the disposal.
    EXPECT_EQ(rows, (std::vector<qmtest::Player>{{"still", 1}}));
}

TEST_F(SqliteArchiveTest, DeletingAnOpenArchiveClosesItsDatabaseSoLaterRowsReachTheNewFile) {
    auto archive = Open("fills");
    auto earlier = archive->EstablishAsync();
    Get(earlier->CreateTableAsync<qmtest::Player>());
    Get(earlier->InsertAsync(qmtest::Player{"gone", 1}));

    Archives::DeleteArchive<ISqliteArchive>("fills");
    EXPECT_FALSE(fs::exists(SqliteFile("fills.db")));

    auto later = Open("fills")->EstablishAsync();
    EXPECT_EQ(Get(later->CreateTableAsync<qmtest::Player>()), CreateTableResult::Created);
    Get(later->InsertAsync(qmtest::Player{"new", 2}));
    // This connection dates from before the delete, and its row must land in the new file. A
    // handle still open on the deleted file could accept the row and lose it.
    Get(earlier->InsertAsync(qmtest::Player{"earlier", 3}));
    // Read from the file itself, through a handle of the test's own.
    EXPECT_EQ(Rows("fills.db", "SELECT Name FROM Player ORDER BY Level"),
              (std::vector<std::string>{"new", "earlier"}));

    // Also an archive released before (disposed, not cached) lets go first.
    Open("fills")->Dispose();
    Archives::DeleteArchive<ISqliteArchive>("fills");
    EXPECT_FALSE(fs::exists(SqliteFile("fills.db")));
    // The earlier connection opens the path again and finds a database without tables, so the
    // insert fails there instead of reaching old data.
    EXPECT_EQ(ErrorOf(earlier->InsertAsync(qmtest::Player{"x", 4})), "no such table: Player");
    EXPECT_TRUE(fs::exists(SqliteFile("fills.db"))) << "a new, empty file";
}

TEST_F(SqliteArchiveTest, ADeleteWaitsForTheRunningStatement) {
    auto archive = Open("fills");
    auto connection = archive->EstablishAsync();
    Get(connection->CreateTableAsync<qmtest::Player>());
    std::vector<qmtest::Player> many;
    for (int i = 0; i < 2000; ++i) many.push_back({"p" + std::to_string(i), i});

    // A job on the archive's database is held inside its transaction.
    qmtest::Gate gate;
    auto hook = gate.Hook();
    std::atomic<bool> finished{false};
    // The archive's own path and flags are used so that this is the database the archive works on.
    // A job on a different one would not hold up the delete.
    auto database = Plinthar::Archive::Orm::DatabasePool::Get(archive->FilePath(), AsyncDBConnectionImpl::OpenFlags);
    // The job captures locals by reference, so it must be over before the test returns; awaiting
    // it below makes sure of that.
    auto held = Plinthar::Archive::Orm::RunAsync(database, [&](Plinthar::Archive::Orm::SQLiteConnection& locked) {
        locked.Execute("BEGIN");
        int added = locked.InsertAll<qmtest::Player>(many, true);
        // Blocks between BEGIN and COMMIT, with 2000 rows written but not yet committed.
        hook();
        locked.Execute("COMMIT");
        finished = true;
        return added;
    });
    // Without this wait the delete could run before the job had begun, and the test would prove
    // nothing.
    gate.WaitEntered();
    // The delete blocks this thread until the job ends, so the gate has to be opened from another
    // one.
    auto opener = qmtest::OpenSoon(gate);
    Archives::DeleteArchive<ISqliteArchive>("fills");
    // The flag is set after COMMIT, so finding it true here means the delete did not return before
    // the transaction was complete.
    EXPECT_TRUE(finished) << "the delete waited for the statement";
    opener.join();
    EXPECT_EQ(Get(held), 2000);
    EXPECT_FALSE(fs::exists(SqliteFile("fills.db")));
    EXPECT_FALSE(fs::exists(SqliteFile("fills.db-journal"))) << "nothing half-written was left beside it";
}

}  // namespace
