/*
 * Feeds the game damaged level files, unknown level ids and a broken saved map, and checks that it
 * moves on to something playable or returns to the home screen with a message. SetUp copies the
 * assets to a temporary folder and points the asset catalogue there; UseLevelFiles then writes the
 * levels and replaces the level table, which has to happen before a level is entered. The outcome
 * is read from the captured log, the open windows and the saved record.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "engine/core/Json.h"
#include "game/LevelFixture.h"
#include "game/data/levels/LevelFileCodec.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UILevelMainView.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/ui/shell/ToastManager.h"
#include "support/ScreenshotCheck.h"
#include "game/ui/shell/UIToast.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using qmtest::LevelFixture;

// The shipped content in a folder of the test's own, so that level files can
// be damaged; classic levels from 2 up are what each case writes.
class UnplayableLevelTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The copy comes before the catalogue is pointed at it, and good_ is read afterwards. That
        // map is the sound starting point which the cases damage, so a failure can be put down to
        // the one thing a case changed.
        fs::copy(AssetsRoot(), assets_.Path(), fs::copy_options::recursive);
        auto& catalog = engine::AssetCatalog::Instance();
        catalog.Reset();
        catalog.Initialize(assets_.Path());
        good_ = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText("classic_002"));
        DataCenter::Instance().PassClassicLevel(1);
    }

    // The classic levels are 2 up, each reading "level_N.json".
    void UseLevelFiles(const std::vector<std::string>& files) {
        std::string table = "LevelID,LevelName,LevelNameIN\nint,string,string\n";
        // Position i becomes level i + 2, so the first text is level 2, the one after the level
        // SetUp marks as passed. File name and table row are built from the same number and cannot
        // drift apart.
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string name = "level_" + std::to_string(i + 2);
            engine::File::WriteAtomic(assets_.Path() / "WordMap" / (name + ".json"), files[i]);
            table += std::to_string(i + 2) + "," + name + "," + name + "\n";
        }
        auto& catalog = engine::AssetCatalog::Instance();
        // The catalogue is set up again after the files are written, so that it works from the
        // folder as it now stands.
        catalog.Reset();
        catalog.Initialize(assets_.Path());
        GameFramework::Config::ConfigTables::Instance().LoadMainLevelAndroid(table);  // these levels only
    }
    void UseLevelFile(const std::string& text) { UseLevelFiles({text}); }
    // The texts of the toasts up now.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (auto* t : ToastManager::Instance().Root()->GetComponentsInChildren<UIToast>()) texts.push_back(t->TipText->GetText());
        return texts;
    }

    static std::string Json(const WordMap& map) { return engine::ToJson(map).dump(); }

    // Error and warning lines that name `fragment`.
    static std::vector<qmtest::LogCapture::Line> Lines(const qmtest::LogCapture& log, const std::string& fragment) {
        std::vector<qmtest::LogCapture::Line> out;
        for (const auto& line : log.Lines()) {
            // Plain log lines are left out, so an ordinary message that mentions the file does not
            // upset the counts.
            if (line.type != LogType::Log && line.text.find(fragment) != std::string::npos) out.push_back(line);
        }
        return out;
    }

    qmtest::TempDir assets_;
    WordMap good_;
};

TEST_F(UnplayableLevelTest, DamagedLevelsAreSkippedForTheNextPlayableOneOnceARun) {
    const struct {
        const char* name;
        // The map is taken by value: a case damages its own copy, and good_ stays whole for the
        // next one and for the playable level at the end.
        std::function<std::string(WordMap)> file;
        const char* reason;
    } cases[] = {
        {"empty", [](WordMap) { return std::string(); }, "WordMap/level_2.json"},
        {"100 x 100",
         [](WordMap m) { m.Row = m.Column = 100; m.CharID.assign(10000, 'A'); return Json(m); },
         "the grid is 100 x 100"},
        {"an answer off the grid", [](WordMap m) { m.Lines[0].EndPoint2 = {m.Column, 0}; return Json(m); }, "off the grid"},
        {"a bent line",
         [](WordMap m) {
             // Two columns across and one row down is neither a row, a column nor a diagonal.
             m.Lines[0] = WordLine({0, 0}, {2, 1});
             return Json(m);
         },
         "not a straight line"},
        {"no lines",
         [](WordMap m) {
             m.Lines.clear();
             m.AnswerWords.clear();
             m.PromptWords.clear();
             return Json(m);
         },
         "no answer lines"},
        {"not JSON", [](WordMap) { return std::string("{\"Row\": 5, \"Col"); }, "parse error"},
        {"nested 10,000 deep", [](WordMap) { return std::string(10000, '[') + std::string(10000, ']'); },
         "nesting deeper than 64 levels"},
    };
    std::vector<std::string> files;
    for (const auto& c : cases) files.push_back(c.file(good_));
    files.push_back(Json(good_));  // the level after them plays
    UseLevelFiles(files);
    // Seven damaged files fill levels 2 to 8, so the good one is level 9, which is 7 + 2.
    const int playable = static_cast<int>(std::size(cases)) + 2;

    qmtest::LogCapture log;
    EXPECT_EQ(Enter(2).LevelID(), playable);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string file = "WordMap/level_" + std::to_string(i + 2) + ".json";
        auto errors = Lines(log, file);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].type, LogType::Error);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the given text. The reason after it is looked for separately.
        EXPECT_EQ(errors[0].text.rfind("Level " + std::to_string(i + 2) + " (classic) is skipped: " + file, 0), 0u) << errors[0].text;
        EXPECT_NE(errors[0].text.find(cases[i].reason), std::string::npos) << errors[0].text;
    }
    EXPECT_EQ(LevelManager::Instance(), GameApp::Instance().Level());
    EXPECT_NE(manager_->GetWindow<UILevelMain>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);

    // Asked again in this run, the damaged ones are not read again.
    GameApp::Instance().ExitLevel();
    Frames(2);
    // The number of lines so far marks where the second attempt begins; the messages of the first
    // one stay in the log and must not be counted again.
    const std::size_t lines = log.Lines().size();
    EXPECT_EQ(Enter(2).LevelID(), playable);
    for (std::size_t i = lines; i < log.Lines().size(); ++i) EXPECT_EQ(log.Lines()[i].text.find("is skipped"), std::string::npos);
}

TEST_F(UnplayableLevelTest, WhenNoLevelOfTheModeCanBePlayedTheHomeOpensWithAMessage) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    // The table now holds level 2 alone and its file is empty, so there is no later level to move
    // on to.
    UseLevelFile("");
    qmtest::LogCapture log;
    GameApp::Instance().GotoLevel(2, LevelMode::Classic);
    EXPECT_EQ(GameApp::Instance().Level(), nullptr);
    // The home screen is looked for after a few frames, while the missing level is already certain
    // when GotoLevel returns.
    Frames(3);
    EXPECT_EQ(Lines(log, "WordMap/level_2.json").size(), 1u);
    auto home = manager_->GetWindow<UIHome>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsVisible());
    EXPECT_EQ(manager_->GetWindow<UILevelMain>(), nullptr);
    const auto toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), StringOf(GameApp::kNoPlayableLevelText)), toasts.end());
    Frames(30);
    (void)qmtest::SaveArtefactScreenshot(presenter, "no_playable_level.png");
    Frames(3 * 60);  // the toast goes
    ToastManager::Instance().Deinit();
}

TEST_F(UnplayableLevelTest, AnIdOutsideTheCatalogueStartsNothing) {
    qmtest::LogCapture log;
    // The ids lie below and above the range: classic has no level 0, and 100000 is beyond the last
    // daily challenge.
    for (auto [id, mode] : {std::pair{-1, LevelMode::Classic}, std::pair{0, LevelMode::Classic},
                            std::pair{-1, LevelMode::DailyChallenge}, std::pair{100000, LevelMode::DailyChallenge}}) {
        SCOPED_TRACE(id);
        GameApp::Instance().GotoLevel(id, mode);
        EXPECT_EQ(GameApp::Instance().Level(), nullptr);
        EXPECT_TRUE(log.Contains("GameApp: there is no level " + std::to_string(id)));
    }
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr) << "the player is not left on a screen that went";
}

TEST_F(UnplayableLevelTest, ASavedMapThatCannotBePlayedFallsBackToTheFileAndIsRewritten) {
    UseLevelFile(Json(good_));
    Enter(2);
    GameApp::Instance().ExitLevel();
    auto& record = DataCenter::Instance().ClassicLevelData();
    // Kept as a copy, since the record is overwritten below and this text is what it has to return
    // to.
    const std::string fromFile = record.WordMap.value_or("");
    ASSERT_FALSE(fromFile.empty());

    WordMap bent = good_;
    bent.Lines[0] = WordLine({0, 0}, {2, 1});
    // Only the map is replaced; the second argument passes the record's own value back in. The
    // damage is encoded like a real save, so it is the bent line that makes it unusable and not
    // the format.
    record.SetWordMap(LevelFileCodec::EncodeSavedMap(bent), record.WordMapPromptAreaSet);

    qmtest::LogCapture log;
    auto& level = Enter(2);
    EXPECT_TRUE(WordLine::IsSameLine(level.GetWordMap()->Lines[0], good_.Lines[0]));
    auto warnings = Lines(log, "saved word map");
    ASSERT_EQ(warnings.size(), 1u);
    // A warning and not an error, because the level can still be played from its file.
    EXPECT_EQ(warnings[0].type, LogType::Warning);
    EXPECT_NE(warnings[0].text.find("Saves/ClassicLevelData.bin: the saved word map of level 2 cannot be used ("),
              std::string::npos)
        << warnings[0].text;
    EXPECT_NE(warnings[0].text.find("not a straight line); using WordMap/level_2.json instead"), std::string::npos)
        << warnings[0].text;
    // The record has to be repaired as well, or the next visit would meet the same bent map again.
    EXPECT_EQ(record.WordMap.value_or(""), fromFile);
}

}  // namespace
