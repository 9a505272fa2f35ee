/*
 * Checks that the data folder is made, proved writable and held by one game at a time before
 * anything relies on it. Prepare takes the folder and an optional list of folders the game writes
 * in, and returns an object that holds the folder for as long as it lives. Failures come as
 * exceptions whose text names the folder concerned. The tests work on real temporary folders and
 * control the hold through scopes and an optional.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/File.h"
#include "support/PlayerFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

TEST(DataFolder, AMissingFolderIsMadeWithItsFoldersAndHoldsOnlyItsLock) {
    qmtest::TempDir dir;
    const fs::path folder = dir.Path() / "a" / "b";
    const fs::path written[] = {folder / "Saves", folder / "x" / "y"};
    {
        // The inner block ends the hold before the folder is listed.
        auto held = DataFolder::Prepare(folder, written);
        EXPECT_TRUE(fs::is_directory(folder / "Saves"));
        EXPECT_TRUE(fs::is_empty(folder / "Saves"));
        EXPECT_TRUE(fs::is_empty(folder / "x" / "y"));
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the names are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    // The lock file stays after the hold has ended. Its presence alone does not mean the folder is
    // in use, as the second Prepare below succeeds.
    EXPECT_EQ(names, (std::vector<std::string>{".lock", "Saves", "x"}));
    auto again = DataFolder::Prepare(folder, written);  // as on every start
}

// One game at a time: the second is refused until the first lets go, and
// before it writes anything.
TEST(DataFolder, ASecondGameOnTheFolderIsRefused) {
    qmtest::TempDir dir;
    const fs::path saves = dir.Path() / "Saves";
    // Kept in an optional so that reset can end the hold in the middle of the test.
    std::optional<DataFolder> first = DataFolder::Prepare(dir.Path());
    try {
        auto second = DataFolder::Prepare(dir.Path(), std::span(&saves, 1));
        ADD_FAILURE() << "taken twice";
    } catch (const engine::DataFolderInUse& e) {
        EXPECT_EQ(std::string(e.what()), "the data folder '" + dir.Str() + "' is in use by another game");
    }
    // The refused call had been given Saves to make; its absence shows that the lock is taken
    // before any folder is created.
    EXPECT_FALSE(fs::exists(saves));
    first.reset();
    auto second = DataFolder::Prepare(dir.Path(), std::span(&saves, 1));
    EXPECT_TRUE(fs::is_directory(saves));
}

TEST(DataFolder, AFolderThatCannotBeWrittenIsRefusedWithWhy) {
    qmtest::TempDir dir;
    engine::File::WriteAtomic(dir.Path() / "file", std::string_view("x"));
    fs::create_directories(dir.Path() / "locked");
    // Read and execute without write lets the folder be entered and listed, but no file can be
    // made in it.
    fs::permissions(dir.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        const char* name;
        fs::path folder;
        const char* message;
        bool needsNonRoot;  // permission bits do not stop root
    } cases[] = {
        {"a file", dir.Path() / "file", "cannot create the data folder '", false},
        {"inside a file", dir.Path() / "file" / "sub", "cannot create the data folder '", false},
        {"no write permission", dir.Path() / "locked", "cannot write in the data folder '", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        try {
            auto held = DataFolder::Prepare(c.folder);
            ADD_FAILURE() << "taken";
        } catch (const engine::FileError& e) {
            const std::string what = e.what();
            // A search from the end limited to position 0 finds only a match at the very start, so
            // the message must begin with this text and the folder's path.
            EXPECT_EQ(what.rfind(std::string(c.message) + c.folder.string() + "'", 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
        }
    }
    fs::permissions(dir.Path() / "locked", fs::perms::owner_all);
}

// Each folder the game writes in is proved as the top one is: a file in a
// folder's place stops the start with the folder's name.
TEST(DataFolder, AFolderInsideThatCannotBeWrittenIsRefusedWithWhy) {
    qmtest::TempDir dir;
    engine::File::WriteAtomic(dir.Path() / "Saves", std::string_view("x"));
    // The good folder comes first, so the message has to name the one that failed and not just the
    // first in the list.
    const fs::path written[] = {dir.Path() / "Preferences", dir.Path() / "Saves"};
    try {
        auto held = DataFolder::Prepare(dir.Path(), written);
        ADD_FAILURE() << "taken";
    } catch (const engine::FileError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot create the folder '" + (dir.Path() / "Saves").string() +
                                             "': something that is not a folder is in its place");
    }
}

}  // namespace
