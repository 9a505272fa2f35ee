/*
 * Damages save files on disk and checks what the next start loads, what it logs and which files
 * remain. A record has a main file and a .bak beside it: when the main file is missing or
 * unreadable the backup is loaded and the main file restored from it, and when neither can be read
 * the record starts from its defaults. StartRun stands for a new launch of the game, so the tests
 * store data, spoil a file and start again. DeepRecord also feeds the decoder directly to test its
 * limit on nesting.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "game/GameDataTest.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

// A save file whose header and checksum are right and whose record is
// `depth` arrays, one inside the other.
std::vector<std::uint8_t> DeepRecord(const std::string& key, int depth) {
    // The payload is a map of one entry, as in CBOR. The key's length is added into its head byte,
    // 0x68 for the 8 letters of "UserData", which works for keys of up to 23 bytes.
    std::vector<std::uint8_t> payload{0xA1, static_cast<std::uint8_t>(0x60 + key.size())};
    payload.insert(payload.end(), key.begin(), key.end());
    payload.insert(payload.end(), static_cast<std::size_t>(depth), 0x81);  // an array of one
    payload.push_back(0xF6);                                               // null
    std::vector<std::uint8_t> out{'Q', 'M', 'S', 'V', 1, 0, 0, 0};
    // Writes the lowest byte first. "UserData" at depth 10,000 makes a payload of 10,011 bytes,
    // written as 1B 27 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(payload.size()));
    // The checksum covers the payload alone and has to be right, or the file would be refused
    // before its nesting is looked at.
    put32(SaveSerializer::Crc32(payload.data(), payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

class SaveManagerFallbackTest : public qmtest::GameDataTest {
public:
    using GameDataTest::SaveFile;

    // A stored UserData of 210 coins and its backup, as a second start leaves them.
    void StoreCoinsWithBackup() {
        // A new player has 200 coins, so this stores 210. The change must be on disk before the
        // second start, as that start makes the backup. The ASSERT leaves just this helper, not
        // the test that called it.
        StartRun().UserData().AddCoinCount(10);
        EndFrame();
        Flush();
        StartRun();
        ASSERT_TRUE(fs::exists(SaveFile("UserData.bin.bak")));
    }
    void Put(const std::string& name, const std::string& text) { engine::File::WriteAtomic(SaveFile(name), text); }
    void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        engine::File::WriteAtomic(SaveFile(name), bytes);
    }
};

// What happens to the main file and its backup, and the one line that says so.
TEST_F(SaveManagerFallbackTest, EachFallbackLoadsWhatIsLeftAndSaysSo) {
    // The coin count tells where the data came from: 210 is the backup and 200 the defaults. The
    // line need only be part of the logged text.
    struct Case {
        const char* name;
        std::function<void(SaveManagerFallbackTest&)> damage;
        int coins;
        LogType type;
        const char* line;
        bool backupKept;  // else both files are gone: nothing readable was left
    };
    // The faults lie at different depths. Garbage fails as a file, the copied SettingData file is
    // well formed but holds another record, and the tree written with "many" for CoinCount fails
    // only when that field is read. A loaded backup is logged as a warning, and a fall back to
    // defaults as an error.
    const Case cases[] = {
        {"missing file",
         [](auto& t) { fs::remove(t.SaveFile("UserData.bin")); },
         210, LogType::Warning, "Saves/UserData.bin is missing; loaded its backup UserData.bin.bak instead", true},
        {"garbage",
         [](auto& t) { t.Put("UserData.bin", std::string("garbage")); },
         210, LogType::Warning, "Saves/UserData.bin: not a save file; loaded its backup UserData.bin.bak instead", true},
        {"a record nested 10,000 deep",
         [](auto& t) { t.Put("UserData.bin", DeepRecord("UserData", 10000)); },
         210, LogType::Warning, "nesting deeper than 64 levels; loaded its backup", true},
        {"another record's file",
         [](auto& t) { fs::copy_file(t.SaveFile("SettingData.bin"), t.SaveFile("UserData.bin"),
                                     fs::copy_options::overwrite_existing); },
         210, LogType::Warning, "Saves/UserData.bin: it holds no UserData record; loaded its backup", true},
        {"a field of the wrong type",
         [](auto&) { SaveSerializer::WriteTree("UserData", SaveTree{{"CoinCount", "many"}},
                                                 UserData{}.GetSaveSettings()); },
         210, LogType::Warning, "CoinCount: expected an integer, got string; loaded its backup", true},
        {"garbage and a garbage backup",
         [](auto& t) { t.Put("UserData.bin", std::string("garbage")); t.Put("UserData.bin.bak", std::string("junk")); },
         200, LogType::Error,
         "Saves/UserData.bin: not a save file; its backup UserData.bin.bak is unreadable too (not a save file), "
         "so UserData starts from its defaults", false},
        {"missing file and a garbage backup",
         [](auto& t) { fs::remove(t.SaveFile("UserData.bin")); t.Put("UserData.bin.bak", std::string("junk")); },
         200, LogType::Error, "Saves/UserData.bin is missing; its backup UserData.bin.bak is unreadable too", false},
        {"garbage and no backup",
         [](auto& t) { t.Put("UserData.bin", std::string("garbage")); fs::remove(t.SaveFile("UserData.bin.bak")); },
         200, LogType::Error, "Saves/UserData.bin: not a save file; there is no backup, so UserData starts from its defaults",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreCoinsWithBackup();
        // The settings folder record exists for the "another record" case.
        StartRun().SettingData().SetMusicEnabled(false);
        EndFrame();
        Flush();
        // Taken before the damage, since some cases overwrite or delete the backup.
        const auto backupBefore = fs::exists(SaveFile("UserData.bin.bak"))
                                      ? engine::File::ReadAllBytes(SaveFile("UserData.bin.bak"))
                                      : std::vector<std::uint8_t>{};
        c.damage(*this);

        // The capture begins after the set-up and the damage, so it holds just what the next start
        // logs.
        qmtest::LogCapture log;
        EXPECT_EQ(StartRun().UserData().CoinCount, c.coins);
        int lines = 0;
        for (const auto& line : log.Lines()) {
            // The name also matches "UserData.bin.bak", so a second message about the backup would
            // be counted and break the limit of one line.
            if (line.text.find("UserData.bin") == std::string::npos) continue;
            ++lines;
            EXPECT_EQ(line.type, c.type) << line.text;
            EXPECT_NE(line.text.find(c.line), std::string::npos) << line.text;
        }
        EXPECT_EQ(lines, 1);
        if (c.backupKept) {
            // The main file was rewritten from the backup, which stays as it was.
            EXPECT_EQ(engine::File::ReadAllBytes(SaveFile("UserData.bin")), backupBefore);
            EXPECT_EQ(engine::File::ReadAllBytes(SaveFile("UserData.bin.bak")), backupBefore);
        } else {
            // The unreadable files are cleared away, and the defaults are in memory but not yet
            // written.
            EXPECT_FALSE(fs::exists(SaveFile("UserData.bin")));
            EXPECT_FALSE(fs::exists(SaveFile("UserData.bin.bak")));
        }

        // Nothing here reaches the other records, and a clean start is silent.
        log.Clear();
        // Music was turned off before the damage, so false shows that the settings were really
        // loaded and not reset.
        EXPECT_FALSE(StartRun().SettingData().MusicEnabled);
        EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0);
        // The next case begins with no saves at all; otherwise the 10 coins would be added to the
        // 210 left by this one.
        fs::remove_all(dir.Path() / "Saves");
    }
}

// The player's report: level 1 passed, the level record deleted, two starts.
TEST_F(SaveManagerFallbackTest, AMissingFileNeverLetsDefaultsReplaceTheBackup) {
    StartRun().ClassicLevelData().SetLevelID(2, std::string("map"), std::nullopt);
    EndFrame();
    Flush();
    StartRun();  // leaves the backup
    fs::remove(SaveFile("ClassicLevelData.bin"));
    EXPECT_EQ(StartRun().ClassicLevelData().LevelID, 2);
    // The second start is the real test: had the first one written defaults over the files, this
    // would read -1.
    EXPECT_EQ(StartRun().ClassicLevelData().LevelID, 2);
    fs::remove(SaveFile("ClassicLevelData.bin"));
    fs::remove(SaveFile("ClassicLevelData.bin.bak"));
    qmtest::LogCapture log;
    EXPECT_EQ(StartRun().ClassicLevelData().LevelID, -1);  // a first start: defaults, and nothing to say
    EXPECT_FALSE(log.Contains("ClassicLevelData"));
}

// A depth of 60 lies within the limit of 64 and decodes to the outer array. The larger depths must
// end in an exception, as following them one call per level could exhaust the stack.
TEST(SaveSerializerDepth, ARecordNestedDeeperThanAnyRecordIsRefusedNotFollowed) {
    for (int depth : {60, 10000, 100000}) {
        SCOPED_TRACE(depth);
        auto bytes = DeepRecord("R", depth);
        if (depth <= 64) {
            EXPECT_TRUE(SaveSerializer::Decode(bytes, "R").is_array());
        } else {
            // The inner catch checks the message and then rethrows the same exception, so that
            // EXPECT_THROW still sees its type.
            EXPECT_THROW(
                {
                    try {
                        SaveSerializer::Decode(bytes, "R");
                    } catch (const SaveFormatError& e) {
                        EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels"), std::string::npos);
                        throw;
                    }
                },
                SaveFormatError);
        }
    }
}

}  // namespace
