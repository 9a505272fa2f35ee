#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/levels/GridquestType.h"

// Where the player is, as the app shell and the analytics reporter ask it:
// whether the UI is up, which windows are open, and the level. The game's
// root answers (Wired<IPlayerLocation>); with nothing wired there is no UI
// and no level.
// The level session as the analytics reports read it.
struct PlayedLevel {
    int LevelID = -1;
    int WordMapID = -1;
    LevelMode Mode = LevelMode::Classic;
    int SearchType = 0;
    bool HasHiddenWord = false;
    int FoundAnswerLines = 0;
    int FoundBonusWords = 0;
    int LineTimeWithinOneSearch = -1;
    int AnswerWords = 0;
    int HiddenWords = 0;
    int Rows = 0;
    int Columns = 0;
    int RemainHiddenWords = 0;
};

class IPlayerLocation {
public:
    virtual bool HasUI() const = 0;
    // Whether a window of that class ("UIHome", "UIDaily") is open.
    virtual bool IsWindowOpen(std::string_view windowClass) const = 0;
    // In a level: entered and not yet at its settle screen.
    virtual bool IsInLevel() const = 0;
    virtual bool IsInSettle() const = 0;
    // The mode of the level session; none while no level is entered.
    virtual std::optional<LevelMode> LevelSessionMode() const = 0;
    // The level in play or at its settle screen; none elsewhere.
    virtual std::optional<PlayedLevel> CurrentLevel() const = 0;
    // The answer words found so far, in found order.
    virtual std::vector<std::string> FoundAnswerWords() const = 0;

protected:
    ~IPlayerLocation() = default;
};
