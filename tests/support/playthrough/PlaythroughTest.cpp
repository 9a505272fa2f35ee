#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

#include "support/PlayerFixture.h"
#include "support/playthrough/Playthrough.h"

namespace {

// The artefacts of the run: its screenshots, its journal and the window
// script the window run plays.
std::filesystem::path Artefacts() { return std::filesystem::path(QM_ARTEFACTS_DIR) / "playthrough"; }

// A new player's first levels, the daily level and every tutorial on the
// way, with the checks of the playthrough after each level start and each
// found word.
TEST(PlaythroughTest, ANewPlayerPlaysTheFirstLevelsAndADailyLevel) {
    qmtest::TempDir data;
    std::filesystem::remove_all(Artefacts());
    qmplay::PlaythroughOptions options;
    options.dataDir = data.Path() / "data";
    options.artefacts = Artefacts();
    if (const char* last = std::getenv("QM_PLAYTHROUGH_LAST_LEVEL")) options.lastClassicLevel = std::atoi(last);
    qmplay::Playthrough play(options);
    play.Run();

    {
        std::ofstream script(Artefacts() / "window.script");
        script << play.WindowScript();
    }
    int known = 0;
    for (const auto& f : play.Findings()) {
        if (f.known) {
            ++known;
            std::cout << "known fault, left to its own fix: " << f.check << " at " << f.where << ": " << f.detail << "\n";
            continue;
        }
        ADD_FAILURE() << f.check << " at " << f.where << ": " << f.detail;
    }
    EXPECT_TRUE(play.Finished()) << "the run ended before its last level; see " << (Artefacts() / "journal.txt");
    EXPECT_GE(play.Wins(), options.scriptWins);
    std::cout << play.Wins() << " wins, " << play.Screenshots().size() << " screenshots, " << known << " known faults\n";
}

}  // namespace
