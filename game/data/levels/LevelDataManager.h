#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/config/ConfigRows.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/levels/WordMap.h"

// Which level comes next, which level file belongs to a level id, and where
// the word map of a level comes from. Classic levels are the rows of
// MainLevelAndroid, daily levels those of DailyQuoteLevel, in file order.
class LevelDataManager {
public:
    using WordMap = Gridquest::LevelDataStructure::WordMap;
    using PromptAreaSetRow = GameFramework::Config::PromptAreaSetRow;

    static int GetMinClassicLevelID();
    static int GetMaxClassicLevelID();
    static int GetMinDailyChallengeLevelID();
    static int GetMaxDailyChallengeLevelID();

    static int GetNextLevelID(int levelID, LevelMode levelMode);
    static int GetNextClassicLevelID(int levelID);
    static int GetNextDailyChallengeLevelID(int levelID);

    // The level's name; throws std::out_of_range for an id not in the table.
    static std::string GetWordMapConfig(int levelID, LevelMode levelMode);
    static std::string GetClassicLevelWordMapConfig(int levelID);
    static std::string GetDailyChallengeWordMapConfig(int levelID);

    // Throws when the level is unknown or its file cannot be read.
    // Throws LevelFileError naming the file when it cannot be loaded, read
    // or played to its end.
    static WordMap LoadWordMapConfig(int levelID, LevelMode levelMode);
    // None, with one warning, for a saved map that cannot be read or played.
    static std::optional<WordMap> LoadSavedMapConfig(int levelID, LevelMode levelMode);
    static WordMap LoadRealWordMapConfig(int levelID, LevelMode levelMode);
    static std::vector<std::uint32_t> LoadSavedVersion(int levelID, LevelMode levelMode);

    static std::optional<PromptAreaSetRow> GetCustomFontConfig(int levelID, LevelMode levelMode);
    static std::string GetCustomFontConfigString(const PromptAreaSetRow* row);
    static std::optional<PromptAreaSetRow> GetSavedCustomFontConfig(int levelID, LevelMode levelMode);

    // The decoding steps of the saved-record readers above, on the record's
    // own texts: none for empty or undecodable text, or a map that cannot be
    // played, with the reason in `problem` when given.
    static std::optional<WordMap> DecodeSavedWordMap(std::string_view savedMap, std::string* problem = nullptr);
    static std::optional<PromptAreaSetRow> ParseSavedCustomFontConfig(std::string_view savedFont);
    static std::vector<std::uint32_t> ParseSavedVersion(std::string_view savedVersion);
};
