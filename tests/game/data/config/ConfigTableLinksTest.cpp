/*
 * Checks that CheckConfigTableLinks finds an id or level name in one table that has no row in the
 * table it points to. LoadSmallTables fills the shared ConfigTables with a consistent set, which
 * must pass. Each case then replaces one table with a shorter one and expects a runtime_error that
 * names the pointing row, the absent key and the table that lacks it. All state lives in the
 * ConfigTables singleton, so the full set is loaded again before each cut.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/data/config/ConfigTableLinks.h"
#include "game/data/config/ConfigTables.h"

using namespace GameFramework::Config;

namespace {

// Every link the check follows, each once, in the smallest tables that hold it.
void LoadSmallTables(ConfigTables& t) {
    t.LoadStringTable(R"({"StringDescriptions": [{"id": 1, "key": "a", "description": "A"},
                                                 {"id": 2, "key": "b", "description": "B"}]})");
    t.LoadBgSet("BgID,BadgeID,SkinID,CountryKey,BadgeTitleKey,BadgeContentKey,levelID,BadgeName,BgName,BgSY,BgBlur\n"
                "int,int,int,int,int,int,int,string,string,float,float\n1,1,1,1,2,2,1,b,bg,0,0\n");
    t.LoadLoadingQuote("QuoteID,ContentKey\nint,int\n1,2\n");
    t.LoadNotificationData("id,titleKey,contentKey,weekDay,hour,minute\nint,int,int,int,int,int\n1,1,2,1,19,0\n");
    t.LoadTravelItems("ItemID,ItemNameKey,ItemLevel1,ItemLevel2,ItemLevel3\nint,int,string,string,string\n"
                      "1,1,i1,i2,i3\n2,2,j1,j2,j3\n");
    // The first row points to item 2, so cutting TravelItems down to item 1 makes row 1 the one
    // reported. ColorSequence puts color 2 first for the same effect.
    t.LoadItemUnlockSequence("SequenceID,ItemID\nint,int\n1,2\n2,1\n");
    t.LoadColorSet("ColorID,ColorDynamic,ColorStatic\nint,string,string\n1,#111111,#222222\n2,#333333,#444444\n");
    t.LoadColorSequence("SequenceID,ColorList\nint,int[]\n1,[2|1]\n");
    t.LoadMainLevelAndroid("LevelID,LevelName,LevelNameIN\nint,string,string\n1,c1,c1\n2,c2,c2_in\n3,c3,c3\n");
    t.LoadDailyQuoteLevel("LevelID,LevelName\nint,string\n1,d1\n2,d2\n");
    // "c2_in" matches the LevelNameIN of main level 2 and "d2" the LevelName of daily level 2, so
    // both sources of level names are needed for these two rows to pass.
    t.LoadPromptAreaSet("LevelName,FontSize,Row0,Row1,Row2\nstring,int,int,int,int\nc2_in,58,3,3,3\nd2,58,3,3,3\n");
}

class ConfigTableLinksTest : public ::testing::Test {
protected:
    void TearDown() override { ConfigTables::Instance().Deinit(); }
};

TEST_F(ConfigTableLinksTest, TablesCutShortAreNamedWithWhatPointsIntoThem) {
    auto& t = ConfigTables::Instance();
    LoadSmallTables(t);
    EXPECT_NO_THROW(CheckConfigTableLinks(t));

    // Each cut reloads a single table through its ordinary Load method, which replaces the rows
    // loaded before. In the last case every name is still found, and only the jump in LevelID from
    // 2 to 4 is wrong.
    const struct {
        const char* name;
        std::function<void(ConfigTables&)> cut;
        const char* message;
    } cases[] = {
        {"ColorSet", [](auto& t) { t.LoadColorSet("ColorID,ColorDynamic,ColorStatic\nint,string,string\n1,#1,#2\n"); },
         "ColorSequence row 1 names ColorID 2, which ColorSet (1 rows) does not have"},
        {"TravelItems", [](auto& t) { t.LoadTravelItems("ItemID,ItemNameKey,ItemLevel1,ItemLevel2,ItemLevel3\n"
                                                        "int,int,string,string,string\n1,1,a,b,c\n"); },
         "ItemUnlockSequence row 1 names ItemID 2, which TravelItems (1 rows) does not have"},
        {"the string table",
         [](auto& t) { t.LoadStringTable(R"({"StringDescriptions": [{"id": 1, "key": "a", "description": "A"}]})"); },
         "BgSet row 1 names BadgeTitleKey 2, which StringDescription (1 rows) does not have"},
        {"MainLevelAndroid",
         [](auto& t) { t.LoadMainLevelAndroid("LevelID,LevelName,LevelNameIN\nint,string,string\n1,c1,c1\n"); },
         "PromptAreaSet row \"c2_in\" names a level of that name, which MainLevelAndroid or DailyQuoteLevel"},
        {"a level row missing in the middle",
         [](auto& t) { t.LoadMainLevelAndroid("LevelID,LevelName,LevelNameIN\nint,string,string\n1,c1,c1\n2,c2,c2_in\n4,c4,c4\n"); },
         "MainLevelAndroid: LevelID 4 follows 2; level ids count up by one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSmallTables(t);
        c.cut(t);
        try {
            CheckConfigTableLinks(t);
            ADD_FAILURE() << "not refused";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, so this tests for a prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
