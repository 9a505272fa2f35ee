#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/File.h"
#include "support/PlayerFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

TEST(DataFolder, AMissingFolderIsMadeAndLeftEmpty) {
    qmtest::TempDir dir;
    const fs::path folder = dir.Path() / "a" / "b";
    DataFolder::Prepare(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    DataFolder::Prepare(folder);  // and again, as on every start
}

TEST(DataFolder, AFolderThatCannotBeWrittenIsRefusedWithWhy) {
    qmtest::TempDir dir;
    engine::File::WriteAtomic(dir.Path() / "file", std::string_view("x"));
    fs::create_directories(dir.Path() / "locked");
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
            DataFolder::Prepare(c.folder);
            ADD_FAILURE() << "taken";
        } catch (const engine::FileError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(std::string(c.message) + c.folder.string() + "'", 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
        }
    }
    fs::permissions(dir.Path() / "locked", fs::perms::owner_all);
}

}  // namespace
