/*
 * Checks how record types become SQLite tables: the quoting of names, the exact CREATE and INSERT
 * texts, the column type chosen for each kind of field, and the conversion of rows back into
 * records. The statement tests compare strings and need no database. The others use a synchronous
 * SQLiteConnection on a database taken from the pool, and one also reads the file by path to see
 * the stored form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "archive/orm/DatabasePool.h"
#include "archive/orm/SQLiteConnection.h"
#include "archive/orm/TableMapping.h"
#include "archive/sqlite/SqliteFixture.h"

using namespace Plinthar::Archive::Orm;

namespace {

class TableMappingTest : public qmtest::SqliteTest {
protected:
    std::filesystem::path File() const { return data_.Path() / "mapping.db"; }
    std::shared_ptr<SQLiteDatabase> Database() {
        return DatabasePool::Get(File().string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
};

TEST(QuoteIdentifierTest, DoublesEveryQuoteInsideOnePairOfQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"AdFillRecord", "\"AdFillRecord\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"x\"); DROP TABLE y; --", "\"x\"\"); DROP TABLE y; --\""},
        {"", "\"\""},
    };
    // A name that is a single quote becomes four: the inner one doubled, plus the enclosing pair.
    // The empty name still gets its pair, and other characters, such as the semicolon, pass
    // through untouched.
    for (const auto& [name, quoted] : cases) EXPECT_EQ(QuoteIdentifier(name), quoted) << name;
}

TEST(TableInfoTest, TheStatementsOfAnAutoincrementTable) {
    const auto& table = TableMapping<qmtest::AdFillRecord>::Info();
    EXPECT_EQ(table.CreateSql(),
              "CREATE TABLE IF NOT EXISTS \"AdFillRecord\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
              "\"key\" TEXT, \"style\" INTEGER, \"placement_id\" TEXT, \"platform\" INTEGER, \"unit_id\" TEXT, "
              "\"value\" REAL, \"timestamp\" INTEGER)");
    // A plain insert lets SQLite number the row; a replace names it.
    EXPECT_EQ(table.InsertSql(InsertMode::Insert),
              "INSERT INTO \"AdFillRecord\" (\"key\", \"style\", \"placement_id\", \"platform\", \"unit_id\", "
              "\"value\", \"timestamp\") VALUES (?, ?, ?, ?, ?, ?, ?)");
    // With the id named there are eight columns and eight placeholders, against seven in the plain
    // insert. The values have to be bound in the order of the column list, so the two modes do not
    // take the same arguments.
    EXPECT_EQ(table.InsertSql(InsertMode::InsertOrReplace),
              "INSERT OR REPLACE INTO \"AdFillRecord\" (\"id\", \"key\", \"style\", \"placement_id\", \"platform\", "
              "\"unit_id\", \"value\", \"timestamp\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    EXPECT_EQ(TableMapping<qmtest::Quoted>::Info().CreateSql(),
              "CREATE TABLE IF NOT EXISTS \"odd \"\"table\"\"\" (\"say \"\"hi\"\"\" TEXT, \"times\" INTEGER)");
    EXPECT_EQ(TableMapping<qmtest::Player>::Info().CreateSql(),
              "CREATE TABLE IF NOT EXISTS \"Player\" (\"Name\" TEXT PRIMARY KEY NOT NULL, \"Level\" INTEGER)");
}

TEST(TableInfoTest, ColumnNamesThatDifferOnlyInCaseAreRefused) {
    // SQLite compares column names without regard to case, so these two would be one column. The
    // constructor throws, before any SQL is made from the list.
    EXPECT_THROW(TableInfo("t", {{"Key", "TEXT"}, {"key", "TEXT"}}), std::logic_error);
}

TEST_F(TableMappingTest, EveryStoredKindRoundTripsWithItsColumnType) {
    qmtest::Sample high;
    // The numeric fields get values at the edge of their range or past that of a smaller type. The
    // uint32 maximum, 4294967295, for example, would turn negative if it went through a 32-bit
    // signed integer.
    high.Count = std::numeric_limits<int>::min();
    high.Unsigned = std::numeric_limits<std::uint32_t>::max();
    high.Flag = true;
    high.Format = qmtest::AdFormat::Reward;
    high.Ratio = 0.25f;
    high.Amount = 1e300;
    static constexpr char text[] = "李 \"quoted\" 'single' \0 after NUL";
    // The size is passed because the text holds a NUL, at which construction from a plain pointer
    // would stop. Subtracting 1 leaves out just the terminator that the compiler adds.
    high.Text = std::string(text, sizeof(text) - 1);
    high.When = engine::DateTime::MaxValue();
    high.Span = engine::TimeSpan(-1, -2, -3);
    // Zero here and the empty Note below are present values. They must stay distinct from the
    // missing ones in the second record, which are stored as NULL.
    high.MaybeCount = 0;
    high.Note = "";
    qmtest::Sample empty;  // defaults, with both optionals empty

    auto database = Database();
    std::vector<qmtest::Sample> rows;
    {
        // The inner scope destroys the connection before the database is closed further down. The
        // rows are copied out to a variable declared outside it.
        SQLiteConnection connection(*database);
        EXPECT_TRUE(connection.CreateTable<qmtest::Sample>());
        // The braces copy both records into a temporary vector, so high and empty do not learn
        // their row numbers. That is why the Ids 1 and 2 are set by hand before comparing.
        EXPECT_EQ(connection.InsertAll<qmtest::Sample>(std::vector{high, empty}), 2);
        rows = connection.Query<qmtest::Sample>("SELECT * FROM Sample ORDER BY Id");
    }
    ASSERT_EQ(rows.size(), 2u);
    high.Id = 1;
    empty.Id = 2;
    // Covers the fields in one comparison. The raw check of the file below adds what this cannot
    // show: Span is -3723 seconds at 10,000,000 ticks each, which makes -37230000000.
    EXPECT_EQ(rows[0], high);
    EXPECT_EQ(rows[1], empty);

    database->Close();
    EXPECT_EQ(qmtest::ReadRows(File(), "SELECT name, type, pk FROM pragma_table_info('Sample')"),
              (std::vector<std::string>{"Id|INTEGER|1", "Count|INTEGER|0", "Unsigned|INTEGER|0", "Flag|INTEGER|0",
                                        "Format|INTEGER|0", "Ratio|REAL|0", "Amount|REAL|0", "Text|TEXT|0",
                                        "When|INTEGER|0", "Span|INTEGER|0", "MaybeCount|INTEGER|0",
                                        "Note|TEXT|0"}));
    // Stored as numbers (ticks, the enum's value), empty optionals as NULL.
    EXPECT_EQ(qmtest::ReadRows(File(), "SELECT Format, \"When\" = 3155378975999999999, Span, MaybeCount, Note FROM "
                                       "Sample ORDER BY Id"),
              (std::vector<std::string>{"2|1|-37230000000|0|", "0|0|0|NULL|NULL"}));
}

TEST_F(TableMappingTest, ColumnsMapToFieldsByNameWhateverTheirCase) {
    auto database = Database();
    // No table is created in this test: the queries select literals, and the AS names alone decide
    // which field receives a value.
    SQLiteConnection connection(*database);
    // Unknown columns are skipped, missing fields keep their defaults, and a
    // NULL leaves a field that cannot hold one as it was.
    auto rows = connection.Query<qmtest::AdFillRecord>(
        "SELECT 7 AS ID, 'k' AS Key, 2 AS STYLE, 'extra' AS surplus, 2.5 AS Value, NULL AS platform");
    ASSERT_EQ(rows.size(), 1u);
    qmtest::AdFillRecord expected;
    expected.Id = 7;
    expected.Key = "k";
    // The column is called style while the field is AdFormat, so the mapped column name counts and
    // not the name of the member. The number 2 selects Reward.
    expected.AdFormat = qmtest::AdFormat::Reward;
    expected.Value = 2.5;
    // Platform is not set on the expected record, because the NULL in the row must leave the
    // default alone. The surplus column has no field and leaves no trace.
    EXPECT_EQ(rows[0], expected);

    // SQLite converts what a column holds to what the field is.
    auto converted = connection.Query<qmtest::Sample>("SELECT '12' AS Count, 3 AS Text, '1.5' AS Amount");
    ASSERT_EQ(converted.size(), 1u);
    // The conversion works in both directions: the text '12' becomes a number here, and the number
    // 3 becomes the text "3" on the next line.
    EXPECT_EQ(converted[0].Count, 12);
    EXPECT_EQ(converted[0].Text, "3");
    EXPECT_EQ(converted[0].Amount, 1.5);
}

}  // namespace
