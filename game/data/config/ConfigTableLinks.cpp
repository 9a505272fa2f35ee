/*
 * Walks the loaded tables and stops at the first reference that leads nowhere. The tables have to
 * be filled before the call, which is why ConfigTables::Init makes it after its last load.
 * References by id go through Expect, which looks in the target's dictionary and builds the
 * message only on a miss. Level names have no dictionary, so they are gathered into a set first,
 * and level ids are compared with their neighbours.
 */
#include "game/data/config/ConfigTableLinks.h"

#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/data/config/ConfigTables.h"

namespace GameFramework::Config {

namespace {

// Gives messages such as "ColorSequence row 3 names ColorID 12, which ColorSet (40 rows) does not
// have". The row count helps to tell a table that was cut short from a single wrong id.
[[noreturn]] void Missing(const std::string& table, const std::string& row, const std::string& what,
                          const std::string& target, std::size_t targetRows) {
    throw std::runtime_error(table + " row " + row + " names " + what + ", which " + target + " (" +
                             std::to_string(targetRows) + " rows) does not have");
}

// `dict` is searched, while `targetRows` only supplies the count for the message. A key that is
// not a string goes through std::to_string and so must be a number.
template <class Rows, class Dict, class Key>
void Expect(const Dict& dict, const Key& key, const std::string& table, const std::string& row, const std::string& column,
            const std::string& target, const Rows& targetRows) {
    if (dict.find(key) == dict.end()) {
        std::string shown;
        if constexpr (std::is_same_v<Key, std::string>) {
            shown = column + " \"" + key + "\"";
        } else {
            shown = column + " " + std::to_string(key);
        }
        Missing(table, row, shown, target, targetRows.size());
    }
}

// Compares each row with the one before it, so order matters: 7, 8, 10 fails at 10, and a repeated
// or unsorted id fails too. The first id may be any number, and a table of no rows or one row
// passes.
template <class Rows>
void ExpectConsecutiveIds(const Rows& rows, const std::string& table) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].LevelID != rows[i - 1].LevelID + 1) {
            throw std::runtime_error(table + ": LevelID " + std::to_string(rows[i].LevelID) + " follows " +
                                     std::to_string(rows[i - 1].LevelID) + "; level ids count up by one");
        }
    }
}

}  // namespace

void CheckConfigTableLinks(const ConfigTables& t) {
    const auto& strings = t.StringTableDict();
    const auto& stringRows = t.StringTable();
    const std::string kStrings = "StringDescription";
    for (const auto& r : t.BgSetTable()) {
        const std::string row = std::to_string(r.BgID);
        Expect(strings, r.CountryKey, "BgSet", row, "CountryKey", kStrings, stringRows);
        Expect(strings, r.BadgeTitleKey, "BgSet", row, "BadgeTitleKey", kStrings, stringRows);
        Expect(strings, r.BadgeContentKey, "BgSet", row, "BadgeContentKey", kStrings, stringRows);
    }
    for (const auto& r : t.LoadingQuoteTable()) {
        Expect(strings, r.ContentKey, "LoadingQuote", std::to_string(r.QuoteID), "ContentKey", kStrings, stringRows);
    }
    for (const auto& r : t.NotificationDataTable()) {
        Expect(strings, r.titleKey, "NotificationData", std::to_string(r.id), "titleKey", kStrings, stringRows);
        Expect(strings, r.contentKey, "NotificationData", std::to_string(r.id), "contentKey", kStrings, stringRows);
    }
    for (const auto& r : t.TravelItemsTable()) {
        Expect(strings, r.ItemNameKey, "TravelItems", std::to_string(r.ItemID), "ItemNameKey", kStrings, stringRows);
    }
    for (const auto& r : t.ColorSequenceTable()) {
        // An empty color list passes, as there is nothing to look up.
        for (int color : r.ColorList) {
            Expect(t.ColorSetTableDict(), color, "ColorSequence", std::to_string(r.SequenceID), "ColorID", "ColorSet",
                   t.ColorSetTable());
        }
    }
    for (const auto& r : t.ItemUnlockSequenceTable()) {
        Expect(t.TravelItemsTableDict(), r.ItemID, "ItemUnlockSequence", std::to_string(r.SequenceID), "ItemID",
               "TravelItems", t.TravelItemsTable());
    }
    // A prompt setting may belong to a main level under either of its two names or to a daily
    // quote level, so the names of both tables go into one set.
    std::set<std::string> levelNames;
    for (const auto& r : t.MainLevelAndroidTable()) {
        levelNames.insert(r.LevelName);
        levelNames.insert(r.LevelNameIN);
    }
    for (const auto& r : t.DailyQuoteLevelTable()) levelNames.insert(r.LevelName);
    for (const auto& r : t.PromptAreaSetTable()) {
        if (!levelNames.contains(r.LevelName)) {
            // The name could have come from either table, so the message gives both and the sum of
            // their rows.
            Missing("PromptAreaSet", "\"" + r.LevelName + "\"", "a level of that name", "MainLevelAndroid or DailyQuoteLevel",
                    t.MainLevelAndroidTable().size() + t.DailyQuoteLevelTable().size());
        }
    }
    ExpectConsecutiveIds(t.MainLevelAndroidTable(), "MainLevelAndroid");
    ExpectConsecutiveIds(t.DailyQuoteLevelTable(), "DailyQuoteLevel");
}

}  // namespace GameFramework::Config
