/*
 * Checks which scene name BiReport gives for the player's whereabouts when the app quits or
 * resumes. A settable Place is wired in as the IPlayerLocation, each table row fills it, and the
 * name is read back; at the end the wiring is removed to check the answer without any location.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/common/Wired.h"
#include "game/services/BiReport.h"
#include "game/ui/shell/IPlayerLocation.h"

namespace {

// A place the player can be in, as the game's root would tell it.
class Place final : public IPlayerLocation {
public:
    bool ui = true, inLevel = false, inSettle = false;
    std::optional<LevelMode> mode;
    // std::less<> lets count() take the string_view directly, without building a string.
    std::set<std::string, std::less<>> windows;

    bool HasUI() const override { return ui; }
    bool IsWindowOpen(std::string_view windowClass) const override { return windows.count(windowClass) != 0; }
    bool IsInLevel() const override { return inLevel; }
    bool IsInSettle() const override { return inSettle; }
    std::optional<LevelMode> LevelSessionMode() const override { return mode; }
    std::optional<PlayedLevel> CurrentLevel() const override { return std::nullopt; }
    std::vector<std::string> FoundAnswerWords() const override { return {}; }
};

// Lives at namespace scope because the wired function captures nothing and must still reach it.
Place gPlace;

TEST(QuitSceneTest, TheFirstMatchingPlaceNamesTheScene) {
    Wired<IPlayerLocation>::Set([]() -> IPlayerLocation* { return &gPlace; });
    struct Case {
        bool ui, inLevel, inSettle;
        std::optional<LevelMode> mode;
        std::set<std::string, std::less<>> windows;
        const char* scene;
    };
    const auto classic = LevelMode::Classic, daily = LevelMode::DailyChallenge;
    // Rows also set conditions that have to lose, which pins the order of the checks. A missing UI
    // beats a running level, a running level beats open windows, UIBgCheck beats UINewBadge on the
    // settle screen, and UIDaily beats UIHome outside a level.
    for (const Case& c : {
             Case{false, true, false, classic, {}, "other"},
             Case{true, true, false, daily, {"UIHome"}, "daily_gaming"},
             Case{true, true, false, classic, {"UIBgCheck"}, "classic_gaming"},
             Case{true, false, true, classic, {"UIBgCheck", "UINewBadge"}, "new_bg"},
             Case{true, false, true, classic, {"UINewBadge"}, "travel_display"},
             Case{true, false, true, classic, {"UIQuote", "UIHome"}, "classic_success"},
             Case{true, false, true, daily, {"UIQuote", "UIDaily"}, "quotes_collected"},
             Case{true, false, false, std::nullopt, {"UIDaily", "UIHome"}, "daily"},
             Case{true, false, false, std::nullopt, {"UIHome"}, "home"},
             Case{true, false, false, std::nullopt, {}, "other"},
         }) {
        gPlace.ui = c.ui;
        gPlace.inLevel = c.inLevel;
        gPlace.inSettle = c.inSettle;
        gPlace.mode = c.mode;
        gPlace.windows = c.windows;
        EXPECT_EQ(BiReport::GetAppQuitResumeScene(), c.scene);
    }
    Wired<IPlayerLocation>::Reset();
    EXPECT_EQ(BiReport::GetAppQuitResumeScene(), "other");
}

}  // namespace
