/*
 * Feeds small CSV texts to ConfigCsvReader and compares the typed rows that come back. Each text
 * starts with a line of column names and a line of types, and the cells below them land in the
 * fields that QM_FIELDS lists for the row type. The tests go through line endings, the cell syntax
 * of each type, number parsing under another locale, and the wording of errors.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "game/data/config/ConfigCsvReader.h"
#include "game/data/config/ConfigRows.h"

using namespace GameFramework::Config;

namespace {

struct Sample {
    int Id = 0;
    float Scale = 0;
    std::string Text;
    std::string Long;
    std::vector<int> Ints;
    std::vector<std::string> Names;
    engine::Vector3 Offset;
    std::vector<engine::Vector3> Path;
    QM_FIELDS(Sample, Id, Scale, Text, Long, Ints, Names, Offset, Path)
};

}  // namespace

TEST(ConfigCsvReaderTest, CrLfAndLfGiveTheSameRows) {
    // The blank line sits at the end of one text and between the rows of the other. Both must be
    // skipped, so two rows come out either way.
    const std::string lf = "Id,Text\nint,string\n1,one\n2,two\n\n";
    const std::string crlf = "Id,Text\r\nint,string\r\n1,one\r\n\r\n2,two\r\n";
    for (const auto& text : {lf, crlf}) {
        auto rows = ConfigCsvReader::ReadConfig<Sample>(text);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Id, 1);
        EXPECT_EQ(rows[1].Text, "two");
    }
}

TEST(ConfigCsvReaderTest, CellRules) {
    // Spaces around column names and types are dropped. In a LongString or vector cell '@' stands
    // for a comma, which would otherwise end the cell, and '|' parts list items, so "[4||5]" gives
    // 4 and 5 with the empty item left out.
    const std::string text =
        " Id , Scale ,Text,Long,Ints,Names,Offset,Path\n"
        "int,float,string, LongString ,int[],string[],vector3,vector3[]\n"
        "7, 0.5 , a@b ,x@y ,[4||5],[ red | blue ],(1@2.5@-3),[(0@0@0)|(1@1@1)]\n"
        "8,,,,,,,\n";
    auto rows = ConfigCsvReader::ReadConfig<Sample>(text);
    ASSERT_EQ(rows.size(), 2u);
    const Sample& r = rows[0];
    EXPECT_EQ(r.Id, 7);
    EXPECT_FLOAT_EQ(r.Scale, 0.5f);
    EXPECT_EQ(r.Text, "a@b");  // '@' stays in a plain text column
    EXPECT_EQ(r.Long, "x,y ");  // not trimmed
    EXPECT_EQ(r.Ints, (std::vector<int>{4, 5}));
    EXPECT_EQ(r.Names, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(r.Offset, (engine::Vector3{1, 2.5f, -3}));
    ASSERT_EQ(r.Path.size(), 2u);
    EXPECT_EQ(r.Path[1], (engine::Vector3{1, 1, 1}));
    // Empty cells keep the defaults.
    EXPECT_EQ(rows[1].Id, 8);
    EXPECT_TRUE(rows[1].Ints.empty());
    EXPECT_EQ(rows[1].Text, "");
}

TEST(ConfigCsvReaderTest, FloatsAreEnUsWhateverTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    std::string saved = previous ? previous : "C";
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_FLOAT_EQ(ConfigCsvReader::ParseFloat("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(ConfigCsvReader::ParseFloat(" 1,000.25 "), 1000.25f);
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked under the C locale only";
}

TEST(ConfigCsvReaderTest, ErrorsNameTheLine) {
    struct Case {
        std::string text;
        std::string fragment;
    };
    const Case cases[] = {
        {"Id,Nope\nint,int\n1,2\n", "line 1: column \"Nope\""},
        {"Id,Text\nint,string\n\n1,a\n2\n", "line 5: the row has 1 cells"},
        {"Id,Text\nint,string\n1,a\nx,b\n", "line 4: column \"Id\": bad cell \"x\""},
        {"Id,Text\n", "a line of column names and a line of types"},
    };
    for (const auto& c : cases) {
        try {
            ConfigCsvReader::ReadConfig<Sample>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConfigCsvError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(ConfigCsvReaderTest, ShippedRowTypeReadsItsColumns) {
    // The type is spelled "longstring" here and "LongString" above; both turn '@' into a comma.
    auto rows = ConfigCsvReader::ReadConfig<DailyTaskRow>(
        "Id,Type,Title,Target,RewardTypes,RewardCount\nint,int,longstring,int,int[],int[]\n3,1,Pass 3@ then rest,3,[1|3],[50|1]\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Title, "Pass 3, then rest");
    EXPECT_EQ(rows[0].RewardCount, (std::vector<int>{50, 1}));
}
