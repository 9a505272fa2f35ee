/*
 * Maps level ids to level names through the configuration tables, and from there to word maps,
 * versions and font rows. A word map comes from the saved record when DataCenter accepts that
 * record for the id and mode and the map decodes and can be played, otherwise from the level file.
 * Trouble in saved data ends in an empty result or a default, while an unknown id or a bad level
 * file throws. The saved-record readers must ask IsLevelDataValid before they touch the record.
 */
#include "game/data/levels/LevelDataManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Number.h"
#include "engine/core/Utf8.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/levels/LevelFileCodec.h"
#include "game/data/config/LocalizationManager.h"
#include "game/data/config/Version.h"
#include "game/data/levels/WordMapCheck.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeLevelData.h"

using GameFramework::Config::ConfigTables;

namespace {

// The texts the saved level record of `mode` holds; asked only after
// DataCenter vouched for the record through IsLevelDataValid.
struct SavedLevelTexts {
    std::string wordMap;
    std::string promptAreaSet;
    std::string version;
};

SavedLevelTexts SavedLevel(LevelMode mode) {
    const auto& dc = DataCenter::Instance();
    // Both arms are cast to the shared base because the two record types are different classes and
    // the conditional needs one common type.
    const LevelData& record = mode == LevelMode::DailyChallenge
                                  ? static_cast<const LevelData&>(dc.DailyChallengeLevelData())
                                  : static_cast<const LevelData&>(dc.ClassicLevelData());
    // A text the record does not have becomes empty, which the parsers below treat as nothing
    // saved.
    return {record.WordMap.value_or(""), record.WordMapPromptAreaSet.value_or(""), record.Version};
}

const ConfigTables& Tables() { return ConfigTables::Instance(); }

// The lowest id is simply that of the first row, with no search, so the table has to be sorted by
// LevelID for the Min and Max methods to hold. An empty table throws, since front() on it would be
// undefined.
template <class Rows>
int FirstId(const Rows& rows, const char* table) {
    if (rows.empty()) throw std::out_of_range(std::string("The table ") + table + " has no rows.");
    return rows.front().LevelID;
}

template <class Rows>
int LastId(const Rows& rows, const char* table) {
    if (rows.empty()) throw std::out_of_range(std::string("The table ") + table + " has no rows.");
    return rows.back().LevelID;
}

// Gives a reference into the table, not a copy, so it is good only as long as the table's row is.
template <class Dict>
const typename Dict::mapped_type& RowOf(const Dict& dict, int levelID, const char* table) {
    auto it = dict.find(levelID);
    if (it == dict.end()) throw std::out_of_range("Level " + std::to_string(levelID) + " is not in " + table + ".");
    return it->second;
}

}  // namespace

int LevelDataManager::GetMinClassicLevelID() { return FirstId(Tables().MainLevelAndroidTable(), "MainLevelAndroid"); }
int LevelDataManager::GetMaxClassicLevelID() { return LastId(Tables().MainLevelAndroidTable(), "MainLevelAndroid"); }
int LevelDataManager::GetMinDailyChallengeLevelID() { return FirstId(Tables().DailyQuoteLevelTable(), "DailyQuoteLevel"); }
int LevelDataManager::GetMaxDailyChallengeLevelID() { return LastId(Tables().DailyQuoteLevelTable(), "DailyQuoteLevel"); }

int LevelDataManager::GetNextLevelID(int levelID, LevelMode levelMode) {
    switch (levelMode) {
        case LevelMode::Classic:
            return GetNextClassicLevelID(levelID);
        case LevelMode::DailyChallenge:
            return GetNextDailyChallengeLevelID(levelID);
    }
    // Reached only by a value that is neither mode.
    return -1;
}

// An id below the first row starts at the first level. There is no upper bound here: after the
// last row the result is an id without a row, for which GetWordMapConfig throws.
int LevelDataManager::GetNextClassicLevelID(int levelID) {
    int first = GetMinClassicLevelID();
    return levelID < first ? first : levelID + 1;
}

int LevelDataManager::GetNextDailyChallengeLevelID(int levelID) {
    // After the last daily level the first follows.
    return levelID < GetMaxDailyChallengeLevelID() ? levelID + 1 : GetMinDailyChallengeLevelID();
}

std::string LevelDataManager::GetWordMapConfig(int levelID, LevelMode levelMode) {
    switch (levelMode) {
        case LevelMode::Classic:
            return GetClassicLevelWordMapConfig(levelID);
        case LevelMode::DailyChallenge:
            return GetDailyChallengeWordMapConfig(levelID);
    }
    return {};
}

std::string LevelDataManager::GetClassicLevelWordMapConfig(int levelID) {
    const auto& row = RowOf(Tables().MainLevelAndroidTableDict(), levelID, "MainLevelAndroid");
    // One id can stand for two level files, depending on the localization. The font row is looked
    // up by this name too, so it follows the same choice.
    return LocalizationManager::IsIndian() ? row.LevelNameIN : row.LevelName;
}

std::string LevelDataManager::GetDailyChallengeWordMapConfig(int levelID) {
    return RowOf(Tables().DailyQuoteLevelTableDict(), levelID, "DailyQuoteLevel").LevelName;
}

