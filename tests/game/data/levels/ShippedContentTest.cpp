/*
 * Runs the real asset folder through the loaders and holds the result to the rules that the level
 * model and the game's tables rely on. The fixture opens the asset catalogue and then the config
 * tables, both shared singletons, and closes them in the opposite order. Tests take level names
 * from the tables, turn the level text into a WordMap through LevelFileCodec and hand it to
 * ExpectConsistent. Others look at the word dictionary, the string keys and the calls of
 * LevelDataManager. A failure here can come from a bad data file as well as from bad code.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "game/data/levels/AssetName.h"
#include "game/data/config/ConfigCsvReader.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/levels/LevelFileCodec.h"
#include "support/PlayerFixture.h"

using namespace GameFramework::Config;
using namespace Gridquest::LevelDataStructure;

namespace {

// The game's own content, as the executable loads it.
class ShippedContentTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The catalogue has to be open before the tables, because tables are assets too: the
        // AbConfig loop below loads one through this same catalogue.
        engine::AssetCatalog::Instance().Initialize(std::filesystem::path(QM_FIXTURES_DIR) / "../../assets");
        ConfigTables::Instance().Init();
    }
    void TearDown() override {
        ConfigTables::Instance().Deinit();
        engine::AssetCatalog::Instance().Reset();
        PlayerTest::TearDown();
    }
};

// Uses EXPECT rather than ASSERT, so one run reports all the faults of a level, and the trace puts
// the level's name on them.
void ExpectConsistent(const WordMap& m, const std::string& name) {
    SCOPED_TRACE(name);
    int invalid = 0;
    std::map<std::string, std::vector<WordLine>> repeats;
    EXPECT_TRUE(m.CheckMapDimensionAndCharMapConsistency());
    EXPECT_TRUE(m.CheckIfMapCharsIsValid(invalid)) << "cell " << invalid;
    EXPECT_TRUE(m.CheckAnswerWordAndLineConsistency());
    EXPECT_TRUE(m.CheckCharMapAndAnswerWordConsistency());
    EXPECT_TRUE(m.CheckAnswerWordAndPromptWordConsistency());
    EXPECT_TRUE(m.CheckIfPromptWordValid());
    // The streamed part is evaluated only when the check fails, so begin() is not dereferenced
    // while the map of repeats is still empty.
    EXPECT_FALSE(m.CheckIfAnswerWordRepeat(repeats)) << repeats.begin()->first;
    for (const auto& hidden : m.HiddenWords) {
        EXPECT_NE(std::find(m.AnswerWords.begin(), m.AnswerWords.end(), hidden), m.AnswerWords.end()) << hidden;
    }
}

}  // namespace

TEST_F(ShippedContentTest, EveryLevelPassesTheModelsChecks) {
    const auto& tables = ConfigTables::Instance();
    // These stop the test at once: with an empty table the loops below would run zero times and
    // prove nothing.
    ASSERT_GE(tables.MainLevelAndroidTable().size(), 300u);
    ASSERT_GE(tables.DailyQuoteLevelTable().size(), 62u);

    std::set<GridquestType> kinds;
    bool hidden = false;
    // Pairs are rows first, then columns, so {7, 6} is a grid of 42 cells, 7 high and 6 wide.
    const std::pair<int, int> layouts[] = {{4, 4}, {5, 5}, {6, 6}, {7, 6}, {8, 7}, {9, 8}, {10, 9}};
    int previousCells = 0;
    for (const auto& row : tables.MainLevelAndroidTable()) {
        for (const auto& name : {row.LevelName, row.LevelNameIN}) {
            WordMap m = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText(name));
            ExpectConsistent(m, name);
            EXPECT_NE(m.SearchType, GridquestType::Sentence) << name;
            EXPECT_NE(std::find(std::begin(layouts), std::end(layouts), std::pair{m.Row, m.Column}), std::end(layouts)) << name;
            // previousCells carries over from LevelName to LevelNameIN and on to the next row, so
            // both series share one rising order. After a 5 x 5 grid (25 cells) another 25 passes,
            // but a 4 x 4 grid (16) fails.
            EXPECT_GE(m.Row * m.Column, previousCells) << name << ": grids grow with the level";
            previousCells = m.Row * m.Column;
            kinds.insert(m.SearchType);
            hidden = hidden || !m.HiddenWords.empty();
        }
    }
    // Sentence levels are refused inside the loop, so these are four distinct other kinds, and at
    // least one level must have hidden words.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(hidden);

    for (const auto& row : tables.DailyQuoteLevelTable()) {
        WordMap m = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText(row.LevelName));
        ExpectConsistent(m, row.LevelName);
        EXPECT_EQ(m.SearchType, GridquestType::Sentence) << row.LevelName;
        EXPECT_FALSE(m.Title.empty()) << row.LevelName;
        // Each '@' in the sentence is a gap that takes one prompt word, so "A @ day" needs exactly
        // one prompt.
        EXPECT_EQ(static_cast<std::size_t>(std::count(m.Sentence.begin(), m.Sentence.end(), '@')), m.PromptWords.size())
            << row.LevelName;
    }
}

TEST_F(ShippedContentTest, VariantLevelsAndPicturesHaveSafeNames) {
    auto& catalog = engine::AssetCatalog::Instance();
    for (const auto& location : catalog.Locations()) {
        // Picks the variant copies of the main level table; other labelled tables and unlabelled
        // assets are passed over.
        if (!location.HasLabel("AbConfig") || ConfigTables::TableNameOfKey(location.primaryKey) != "MainLevelAndroid") continue;
        auto handle = catalog.Load<engine::TextAsset>(location);
        // The rows are parsed out of the text before the handle is released, and the loop below
        // works on the rows alone.
        auto rows = ConfigCsvReader::ReadConfig<MainLevelAndroid>(handle.WaitForCompletion()->Text());
        handle.Release();
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) ExpectConsistent(LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText(row.LevelName)), row.LevelName);
    }
    for (const auto& row : ConfigTables::Instance().BgSetTable()) {
        // CheckAssetName reports a bad name by throwing, so a picture name passes when nothing is
        // thrown.
        EXPECT_NO_THROW(CheckAssetName(row.BgName, "Background"));
        EXPECT_LE(row.levelID, 1900);
    }
    EXPECT_EQ(ConfigTables::Instance().BgSetTable().size() % 4, 0u);
    EXPECT_EQ(ConfigTables::Instance().ItemUnlockSequenceTable().size(), 45u);
}

TEST_F(ShippedContentTest, LexiconAndStrings) {
    const auto& tables = ConfigTables::Instance();
    // The two hits differ in case on purpose: a word is found whether it is given in lower case or
    // with a capital.
    EXPECT_TRUE(tables.BonusWordDictionary().Contains("garden"));
    EXPECT_TRUE(tables.BonusWordDictionary().Contains("House"));
    EXPECT_FALSE(tables.BonusWordDictionary().Contains("zz"));
    EXPECT_GT(tables.BonusWordDictionary().Count(), 50000u);
    // Every string key a table names is in the string table.
    for (const auto& row : tables.BgSetTable()) {
        for (int key : {row.CountryKey, row.BadgeTitleKey, row.BadgeContentKey}) EXPECT_EQ(tables.StringTableDict().count(key), 1u) << key;
    }
    for (const auto& row : tables.LoadingQuoteTable()) EXPECT_EQ(tables.StringTableDict().count(row.ContentKey), 1u);
}

TEST_F(ShippedContentTest, LevelLoadsThroughTheCatalogue) {
    EXPECT_EQ(LevelDataManager::GetMinClassicLevelID(), 1);
    WordMap first = LevelDataManager::LoadRealWordMapConfig(1, LevelMode::Classic);
    EXPECT_EQ(first.Row, 4);
    WordMap daily = LevelDataManager::LoadWordMapConfig(LevelDataManager::GetMaxDailyChallengeLevelID(), LevelMode::DailyChallenge);
    EXPECT_EQ(daily.SearchType, GridquestType::Sentence);
    // An ID with no level behind it throws, while a level with no saved board gives an empty
    // optional, so callers handle the two differently.
    EXPECT_THROW(LevelDataManager::LoadWordMapConfig(100000, LevelMode::Classic), std::out_of_range);
    EXPECT_FALSE(LevelDataManager::LoadSavedMapConfig(1, LevelMode::Classic).has_value());
}
