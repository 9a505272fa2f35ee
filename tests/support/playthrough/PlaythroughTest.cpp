#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

#include "support/PlayerFixture.h"
#include "support/playthrough/Playthrough.h"

namespace {

// The artefacts of a run: its screenshots, its journal and its window
// script.
std::filesystem::path Artefacts(const char* run) { return std::filesystem::path(QM_ARTEFACTS_DIR) / run; }

// Runs the tool into `run`'s artefacts and fails the test on each finding
// but the known ones.
void Play(qmplay::PlaythroughOptions options, const char* run) {
    qmtest::TempDir data;
    std::filesystem::remove_all(Artefacts(run));
    options.dataDir = data.Path() / "data";
    options.artefacts = Artefacts(run);
    qmplay::Playthrough play(options);
    play.Run();
    {
        std::ofstream script(Artefacts(run) / "window.script");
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
    EXPECT_TRUE(play.Finished()) << "the run ended before its last level; see " << (Artefacts(run) / "journal.txt");
    EXPECT_GE(play.Wins(), options.scriptWins);
    std::cout << play.Wins() << " wins, " << play.Screenshots().size() << " screenshots, " << known << " known faults\n";
}

// A new player's first levels, the daily level and every tutorial on the
// way, with the checks of the playthrough after each level start and each
// found word, and a screenshot of each level start, settle screen, tutorial
// step and pop-up.
TEST(PlaythroughTest, ANewPlayerPlaysTheFirstLevelsAndADailyLevel) {
    qmplay::PlaythroughOptions options;
    if (const char* last = std::getenv("QM_PLAYTHROUGH_LAST_LEVEL")) options.lastClassicLevel = std::atoi(last);
    Play(options, "playthrough");
}

// The first ten wins alone, without pictures: the input script the window
// run plays, ready sooner than the whole run's.
TEST(PlaythroughTest, TheFirstTenWinsWriteTheWindowScript) {
    qmplay::PlaythroughOptions options;
    options.lastClassicLevel = options.scriptWins;
    options.playDaily = false;
    options.screenshots = false;
    options.readSeconds = 1.5;
    Play(options, "playthrough_script");
}

}  // namespace
