/*
 * Plain structs that the table reader fills, one struct a row. QM_FIELDS lists the members that
 * the reader can reach by name, so a new column needs both a member and an entry there, spelled
 * exactly as in the header line. The initial values are what a row holds when its column is absent
 * or its cell is empty.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Record.h"

// The rows of the configuration tables; field names are the CSV column names.
// Fields whose names end in Key hold ids of the string table.
namespace GameFramework::Config {

// CheckConfigTableLinks requires the three Key fields of each row to exist in the string table.
struct BgSetRow {
    int BgID = 0;
    int BadgeID = 0;
    int SkinID = 0;
    int CountryKey = 0;
    int BadgeTitleKey = 0;
    int BadgeContentKey = 0;
    int levelID = 0;
    std::string BadgeName;
    std::string BgName;
    float BgSY = 0;
    float BgBlur = 0;
    QM_FIELDS(BgSetRow, BgID, BadgeID, SkinID, CountryKey, BadgeTitleKey, BadgeContentKey, levelID, BadgeName, BgName,
              BgSY, BgBlur)
};

struct ColorSequenceRow {
    int SequenceID = 0;
    // Each entry must be a ColorID of the ColorSet table; in the file they are written like 3|5|8.
    std::vector<int> ColorList;
    QM_FIELDS(ColorSequenceRow, SequenceID, ColorList)
};

struct ColorSetRow {
    int ColorID = 0;
    std::string ColorDynamic;
    std::string ColorStatic;
    QM_FIELDS(ColorSetRow, ColorID, ColorDynamic, ColorStatic)
};

struct DailyQuoteLevelRow {
    // Has to be one more than in the row before, or the link check fails.
    int LevelID = 0;
    std::string LevelName;
    QM_FIELDS(DailyQuoteLevelRow, LevelID, LevelName)
};

struct DailyTaskRow {
    int Id = 0;
    int Type = 0;
    std::string Title;
    int Target = 0;
    std::vector<int> RewardTypes;
    std::vector<int> RewardCount;
    QM_FIELDS(DailyTaskRow, Id, Type, Title, Target, RewardTypes, RewardCount)
};

struct ItemUnlockSequenceRow {
    int SequenceID = 0;
    // Must name a row of TravelItems.
    int ItemID = 0;
    QM_FIELDS(ItemUnlockSequenceRow, SequenceID, ItemID)
};

struct LoadingQuoteRow {
    int QuoteID = 0;
    int ContentKey = 0;
    QM_FIELDS(LoadingQuoteRow, QuoteID, ContentKey)
};

struct MainLevelAndroid {
    int LevelID = 0;
    // This name and LevelNameIN both count as level names when PromptAreaSet is checked.
    std::string LevelName;
    std::string LevelNameIN;
    QM_FIELDS(MainLevelAndroid, LevelID, LevelName, LevelNameIN)
};

struct MainLevelIOS {
    int LevelID = 0;
    std::string LevelName;
    std::string LevelNameIN;
    QM_FIELDS(MainLevelIOS, LevelID, LevelName, LevelNameIN)
};

struct NotificationDataRow {
    int id = 0;
    int titleKey = 0;
    int contentKey = 0;
    int weekDay = 0;
    int hour = 0;
    int minute = 0;
    QM_FIELDS(NotificationDataRow, id, titleKey, contentKey, weekDay, hour, minute)
};

struct PromptAreaSetRow {
    // Must match a level name of MainLevelAndroid or DailyQuoteLevel exactly.
    std::string LevelName;
    int FontSize = 0;
    int Row0 = 0;
    int Row1 = 0;
    int Row2 = 0;
    QM_FIELDS(PromptAreaSetRow, LevelName, FontSize, Row0, Row1, Row2)
};

struct TravelItemsRow {
    int ItemID = 0;
    int ItemNameKey = 0;
    std::string ItemLevel1;
    std::string ItemLevel2;
    std::string ItemLevel3;
    QM_FIELDS(TravelItemsRow, ItemID, ItemNameKey, ItemLevel1, ItemLevel2, ItemLevel3)
};

struct WordBrainRow {
    int Id = 0;
    int Target = 0;
    std::vector<int> RewardTypes;
    std::vector<int> RewardCount;
    QM_FIELDS(WordBrainRow, Id, Target, RewardTypes, RewardCount)
};

// One entry of the string table "StringDescription".
struct StringDescription {
    // Unique in the table: LoadStringTable, which reads these entries from JSON and not from CSV,
    // throws when an id occurs twice.
    int id = 0;
    std::string key;
    std::string description;
    int ID() const { return id; }
    const std::string& Key() const { return key; }
    const std::string& Description() const { return description; }
    QM_FIELDS(StringDescription, id, key, description)
};

}  // namespace GameFramework::Config
