#pragma once
#include <optional>
#include <string_view>

#include "game/data/levels/GridquestType.h"

// Where the player is, as the app shell and the analytics reporter ask it:
// whether the UI is up, which windows are open, and the level. The game's
// root answers (Wired<IPlayerLocation>); with nothing wired there is no UI
// and no level.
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

protected:
    ~IPlayerLocation() = default;
};
