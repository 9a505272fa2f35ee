/*
 * Gives archive tests a clean cache and a temporary data folder, and undoes both afterwards, along
 * with fault hooks, before the player fixture is torn down.
 */
#include "archive/ArchiveFixture.h"

#include "archive/ArchiveCache.h"
#include "archive/object/ObjectArchiveFaults.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"

namespace qmtest {

void ArchiveTest::SetUp() {
    PlayerTest::SetUp();
    engine::AppInfo::SetPersistentDataPath(data_.Str());
    Plinthar::Archive::ArchiveCache::Reset();
}

void ArchiveTest::TearDown() {
    // Empty hooks go in first, so a fault planted by a test cannot strike during the resets below.
    Plinthar::Archive::ObjectArchiveFaults::SetFaultHook({});
    engine::File::SetFaultHook({});
    Plinthar::Archive::ArchiveCache::Reset();
    engine::AppInfo::Reset();
    PlayerTest::TearDown();
}

std::filesystem::path ArchiveTest::ObjectFile(const std::string& name) const {
    return data_.Path() / "ObjectFiles" / name;
}

Profile SampleProfile() {
    // Values that a careless format would spoil: markup characters, quotes, non-ASCII text, a
    // fraction with no exact binary form and an unsorted list. Note stays empty.
    Profile p;
    p.Name = "Ann <&> \"Lee\" 李";
    p.Level = 42;
    p.Score = 0.1;
    p.Vip = true;
    p.Levels = {3, 1, 2};
    p.Stars = {{"daily", 3}, {"classic 1", 2}};
    return p;
}

int LinesOf(const LogCapture& log, const std::string& fragment, engine::LogType type) {
    int n = 0;
    for (const auto& line : log.Lines()) {
        if (line.type == type && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

std::string ReadFile(const std::filesystem::path& path) { return engine::File::ReadAllText(path); }

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // Lets tests write into folders not yet made; existing ones are left alone.
    std::filesystem::create_directories(path.parent_path());
    engine::File::WriteAllText(path, content);
}

}  // namespace qmtest
