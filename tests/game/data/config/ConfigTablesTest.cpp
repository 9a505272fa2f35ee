/*
 * Exercises ConfigTables from in-memory texts up to a full Init over files in a temporary folder.
 * Tables load into a singleton as a row list and a dictionary by key; experiment variants are then
 * laid over the dictionary, chosen by the group the player has in each experiment. The fixture
 * supplies those groups from a map and clears both the tables and the asset catalog after each
 * test. Tests that read files write them first, initialize the catalog on that folder, and only
 * then call Init or InitABTestConfig.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string_view>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/File.h"
#include "game/data/config/ConfigCsvReader.h"
#include "game/data/config/ConfigTables.h"
#include "support/PlayerFixture.h"

using namespace GameFramework::Config;
using Plinthar::ExperimentGroup;

namespace {

// Names and types of the eleven BgSet columns. A text must begin with these two lines, and the
// rows from BgRow go straight after them.
const char* kBgHeader =
    "BgID,BadgeID,SkinID,CountryKey,BadgeTitleKey,BadgeContentKey,levelID,BadgeName,BgName,BgSY,BgBlur\n"
    "int,int,int,int,int,int,int,string,string,float,float\n";

// Builds one BgSet line with levelID set to four times the id: BgRow(2, "base_2") gives
// "2,1,1,1,1,1,8,badge,base_2,0,0".
std::string BgRow(int id, const std::string& bg) {
    return std::to_string(id) + ",1,1,1,1,1," + std::to_string(id * 4) + ",badge," + bg + ",0,0\n";
}

class ConfigTablesTest : public qmtest::PlayerTest {
protected:
    // Both singletons outlive the test, so they are emptied here, before the base fixture takes
    // down its own state.
    void TearDown() override {
        ConfigTables::Instance().Deinit();
        engine::AssetCatalog::Instance().Reset();
        PlayerTest::TearDown();
    }
    ConfigTables& T() { return ConfigTables::Instance(); }
    void LoadBase() { T().LoadBgSet(std::string(kBgHeader) + BgRow(1, "base_1") + BgRow(2, "base_2")); }
    // Reads the dictionary, not the row list, because overrides show only in the dictionary. An
    // absent id throws out_of_range from at().
    static std::string BgName(int id) { return ConfigTables::Instance().BgSetTableDict().at(id).BgName; }
    // The player's groups as the experiment groups would answer: A unless set.
    ConfigTables::ExperimentGroupOf Groups() {
        // Looks up groups_ at the time of the call, so a test may change a group between overlays.
        // It holds a pointer to the fixture and must not outlive it.
        return [this](std::string_view experiment) {
            auto it = groups_.find(experiment);
            return it == groups_.end() ? ExperimentGroup::A : it->second;
        };
    }
    // The transparent comparer std::less<> lets find take a string_view without building a string.
    std::map<std::string, ExperimentGroup, std::less<>> groups_;
};

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps "\n" as it is on every platform. The temporary stream closes at the end of
    // the statement, so the file is complete when Write returns.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST_F(ConfigTablesTest, OverrideReplacesAndAddsByKeyButKeepsTheRows) {
    LoadBase();
    // Key 2 is replaced and key 3 is new, so the dictionary grows from two entries to three while
    // the list stays at the two base rows.
    T().OverrideBgSet(std::string(kBgHeader) + BgRow(2, "new_2") + BgRow(3, "new_3"));
    ASSERT_EQ(T().BgSetTable().size(), 2u);
    EXPECT_EQ(T().BgSetTable()[1].BgName, "base_2");
    EXPECT_EQ(T().BgSetTableDict().size(), 3u);
    EXPECT_EQ(BgName(2), "new_2");
    EXPECT_EQ(BgName(3), "new_3");
}

TEST_F(ConfigTablesTest, RepeatedKeyIsAnError) {
    EXPECT_THROW(T().LoadBgSet(std::string(kBgHeader) + BgRow(1, "a") + BgRow(1, "b")), ConfigCsvError);
    EXPECT_THROW(T().LoadStringTable(R"({"StringDescriptions":[{"id":1},{"id":1}]})"), std::runtime_error);
}

TEST_F(ConfigTablesTest, OverlayFollowsThePlayersGroups) {
    // A key reads experiment/group/table.csv, with the group as a lower-case letter.
    const std::map<std::string, std::string> variants = {
        {"question_test_3/b/BgSet.csv", std::string(kBgHeader) + BgRow(1, "t3_b")},
        {"question_test_4/c/BgSet.csv", std::string(kBgHeader) + BgRow(2, "t4_c")},
        {"question_test_4/b/BgSet.csv", std::string(kBgHeader) + BgRow(2, "t4_b")},
        {"other_test/b/BgSet.csv", std::string(kBgHeader) + BgRow(1, "other")},
    };
    struct Case {
        ExperimentGroup test3, test4;
        const char* bg1;
        const char* bg2;
    };
    // A group without a file of its own leaves the base row alone: C in question_test_3 has no
    // variant here, so background 1 stays "base_1" while question_test_4 still applies its b row.
    const Case cases[] = {
        {ExperimentGroup::A, ExperimentGroup::A, "base_1", "base_2"},
        {ExperimentGroup::B, ExperimentGroup::A, "t3_b", "base_2"},
        {ExperimentGroup::A, ExperimentGroup::C, "base_1", "t4_c"},
        {ExperimentGroup::C, ExperimentGroup::B, "base_1", "t4_b"},
        {ExperimentGroup::Invalidate, ExperimentGroup::D, "base_1", "base_2"},
    };
    for (const auto& c : cases) {
        qmtest::LogCapture log;
        // Loaded again on each pass, since the overlay of the previous case has changed the
        // dictionary.
        LoadBase();
        groups_["question_test_3"] = c.test3;
        groups_["question_test_4"] = c.test4;
        T().LoadAllABTestConfigCoverData(variants, Groups());
        EXPECT_EQ(BgName(1), c.bg1);
        EXPECT_EQ(BgName(2), c.bg2);
        // The log line for the unknown experiment is expected in every case, whatever the player's
        // groups, and its row "other" must not reach background 1.
        EXPECT_TRUE(log.Contains("当前版本逻辑没有这个实验：other_test"));
    }
}

TEST_F(ConfigTablesTest, OverlayStopsAtAnUnknownTable) {
    LoadBase();
    groups_["question_test_3"] = ExperimentGroup::B;
    qmtest::LogCapture log;
    // Atlas comes before BgSet both in the list and in key order. Meeting it ends the overlay, so
    // the valid BgSet variant after it is not applied, although the player is in group B.
    T().LoadAllABTestConfigCoverData({{"question_test_3/b/Atlas.csv", "x"},
                                      {"question_test_3/b/BgSet.csv", std::string(kBgHeader) + BgRow(1, "t3_b")}},
                                     Groups());
    EXPECT_TRUE(log.Contains("[abtest] 字典里没有：name == Atlas"));
    EXPECT_EQ(BgName(1), "base_1");
}

TEST_F(ConfigTablesTest, VariantTablesByAssetKey) {
    // Variant tables are kept apart from the base table and looked up by experiment, group and id.
    // An id missing from a loaded variant and a group that was not loaded both give nullptr.
    T().LoadAllABTestConfig({{"question_test_4/c/BgSet.csv", std::string(kBgHeader) + BgRow(5, "v")}});
    ASSERT_NE(T().GetABTestBgSet("question_test_4", "c", 5), nullptr);
    EXPECT_EQ(T().GetABTestBgSet("question_test_4", "c", 5)->BgName, "v");
    EXPECT_EQ(T().GetABTestBgSet("question_test_4", "c", 6), nullptr);
    EXPECT_EQ(T().GetABTestBgSet("question_test_4", "b", 5), nullptr);
    // The name is the last part of the key without ".csv", however many folders come before it.
    EXPECT_EQ(ConfigTables::TableNameOfKey("x/question_test_3/b/MainLevelAndroid.csv"), "MainLevelAndroid");
}

TEST_F(ConfigTablesTest, InitNamesTheFileAndLineOfABadTable) {
    qmtest::TempDir dir;
    std::filesystem::path shipped = std::filesystem::path(QM_FIXTURES_DIR) / "../../assets";
    // Works on a copy, so the test can break and remove tables without touching the real ones.
    // Without the recursive option, copy takes only the files directly inside the folder.
    std::filesystem::copy(shipped / "Config", dir.Path() / "Config");
    Write(dir.Path() / "catalog.json", R"({"groups":[{"dir":"Config","labels":["Config"],"address":"name"}]})");
    auto& catalog = engine::AssetCatalog::Instance();
    catalog.Initialize(dir.Path());
    T().Init();  // the shipped tables load
    EXPECT_GE(T().MainLevelAndroidTable().size(), 300u);

    Write(dir.Path() / "Config/ColorSet.csv", "ColorID,ColorDynamic,ColorStatic\nint,string,string\n1,a,b\nbad,c,d\n");
    catalog.Initialize(dir.Path());
    try {
        T().Init();
        ADD_FAILURE() << "a bad table loaded";
    } catch (const std::exception& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("ColorSet.csv: line 4"), std::string::npos) << message;
    }

    // With the file gone, Init must fail and name the table instead of carrying on with the rows
    // it had before.
    std::filesystem::remove(dir.Path() / "Config/ColorSet.csv");
    catalog.Initialize(dir.Path());
    try {
        T().Init();
        ADD_FAILURE() << "a missing table went unnoticed";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"ColorSet\" is missing"), std::string::npos) << e.what();
    }
}

// A text the game fills in must take what its use passes, or start-up stops
// on it rather than showing a screen half drawn.
TEST_F(ConfigTablesTest, InitRefusesAFormatTextItsUseCannotFill) {
    qmtest::TempDir dir;
    std::filesystem::path shipped = std::filesystem::path(QM_FIXTURES_DIR) / "../../assets";
    std::filesystem::copy(shipped / "Config", dir.Path() / "Config");
    Write(dir.Path() / "catalog.json", R"({"groups":[{"dir":"Config","labels":["Config"],"address":"name"}]})");
    const std::string strings = engine::File::ReadAllText(dir.Path() / "Config/StringDescription.json");
    // Writes a string table in which one description is replaced, then initializes the catalog
    // again. It starts from the original text each time, so edits from earlier cases do not pile
    // up.
    auto withText = [&](int id, const std::string& from, const std::string& to) {
        std::string text = strings;
        // The comma ends the number, so a search for id 74 cannot stop at an id such as 740.
        const std::string entry = "\"id\": " + std::to_string(id) + ",";
        const auto at = text.find("\"description\": \"" + from + "\"", text.find(entry));
        EXPECT_NE(at, std::string::npos) << id;
        // 17 is the length of the text around the old value: 16 characters up to and including the
        // opening quote, plus the closing quote. For "Level {0}" that replaces 9 + 17 = 26
        // characters.
        text.replace(at, from.size() + 17, "\"description\": \"" + to + "\"");
        Write(dir.Path() / "Config/StringDescription.json", text);
        engine::AssetCatalog::Instance().Initialize(dir.Path());
    };
    // Refused are placeholders with an index beyond what the use passes, such as {2} where the
    // original has {0} and {1}, and braces left open. Doubled braces are literal text, width and
    // format parts are allowed, and a text may leave values unused, as "Soon" does.
    const struct {
        int id;
        const char* shipped;
        const char* text;
        bool loads;
    } cases[] = {
        {74, "Level {0}", "Level {7}", false},
        {74, "Level {0}", "Level {", false},
        {74, "Level {0}", "Level {0", false},
        {76, "Next quote in {0}h {1}m", "Next quote in {2}h", false},
        {395, "{0}:{1}:{2}", "{0}:{1}:{3}", false},
        {74, "Level {0}", "Level {{0}} {0,4:D3}", true},
        {76, "Next quote in {0}h {1}m", "Soon", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        withText(c.id, c.shipped, c.text);
        try {
            T().Init();
            EXPECT_TRUE(c.loads) << "not refused";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(c.loads) << e.what();
            const std::string want = "StringDescription id " + std::to_string(c.id) + " \"" + c.text + "\" cannot be filled in";
            EXPECT_EQ(std::string(e.what()).rfind(want, 0), 0u) << e.what();
        }
    }
}

TEST_F(ConfigTablesTest, StartUpOverlayReadsTheVariantAssets) {
    qmtest::TempDir dir;
    Write(dir.Path() / "catalog.json", R"({"groups":[{"dir":"AbConfig","labels":["AbConfig"]}]})");
    Write(dir.Path() / "AbConfig/question_test_4/c/BgSet.csv", std::string(kBgHeader) + BgRow(2, "t4_c"));
    // This table is malformed on purpose. The player is in group C, so it must neither fail the
    // task nor change any row.
    Write(dir.Path() / "AbConfig/question_test_4/b/BgSet.csv", std::string(kBgHeader) + "not a row\n");
    engine::AssetCatalog::Instance().Initialize(dir.Path());
    LoadBase();
    groups_["question_test_4"] = ExperimentGroup::C;
    auto task = T().InitABTestConfig(Groups());
    // The task moves on as Step runs. The limit of ten turns a task that does not finish into a
    // failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(BgName(2), "t4_c");
    EXPECT_EQ(BgName(1), "base_1");
}

TEST_F(ConfigTablesTest, LexiconLowerCasesBothWays) {
    // The stored word and the word asked for are both lower-cased, so "Apple" is found as "APPLE".
    // "pea" is only the beginning of a stored word and does not count.
    T().LoadWordDictionary(R"({"Words":["Apple","pear"]})");
    EXPECT_TRUE(T().BonusWordDictionary().Contains("APPLE"));
    EXPECT_TRUE(T().BonusWordDictionary().Contains("pear"));
    EXPECT_FALSE(T().BonusWordDictionary().Contains("pea"));
    EXPECT_THROW(T().LoadWordDictionary(R"({"Words":[1]})"), std::runtime_error);
    EXPECT_THROW(T().LoadWordDictionary("not json"), std::exception);
}
