#pragma once
// Plays the game as a new player meets it, in this process on the headless
// test player: from a fresh data folder through the real start-up, every
// tutorial on the way, the classic levels and a daily level, by swiping
// each answer where the shipped level file and the board metrics put it
// and pressing what each screen offers. After every level start and every
// found word it checks the level screen; it keeps a screenshot of each
// level start, settle screen and pop-up, and it writes what it did as an
// input script (`--script`) that plays the same in a window.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qmplay {

struct PlaythroughOptions {
    std::filesystem::path dataDir;     // fresh, made by the caller
    std::filesystem::path artefacts;   // screenshots go here
    int lastClassicLevel = 25;         // stop once this level is won
    bool playDaily = true;             // and a daily level, when it opens
    int scriptWins = 10;               // the script ends after this many wins
    bool screenshots = true;
    // How long a player reads a screen before pressing on it. The run whose
    // script a window plays reads longer: there a pop-up can come up later
    // than here (its pictures load on the real clock) and ignores a press
    // while it opens.
    double readSeconds = 0.3;
    // The shared random numbers start here, as `--seed` starts them in the
    // game: a window that plays the script draws the same experiment groups
    // and the same levels as the run that wrote it.
    int seed = 1;
};

// One failed check: what was checked, where, and what was seen.
struct Finding {
    std::string check;
    std::string where;
    std::string detail;
    bool known = false;  // a fault the tool knows of (see Playthrough.cpp)
};

class Playthrough {
public:
    explicit Playthrough(PlaythroughOptions options);
    ~Playthrough();
    Playthrough(const Playthrough&) = delete;
    Playthrough& operator=(const Playthrough&) = delete;

    // Plays until the last level is won, or until no way on is found.
    void Run();

    bool Finished() const;
    int Wins() const;
    const std::vector<Finding>& Findings() const;
    // Screenshot files, in the order taken.
    const std::vector<std::filesystem::path>& Screenshots() const;
    // The input script of the run up to its `scriptWins`-th win, then a
    // quit: one line a press or swipe, at the frame a window reaches that
    // moment of the game no sooner than this run did.
    std::string WindowScript() const;
    // One line a step taken, for reading a failed run.
    const std::vector<std::string>& Journal() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qmplay