LevelDataManager::WordMap LevelDataManager::LoadWordMapConfig(int levelID, LevelMode levelMode) {
    // Stays outside the try block so that an unknown id leaves as std::out_of_range and is not
    // reported as a bad file.
    std::string name = GetWordMapConfig(levelID, levelMode);
    const std::string file = "WordMap/" + name + ".json";
    WordMap map;
    try {
        map = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText(name));
    } catch (const std::exception& e) {
        throw LevelFileError(file + ": " + e.what());
    }
    // Checked after the try block: thrown inside it, this error would be caught there and get the
    // file name put in front twice.
    if (std::string reason = Gridquest::LevelDataStructure::FindUnplayableReason(map); !reason.empty()) {
        throw LevelFileError(file + " cannot be played: " + reason);
    }
    return map;
}

std::optional<LevelDataManager::WordMap> LevelDataManager::DecodeSavedWordMap(std::string_view savedMap,
                                                                             std::string* problem) {
    // Leaves `problem` untouched, which lets the caller tell "nothing saved" from "saved but
    // unusable".
    if (savedMap.empty()) return std::nullopt;
    std::string reason;
    try {
        WordMap map = LevelFileCodec::ReadWordMap(LevelFileCodec::DecodeSavedMap(savedMap));
        reason = Gridquest::LevelDataStructure::FindUnplayableReason(map);
        if (reason.empty()) return map;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (problem) *problem = std::move(reason);
    return std::nullopt;
}

std::optional<LevelDataManager::WordMap> LevelDataManager::LoadSavedMapConfig(int levelID, LevelMode levelMode) {
    if (!DataCenter::Instance().IsLevelDataValid(levelID, levelMode)) return std::nullopt;
    std::string problem;
    auto map = DecodeSavedWordMap(SavedLevel(levelMode).wordMap, &problem);
    // An empty problem means the record holds no map, which is no cause for a warning.
    if (!map && !problem.empty()) {
        // Level play then takes the file's map and writes it into the record.
        const char* record = levelMode == LevelMode::DailyChallenge ? "DailyChallengeLevelData" : "ClassicLevelData";
        engine::Debug::LogWarning(std::string("Saves/") + record + ".bin: the saved word map of level " +
                                  std::to_string(levelID) + " cannot be used (" + problem + "); using WordMap/" +
                                  GetWordMapConfig(levelID, levelMode) + ".json instead");
    }
    return map;
}

// Tries the saved map first, so progress kept in it wins over the file. Errors of the level file
// reach the caller only when there is no usable saved map.
LevelDataManager::WordMap LevelDataManager::LoadRealWordMapConfig(int levelID, LevelMode levelMode) {
    if (auto saved = LoadSavedMapConfig(levelID, levelMode)) return std::move(*saved);
    return LoadWordMapConfig(levelID, levelMode);
}

std::vector<std::uint32_t> LevelDataManager::ParseSavedVersion(std::string_view savedVersion) {
    try {
        // Parts() refers into a temporary Version; returning by value copies the list before that
        // temporary is gone.
        return Version(savedVersion).Parts();
    } catch (const std::invalid_argument&) {
        // An empty or malformed text counts as version 1.0.0, as does a record that is not valid
        // for the level.
        return Version::Default().Parts();
    }
}

std::vector<std::uint32_t> LevelDataManager::LoadSavedVersion(int levelID, LevelMode levelMode) {
    if (!DataCenter::Instance().IsLevelDataValid(levelID, levelMode)) return Version::Default().Parts();
    return ParseSavedVersion(SavedLevel(levelMode).version);
}

std::optional<LevelDataManager::PromptAreaSetRow> LevelDataManager::GetCustomFontConfig(int levelID, LevelMode levelMode) {
    const auto& dict = Tables().PromptAreaSetTableDict();
    // The table is keyed by level name, not by id. A level without a row is normal and gives none,
    // but an unknown id still throws.
    auto it = dict.find(GetWordMapConfig(levelID, levelMode));
    if (it == dict.end()) return std::nullopt;
    return it->second;
}

// The field order must match ParseSavedCustomFontConfig, which reads the text back by position. No
// row gives an empty text, which is read back as none.
std::string LevelDataManager::GetCustomFontConfigString(const PromptAreaSetRow* row) {
    if (!row) return {};
    return row->LevelName + "," + std::to_string(row->FontSize) + "," + std::to_string(row->Row0) + "," +
           std::to_string(row->Row1) + "," + std::to_string(row->Row2);
}

std::optional<LevelDataManager::PromptAreaSetRow> LevelDataManager::ParseSavedCustomFontConfig(std::string_view savedFont) {
    if (savedFont.empty()) return std::nullopt;
    auto fields = engine::Utf8::Split(engine::Utf8::Trim(savedFont), ',');
    // Fields past the fifth are ignored. "Rain,40,1,2,3" gives the name Rain, FontSize 40 and Row0
    // to Row2 as 1, 2 and 3.
    if (fields.size() < 5) return std::nullopt;
    PromptAreaSetRow row;
    row.LevelName = fields[0];
    // All or nothing: one number that does not parse discards the whole row, so no half-filled row
    // gets out.
    if (!engine::TryParseInt(fields[1], row.FontSize) || !engine::TryParseInt(fields[2], row.Row0) ||
        !engine::TryParseInt(fields[3], row.Row1) || !engine::TryParseInt(fields[4], row.Row2)) {
        return std::nullopt;
    }
    return row;
}

std::optional<LevelDataManager::PromptAreaSetRow> LevelDataManager::GetSavedCustomFontConfig(int levelID,
                                                                                             LevelMode levelMode) {
    if (!DataCenter::Instance().IsLevelDataValid(levelID, levelMode)) return std::nullopt;
    return ParseSavedCustomFontConfig(SavedLevel(levelMode).promptAreaSet);
}
