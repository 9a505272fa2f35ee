/*
 * Checks the asynchronous SQLite layer against a real database file. Connections with the same
 * path and flags share one database object, which opens at the first operation and runs the
 * operations in the order they were asked for. Calls return tasks; the tests wait with Get, or
 * with ErrorOf where a failure is expected, and then often read the file by path to see what was
 * really stored.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "archive/orm/DatabasePool.h"
#include "archive/orm/SQLiteAsyncConnection.h"
#include "archive/orm/SQLiteException.h"
#include "archive/sqlite/SqliteFixture.h"

using namespace Plinthar::Archive::Orm;
namespace fs = std::filesystem;

namespace {

class SQLiteAsyncConnectionTest : public qmtest::SqliteTest {
protected:
    fs::path File() const { return data_.Path() / "layer.db"; }
    SQLiteAsyncConnection Connect() { return SQLiteAsyncConnection(File().string()); }
    // Reads by file path and not through the connection under test, so a check does not depend on
    // the code it is checking. The ORDER BY makes the result comparable with a fixed list.
    std::vector<std::string> Names() { return qmtest::ReadRows(File(), "SELECT Name FROM Player ORDER BY Name"); }
};

TEST_F(SQLiteAsyncConnectionTest, ConnectionsOfOnePathShareOneDatabase) {
    fs::create_directories(data_.Path() / "sub");
    auto plain = Connect();
    // The same file reached through sub/.. must resolve to the same database. The folder is
    // created first so that the detour names a path that exists.
    SQLiteAsyncConnection spelledOtherwise((data_.Path() / "sub" / ".." / "layer.db").string());
    EXPECT_EQ(plain.Database(), spelledOtherwise.Database());
    EXPECT_EQ(plain.DatabasePath(), fs::weakly_canonical(File()).string());
    SQLiteAsyncConnection readOnly(File().string(), SQLITE_OPEN_READONLY);
    EXPECT_NE(readOnly.Database(), plain.Database()) << "other flags, another database";
    // Holds although three connections were constructed and their databases compared above.
    EXPECT_FALSE(fs::exists(File())) << "nothing is opened before the first operation";
}

TEST_F(SQLiteAsyncConnectionTest, OperationsOnOneDatabaseRunInTheOrderTheyWereAskedFor) {
    auto connection = Connect();
    // Nothing awaited in between: each must still see the one before it.
    auto created = connection.CreateTableAsync<qmtest::Player>();
    std::vector<engine::Task<int>> inserts;
    // The tasks are kept and not awaited, so 20 inserts can be pending at once. If any of them ran
    // after the query below, it would return fewer than 20 rows.
    for (int i = 0; i < 20; ++i) inserts.push_back(connection.InsertAsync(qmtest::Player{"p" + std::to_string(i), i}));
    auto read = connection.QueryAsync<qmtest::Player>("SELECT * FROM Player");
    auto removed = connection.DeleteAllAsync<qmtest::Player>();
    auto after = connection.QueryAsync<qmtest::Player>("SELECT * FROM Player");

    EXPECT_TRUE(Get(created));
    for (const auto& insert : inserts) EXPECT_EQ(Get(insert), 1);
    EXPECT_EQ(Get(read).size(), 20u);
    // The delete reports the 20 rows it removed. It was asked for between the two queries, which
    // is why the first sees 20 rows and the second none.
    EXPECT_EQ(Get(removed), 20);
    EXPECT_TRUE(Get(after).empty());
}

TEST_F(SQLiteAsyncConnectionTest, InsertAllInATransactionIsAllOrNothing) {
    // Name is the primary key of Player, so the second "ann" breaks the batch at its third row.
    // With a transaction the first two rows are rolled back; without one "ann" and "bob" stay, and
    // "cid" is never reached.
    const std::vector<qmtest::Player> batch{{"ann", 1}, {"bob", 2}, {"ann", 3}, {"cid", 4}};
    struct Case {
        bool runInTransaction;
        std::vector<std::string> left;
    };
    for (const auto& [runInTransaction, left] : {Case{true, {}}, Case{false, {"ann", "bob"}}}) {
        SCOPED_TRACE(runInTransaction);
        auto connection = Connect();
        Get(connection.CreateTableAsync<qmtest::Player>());
        // Both passes use the same file. Without this, the "dan" row added at the end of the first
        // pass would still be there in the second, and Names would not match.
        Get(connection.DeleteAllAsync<qmtest::Player>());
        EXPECT_EQ(ErrorOf(connection.InsertAllAsync<qmtest::Player>(batch, runInTransaction)),
                  "UNIQUE constraint failed: Player.Name");
        EXPECT_EQ(Names(), left);
        // The connection is usable afterwards: no transaction was left open.
        EXPECT_EQ(Get(connection.InsertAllAsync<qmtest::Player>(std::vector<qmtest::Player>{{"dan", 5}}, true)), 1);
    }
}

TEST_F(SQLiteAsyncConnectionTest, AnExistingTableGainsTheMissingColumnsAndOldRowsReadTheirDefaults) {
    {
        auto connection = Connect();
        EXPECT_TRUE(Get(connection.CreateTableAsync<qmtest::Player>()));
        Get(connection.InsertAsync(qmtest::Player{"ann", 7}));
        EXPECT_FALSE(Get(connection.CreateTableAsync<qmtest::Player>())) << "an existing table is not made again";
    }
    Restart();
    auto connection = Connect();
    // The result tells whether the table was created, not whether it changed: it is false here,
    // although Coins and Title are added, as the next check shows. Added columns come after the
    // existing ones.
    EXPECT_FALSE(Get(connection.CreateTableAsync<qmtest::PlayerV2>()));
    EXPECT_EQ(qmtest::ReadRows(File(), "SELECT name, type FROM pragma_table_info('Player')"),
              (std::vector<std::string>{"Name|TEXT", "Level|INTEGER", "Coins|INTEGER", "Title|TEXT"}));
    qmtest::PlayerV2 added;
    added.Name = "bob";
    added.Coins = 9;
    added.Title = "Sir";
    Get(connection.InsertAsync(added));

    auto rows = Get(connection.QueryAsync<qmtest::PlayerV2>("SELECT * FROM Player ORDER BY Name"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Level, 7);
    // ann was stored before Coins existed and nobody gave her 50, so the value comes from the
    // field's default. Title is optional and reads as empty instead.
    EXPECT_EQ(rows[0].Coins, 50) << "the old row reads the new field's default";
    EXPECT_EQ(rows[0].Title, std::nullopt);
    EXPECT_EQ(rows[1].Coins, 9);
    EXPECT_EQ(rows[1].Title, "Sir");
    // The old mapping still reads the table; the new columns are skipped.
    EXPECT_EQ(Get(connection.QueryAsync<qmtest::Player>("SELECT * FROM Player WHERE Name = ?", {"bob"})),
              (std::vector<qmtest::Player>{{"bob", 0}}));
}

TEST_F(SQLiteAsyncConnectionTest, CallerTextIsBoundAsDataAndOnlyOneStatementRuns) {
    auto connection = Connect();
    Get(connection.CreateTableAsync<qmtest::Player>());
    // Pasted into an SQL string, this text would close the literal and start a DROP statement.
    // Bound to a placeholder it is plain data, so it can be stored, matched in a WHERE and read
    // back unchanged.
    const std::string hostile = "'); DROP TABLE Player; --";
    EXPECT_EQ(Get(connection.InsertAsync(qmtest::Player{hostile, 1})), 1);
    // Arguments fill the placeholders from left to right: 5 goes to Level and the text to Name.
    EXPECT_EQ(Get(connection.ExecuteAsync("UPDATE Player SET Level = ? WHERE Name = ?", {5, hostile})), 1);
    EXPECT_EQ(Get(connection.QueryAsync<qmtest::Player>("SELECT * FROM Player WHERE Name = ?", {hostile})),
              (std::vector<qmtest::Player>{{hostile, 5}}));

    // A second statement is refused before anything runs.
    EXPECT_EQ(ErrorOf(connection.ExecuteAsync("DELETE FROM Player WHERE Level = ?; DROP TABLE Player", {5})),
              "Only one SQL statement may be run at a time.");
    // The row has Level 5 by now, so the DELETE would have removed it. Its presence shows that the
    // first statement did not run either, not just the DROP.
    EXPECT_EQ(Names(), std::vector<std::string>{hostile});
    // Blanks, a comment or a last ';' are no second statement.
    EXPECT_EQ(Get(connection.ExecuteAsync("UPDATE Player SET Level = 6;  -- done\n")), 1);
    EXPECT_EQ(ErrorOf(connection.QueryAsync<qmtest::Player>("SELECT * FROM Player WHERE Name = ?")),
              "The statement takes 1 arguments; 0 were given.");
    EXPECT_EQ(ErrorOf(connection.ExecuteAsync("SELECT * FROM Nope")), "no such table: Nope");
    // The query returns one row, and the UPDATE above changed one, yet the result is 0. SQLite's
    // own change counter is not reset by a SELECT, so passing it on unconditionally would report
    // the earlier 1.
    EXPECT_EQ(Get(connection.ExecuteAsync("SELECT count(*) FROM Player")), 0) << "a read changes no rows";
}

TEST_F(SQLiteAsyncConnectionTest, NamesHoldingQuotesAreQuoted) {
    auto connection = Connect();
    EXPECT_TRUE(Get(connection.CreateTableAsync<qmtest::Quoted>()));
    qmtest::Quoted quoted{"he said \"hi\"", 2};
    Get(connection.InsertAsync(quoted));
    auto rows = Get(connection.QueryAsync<qmtest::Quoted>("SELECT * FROM \"odd \"\"table\"\"\""));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Said, quoted.Said);
    EXPECT_EQ(rows[0].Times, 2);
    EXPECT_EQ(qmtest::ReadRows(File(), "SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"odd \"table\""});
    EXPECT_EQ(qmtest::ReadRows(File(), "SELECT name FROM pragma_table_info('odd \"table\"')"),
              (std::vector<std::string>{"say \"hi\"", "times"}));
}

TEST_F(SQLiteAsyncConnectionTest, InsertOrReplaceWritesTheKeyAndReplacesItsRow) {
    auto connection = Connect();
    Get(connection.CreateTableAsync<qmtest::AdFillRecord>());
    auto record = qmtest::FillRecord(qmtest::AdFormat::Reward, 1.5);
    record.Id = 99;  // a plain insert numbers the row itself
    // Both inserts ignore the Id of 99 and let SQLite number the rows, which gives 1 and 2 instead
    // of a key conflict on the second.
    Get(connection.InsertAsync(record));
    Get(connection.InsertAsync(record));
    record.Value = 4.0;
    EXPECT_EQ(Get(connection.InsertOrReplaceAsync(record)), 1);
    // The first replace finds no row 99 and adds it; this one finds it and writes it again. Each
    // reports one row, and the table ends with three rows, not four.
    EXPECT_EQ(Get(connection.InsertOrReplaceAsync(record)), 1);
    EXPECT_EQ(qmtest::ReadRows(File(), "SELECT id, value FROM AdFillRecord ORDER BY id"),
              (std::vector<std::string>{"1|1.5", "2|1.5", "99|4.0"}));
}

TEST_F(SQLiteAsyncConnectionTest, ClosingWaitsForTheRunningStatementAndTheNextOperationOpensAgain) {
    auto connection = Connect();
    Get(connection.CreateTableAsync<qmtest::Player>());
    qmtest::Gate gate;
    auto hook = gate.Hook();
    // Atomic because the operation sets it away from the test's own thread. The lambda captures
    // this, the gate's hook and other locals by reference, so the operation must end before the
    // test returns; Close and Get below ensure that.
    std::atomic<bool> finished{false};
    auto held = RunAsync(connection.Database(), [&](SQLiteConnection& locked) {
        hook();
        int added = locked.Insert(qmtest::Player{"held", 1});
        finished = true;
        return added;
    });
    // Close must be called while the operation is already inside the hook. Without this wait it
    // could come first, find nothing to wait for and leave finished false.
    gate.WaitEntered();
    // Another thread has to open the gate, because Close blocks this one until the held operation
    // ends. Opening it after Close on this thread would hang.
    auto opener = qmtest::OpenSoon(gate);
    connection.Database()->Close();
    opener.join();
    EXPECT_TRUE(finished) << "the close waited for the statement";
    EXPECT_FALSE(connection.Database()->IsOpen());
    EXPECT_EQ(Get(held), 1);

    // No explicit reopen is needed: the connection stays valid after Close, and its next operation
    // opens the file again.
    EXPECT_EQ(Get(connection.InsertAsync(qmtest::Player{"after", 2})), 1);
    EXPECT_TRUE(connection.Database()->IsOpen());
    EXPECT_EQ(Names(), (std::vector<std::string>{"after", "held"}));
}

TEST_F(SQLiteAsyncConnectionTest, ATableQueryOpensAtTheCallAndThrowsThere) {
    fs::create_directories(File());  // a folder where the file should be
    auto connection = Connect();
    // Table returns its query directly and not as a task, so the failure to open is thrown here.
    // CreateTableAsync below meets the same folder but hands its error over through the task.
    // Constructing the connection did not fail, since that opens nothing.
    EXPECT_THROW(connection.Table<qmtest::Player>(), SQLiteException);
    EXPECT_EQ(ErrorOf(connection.CreateTableAsync<qmtest::Player>()),
              "unable to open database file: " + fs::weakly_canonical(File()).string());
}

}  // namespace
