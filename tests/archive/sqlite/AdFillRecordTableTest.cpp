/*
 * Checks the ad fill table from two sides: the schema as the sqlite3 command line tool prints it,
 * and two ranking queries run through the archive's connection. Both tests start from Connect,
 * which opens the archive and creates the table before any row or schema is looked at.
 */
#include <gtest/gtest.h>

#include <regex>

#include "archive/Archives.h"
#include "archive/sqlite/SqliteArchiveCreator.h"
#include "archive/sqlite/SqliteFixture.h"
#include "support/ProcessOutput.h"

using namespace Plinthar::Archive;

namespace {

class AdFillRecordTableTest : public qmtest::SqliteTest {
protected:
    // Waits for the table to exist before it hands out the connection, so callers can insert or
    // query at once.
    std::shared_ptr<IAsyncDBConnection> Connect() {
        auto connection = Archives::GetArchive<ISqliteArchive>("lib_ad_fills")->EstablishAsync();
        Get(connection->CreateTableAsync<qmtest::AdFillRecord>());
        return connection;
    }
};

TEST_F(AdFillRecordTableTest, TheSqliteShellShowsTheColumnsInOrder) {
    Connect();
    Restart();  // the file closed, as after the game ends
    // The tool's error output is merged in, so if it cannot run or open the file, the reason
    // appears in the failure message.
    auto schema = qmtest::OutputOf(std::string(QM_SQLITE3) + " -readonly '" + SqliteFile("lib_ad_fills.db").string() +
                           "' .schema 2>&1");
    // The columns must appear under their stored names and in the order of AdFillRecord::Fields,
    // so reordering that tuple breaks this match.
    EXPECT_TRUE(std::regex_search(schema, std::regex(R"(CREATE TABLE IF NOT EXISTS "AdFillRecord" \()"
                                                     R"("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, )"
                                                     R"("key" TEXT, "style" INTEGER, "placement_id" TEXT, )"
                                                     R"("platform" INTEGER, "unit_id" TEXT, "value" REAL, )"
                                                     R"("timestamp" INTEGER\);)")))
        << schema;
    EXPECT_EQ(schema.find("INDEX"), std::string::npos) << "no implicit index";
}

TEST_F(AdFillRecordTableTest, TheHighestValueComesFromTheTwentyLatestRecordsOfTheFormat) {
    auto connection = Connect();
    std::vector<qmtest::AdFillRecord> records;
    // The five oldest rewards are worth the most; the newest twenty less.
    for (int i = 0; i < 25; ++i) {
        // Ids follow insertion order from 1. Rewards 1 to 5 are worth 9.0 to 13.0, and rewards 6
        // to 25 are worth 0.5 to 2.4.
        records.push_back(qmtest::FillRecord(qmtest::AdFormat::Reward, i < 5 ? 9.0 + i : i * 0.1, i));
    }
    // Newest and worth the most, this row would come first if the style filter were lost.
    records.push_back(qmtest::FillRecord(qmtest::AdFormat::Banner, 50.0, 99));
    Get(connection->InsertAllAsync<qmtest::AdFillRecord>(records, true));

    // The inner query picks the newest rows by id and only then does the outer one sort them by
    // value. Sorting by value first would bring back the five old, dear rewards.
    const std::string highest =
        "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = ? ORDER BY Id DESC LIMIT ?) ORDER BY value DESC";
    auto rewards = Get(connection->QueryAsync<qmtest::AdFillRecord>(highest, {qmtest::AdFormat::Reward, 20}));
    ASSERT_EQ(rewards.size(), 20u);
    // Id 25 was made with i = 24, so its value is 24 * 0.1.
    EXPECT_DOUBLE_EQ(rewards.front().Value, 2.4);
    EXPECT_EQ(rewards.front().Id, 25);
    EXPECT_EQ(rewards.back().Id, 6) << "the oldest of the twenty";
    auto interstitials =
        Get(connection->QueryAsync<qmtest::AdFillRecord>(highest, {qmtest::AdFormat::Interstitial, 20}));
    EXPECT_TRUE(interstitials.empty());

    const std::string latest =
        "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = ? AND platform = ?  ORDER BY Id DESC LIMIT ?) "
        "ORDER BY value DESC";
    // FillRecord gives every row this platform, so only the limit narrows the result: ids 21 to
    // 25, worth 2.0 to 2.4.
    auto applovin = Get(connection->QueryAsync<qmtest::AdFillRecord>(latest, {qmtest::AdFormat::Reward, 50027, 5}));
    ASSERT_EQ(applovin.size(), 5u);
    EXPECT_EQ(applovin.front().Id, 25);
    EXPECT_EQ(applovin.back().Id, 21);
}

}  // namespace
