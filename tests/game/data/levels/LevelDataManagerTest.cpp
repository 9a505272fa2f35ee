/*
 * Tests how levels are picked, and how level maps, font settings and versions are read back from
 * saved strings. The fixture gives ConfigTables classic levels 3 to 5 and daily levels 10 to 12,
 * from which LevelDataManager answers. Saved maps pass through LevelFileCodec on the way out and
 * LevelDataManager on the way back. Bad saved text gives an empty optional, while an unknown level
 * id or a bad level name throws.
 */
#include <gtest/gtest.h>

#include "game/data/levels/AssetName.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/DataScrambler.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/levels/LevelFileCodec.h"

using namespace GameFramework::Config;
using namespace Gridquest::LevelDataStructure;

namespace {

class LevelDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& t = ConfigTables::Instance();
        // The ids start at 3 and not at 1, so a result taken from a row's position instead of its
        // id would show.
        t.LoadMainLevelAndroid("LevelID,LevelName,LevelNameIN\nint,string,string\n3,c3,c3_in\n4,c4,c4_in\n5,c5,c5_in\n");
        t.LoadDailyQuoteLevel("LevelID,LevelName\nint,string\n10,d10\n11,d11\n12,d12\n");
    }
    void TearDown() override { ConfigTables::Instance().Deinit(); }
};

}  // namespace

TEST_F(LevelDataManagerTest, NextLevelIdsAtBothEnds) {
    // An id below the first level leads to the first one, here 3.
    EXPECT_EQ(LevelDataManager::GetNextLevelID(0, LevelMode::Classic), 3);
    EXPECT_EQ(LevelDataManager::GetNextLevelID(3, LevelMode::Classic), 4);
    EXPECT_EQ(LevelDataManager::GetNextLevelID(5, LevelMode::Classic), 6);  // no upper bound
    EXPECT_EQ(LevelDataManager::GetNextLevelID(11, LevelMode::DailyChallenge), 12);
    // Daily levels wrap around: after the last id, 12, comes the first, 10. Classic ids just keep
    // counting.
    EXPECT_EQ(LevelDataManager::GetNextLevelID(12, LevelMode::DailyChallenge), 10);
    // Mode 2 is neither Classic nor DailyChallenge. It gives -1 for the id and an empty name,
    // without an exception.
    EXPECT_EQ(LevelDataManager::GetNextLevelID(3, static_cast<LevelMode>(2)), -1);
    EXPECT_EQ(LevelDataManager::GetWordMapConfig(3, static_cast<LevelMode>(2)), "");
    EXPECT_EQ(LevelDataManager::GetMaxClassicLevelID(), 5);
    EXPECT_EQ(LevelDataManager::GetWordMapConfig(11, LevelMode::DailyChallenge), "d11");
    EXPECT_THROW(LevelDataManager::GetWordMapConfig(9, LevelMode::Classic), std::out_of_range);
}

TEST_F(LevelDataManagerTest, SavedFontStrings) {
    PromptAreaSetRow row{"classic_007", 58, 3, 2, 1};
    std::string text = LevelDataManager::GetCustomFontConfigString(&row);
    EXPECT_EQ(text, "classic_007,58,3,2,1");
    EXPECT_EQ(LevelDataManager::GetCustomFontConfigString(nullptr), "");
    // Spaces around the saved text are ignored. After that it needs all five parts, with numbers
    // in the last four.
    auto parsed = LevelDataManager::ParseSavedCustomFontConfig(" " + text + " ");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->LevelName, "classic_007");
    EXPECT_EQ(parsed->Row2, 1);
    EXPECT_FALSE(LevelDataManager::ParseSavedCustomFontConfig("classic_007,58,3,2").has_value());
    EXPECT_FALSE(LevelDataManager::ParseSavedCustomFontConfig("classic_007,58,x,2,1").has_value());
    EXPECT_FALSE(LevelDataManager::ParseSavedCustomFontConfig("").has_value());
}

TEST_F(LevelDataManagerTest, SavedMapRoundTripAndBadSavedTexts) {
    WordMap m;
    m.ID = 42;
    m.SearchType = GridquestType::Rhyme;
    // Two rows of two columns match the four letters in CharID.
    m.Row = m.Column = 2;
    m.CharID = {'A', 'B', 'C', 'D'};
    m.Lines = {WordLine({0, 0}, {1, 0})};
    m.AnswerWords = {"AB"};
    m.PromptWords = {"ZB"};
    m.Title = "Rhymes";
    std::string saved = LevelFileCodec::EncodeSavedMap(m);
    auto back = LevelDataManager::DecodeSavedWordMap(saved);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ID, 42);
    EXPECT_EQ(back->SearchType, GridquestType::Rhyme);
    EXPECT_EQ(back->Lines[0].EndPoint2, (MapPosition{1, 0}));
    EXPECT_EQ(back->PromptWords, m.PromptWords);
    // Plain (unscrambled) saved maps read too.
    std::string plain = R"({"ID":7,"Row":1,"Column":2,"CharID":[65,66],"AnswerWords":["AB"],"PromptWords":["AB"],)"
                        R"("Lines":[{"EndPoint1":{"x":0,"y":0},"EndPoint2":{"x":1,"y":0}}]})";
    // Only the scrambling is optional; the saved text must be Base64 in either case. The numbers
    // 65 and 66 in CharID are the letters A and B.
    auto plainMap = LevelDataManager::DecodeSavedWordMap(DataScrambler::ToBase64(DataScrambler::Bytes(plain.begin(), plain.end())));
    ASSERT_TRUE(plainMap.has_value());
    EXPECT_EQ(plainMap->ID, 7);
    // Each text fails at a different stage: nothing to read, not Base64, and properly encoded JSON
    // whose ID is a string.
    for (std::string bad : {std::string(""), std::string("@@@"), DataScrambler::ToBase64(DataScrambler::EncodeText("{\"ID\":\"x\"}"))}) {
        EXPECT_FALSE(LevelDataManager::DecodeSavedWordMap(bad).has_value()) << bad;
    }
    EXPECT_EQ(LevelDataManager::ParseSavedVersion("1.4.2"), (std::vector<std::uint32_t>{1, 4, 2}));
    // An empty saved version reads as 1.0.0.
    EXPECT_EQ(LevelDataManager::ParseSavedVersion(""), (std::vector<std::uint32_t>{1, 0, 0}));
}

TEST_F(LevelDataManagerTest, UnsafeLevelNamesAreRejectedBeforeAnyPath) {
    // Either slash, a colon, a leading ".." and an empty name are all refused. "..x" shows that
    // the dots are enough without a separator.
    for (const char* name : {"../Config/BgSet", "a/b", "a\\b", "http:x", "", "..x"}) {
        EXPECT_THROW(CheckAssetName(name, "Level name"), std::invalid_argument) << name;
        // LoadLevelText must apply the same check itself, so a caller that skips CheckAssetName
        // gets the same exception.
        EXPECT_THROW(LevelFileCodec::LoadLevelText(name), std::invalid_argument) << name;
    }
    EXPECT_NO_THROW(CheckAssetName("classic_001", "Level name"));
}
