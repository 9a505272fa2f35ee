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

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using qmtest::LevelFixture;

// The shipped content in a folder of the test's own, so that level files can
// be damaged; classic level 2 is "broken", whatever each case writes there.
class UnplayableLevelTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        fs::copy(AssetsRoot(), assets_.Path(), fs::copy_options::recursive);
        auto& catalog = engine::AssetCatalog::Instance();
        catalog.Reset();
        catalog.Initialize(assets_.Path());
        good_ = LevelFileCodec::ReadWordMap(LevelFileCodec::LoadLevelText("classic_002"));
        DataCenter::Instance().PassClassicLevel(1);
    }

    void UseLevelFile(const std::string& text) {
        engine::File::WriteAtomic(assets_.Path() / "WordMap" / "broken.json", text);
        auto& catalog = engine::AssetCatalog::Instance();
        catalog.Reset();
        catalog.Initialize(assets_.Path());
        GameFramework::Config::ConfigTables::Instance().OverrideMainLevelAndroid(
            "LevelID,LevelName,LevelNameIN\nint,string,string\n2,broken,broken\n");
    }

    static std::string Json(const WordMap& map) { return engine::ToJson(map).dump(); }

    // Error and warning lines that name `fragment`.
    static std::vector<qmtest::LogCapture::Line> Lines(const qmtest::LogCapture& log, const std::string& fragment) {
        std::vector<qmtest::LogCapture::Line> out;
        for (const auto& line : log.Lines()) {
            if (line.type != LogType::Log && line.text.find(fragment) != std::string::npos) out.push_back(line);
        }
        return out;
    }

    qmtest::TempDir assets_;
    WordMap good_;
};

TEST_F(UnplayableLevelTest, ALevelFileThatCannotBePlayedIsSkippedForTheHomeScreen) {
    const struct {
        const char* name;
        std::function<std::string(WordMap)> file;
        const char* reason;
    } cases[] = {
        {"100 x 100",
         [](WordMap m) { m.Row = m.Column = 100; m.CharID.assign(10000, 'A'); return Json(m); },
         "the grid is 100 x 100"},
        {"an answer off the grid", [](WordMap m) { m.Lines[0].EndPoint2 = {m.Column, 0}; return Json(m); }, "off the grid"},
        {"a bent line",
         [](WordMap m) {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevelFile(c.file(good_));
        qmtest::LogCapture log;
        GameApp::Instance().GotoLevel(2, LevelMode::Classic);
        EXPECT_EQ(GameApp::Instance().Level(), nullptr);
        Frames(3);
        auto errors = Lines(log, "WordMap/broken.json");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].type, LogType::Error);
        EXPECT_EQ(errors[0].text.rfind("Level 2 (classic) is skipped: WordMap/broken.json", 0), 0u) << errors[0].text;
        EXPECT_NE(errors[0].text.find(c.reason), std::string::npos) << errors[0].text;
        auto home = manager_->GetWindow<UIHome>();
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->IsVisible());
        EXPECT_EQ(manager_->GetWindow<UILevelMain>(), nullptr);
        manager_->CloseWindow<UIHome>();
        Frames(2);
    }
    // The good file plays again.
    UseLevelFile(Json(good_));
    EXPECT_EQ(Enter(2).LevelStatus(), LevelStatus::Run);
}

TEST_F(UnplayableLevelTest, ASavedMapThatCannotBePlayedFallsBackToTheFileAndIsRewritten) {
    UseLevelFile(Json(good_));
    Enter(2);
    GameApp::Instance().ExitLevel();
    auto& record = DataCenter::Instance().ClassicLevelData();
    const std::string fromFile = record.WordMap.value_or("");
    ASSERT_FALSE(fromFile.empty());

    WordMap bent = good_;
    bent.Lines[0] = WordLine({0, 0}, {2, 1});
    record.SetWordMap(LevelFileCodec::EncodeSavedMap(bent), record.WordMapPromptAreaSet);

    qmtest::LogCapture log;
    auto& level = Enter(2);
    EXPECT_TRUE(WordLine::IsSameLine(level.GetWordMap()->Lines[0], good_.Lines[0]));
    auto warnings = Lines(log, "saved word map");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].type, LogType::Warning);
    EXPECT_NE(warnings[0].text.find("Saves/ClassicLevelData.bin: the saved word map of level 2 cannot be used ("),
              std::string::npos)
        << warnings[0].text;
    EXPECT_NE(warnings[0].text.find("not a straight line); using WordMap/broken.json instead"), std::string::npos)
        << warnings[0].text;
    EXPECT_EQ(record.WordMap.value_or(""), fromFile);
}

}  // namespace
