/*
 * Tests the app's behaviour around pausing, saving, entering levels and loading, and the JSON
 * overrides of the effect profile. The GameAppTest cases work on shared singletons through the
 * level fixture and move game time on by steps. Saving also involves a writer thread, which steps
 * do not wait for, so those cases use real sleeps or an explicit flush. The EffectProfileTest
 * cases need no fixture and parse into profiles of their own.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "engine/core/Player.h"
#include "engine/ui/Image.h"
#include "game/LevelFixture.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/EffectManager.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"
#include "game/data/saves/SaveManager.h"
#include "game/root/GameApp.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UILoadingView.h"
#include "game/ui/shell/UIToast.h"

namespace {

class GameAppTest : public qmtest::LevelFixture {
protected:
    int Count(const std::string& name) const { return static_cast<int>(std::count(reports_.begin(), reports_.end(), name)); }

    std::filesystem::path SavedSettings() const { return dataDir_.Path() / "Saves" / "SettingData.bin"; }

    // The save writer runs on its own thread; give it a moment.
    bool WaitForFile(const std::filesystem::path& file) {
        // Polls up to 200 times with 10 ms between, about two seconds at most, and stops as soon
        // as the file exists. The final check gives the answer in both cases.
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::exists(file);
    }
};

TEST_F(GameAppTest, PauseAndResumeReportOnceAndSaveNothingWhilePaused) {
    auto& app = GameApp::Instance();
    auto& player = engine::Player::Instance();
    std::vector<bool> raised;
    // Keeps each raised value in order, so a repeated pause or resume would show up as an extra
    // entry.
    app.OnApplicationPausedEvent.Add([&](bool paused) { raised.push_back(paused); });
    Step();

    player.SendPause(true);
    player.SendPause(true);  // a second pause while paused changes nothing
    EXPECT_EQ(app.GameStatus(), GameStatus::Pause);
    EXPECT_EQ(Count("app_quit"), 1);

    // Makes a record dirty during the pause, which gives the saving something it has to hold back.
    DataCenter::Instance().SettingData().SetMusicEnabled(false);
    Frames(10);
    // Frames alone would prove little: the writer has its own thread, so it gets real time in
    // which a wrong write could appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(SavedSettings())) << "a record was written while paused";

    player.SendPause(false);
    player.SendPause(false);
    EXPECT_EQ(app.GameStatus(), GameStatus::Run);
    EXPECT_EQ(Count("app_resume"), 1);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    Step();
    EXPECT_TRUE(WaitForFile(SavedSettings())) << "the dirty record was not written after the resume";
}

// A full disk: the player reads it in the game's own words, once, while
// play goes on.
TEST_F(GameAppTest, AFailedSaveIsToldInAToast) {
    // The fault is thrown at the TempWritten stage alone; the hook lets other stages pass.
    engine::File::SetFaultHook([](engine::WriteStage stage, const std::filesystem::path&) {
        if (stage == engine::WriteStage::TempWritten) throw engine::FileError("No space left on device", {});
    });
    // Reads the toasts from the scene on each call, so a second toast with the same text would
    // make the list longer and fail the comparison.
    auto toasts = [] {
        std::vector<std::string> shown;
        for (auto* toast : ToastManager::Instance().Root()->GetComponentsInChildren<UIToast>()) {
            shown.push_back(toast->TipText->GetText());
        }
        return shown;
    };
    // The expected words come from the string table, so rewording entry 1801 does not break the
    // test.
    const std::string text = GameFramework::Config::ConfigTables::Instance().StringOf(1801);
    ASSERT_FALSE(text.empty());
    for (bool sound : {false, true}) {  // the second failure tells nothing new
        // The value differs between the two passes, so the second one has a change to save and can
        // fail again.
        DataCenter::Instance().SettingData().SetSoundEnabled(sound);
        Step();
        SaveManager::Instance().Flush();
        // The failure needs frames after the flush to come up as a toast.
        Frames(2);
        EXPECT_EQ(toasts(), std::vector<std::string>{text});
    }
    engine::File::SetFaultHook({});
    // Allows the toast at most 180 steps to go away by itself, now that writes work again.
    for (int i = 0; i < 60 * 3 && ToastManager::Instance().IsHasToast(); ++i) Step();
    EXPECT_FALSE(ToastManager::Instance().IsHasToast());
    ToastManager::Instance().Deinit();
}

TEST_F(GameAppTest, PauseDuringInitIsIgnored) {
    auto& app = GameApp::Instance();
    // The fixture's app is already past its start-up, so the status is set back by hand.
    app.SetGameStatus(GameStatus::Init);
    engine::Player::Instance().SendPause(true);
    EXPECT_EQ(app.GameStatus(), GameStatus::Init);
    EXPECT_EQ(Count("app_quit"), 0);
    // Nothing is saved in Init either.
    DataCenter::Instance().SettingData().SetSoundEnabled(false);
    // The same two waits as in the pause test: frames for the game's side, real time for the
    // writer thread.
    Frames(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(SavedSettings()));
}

TEST_F(GameAppTest, AClassicLevelBeyondTheCatalogueIsNotEntered) {
    auto& app = GameApp::Instance();
    // One past the highest id is the smallest level that does not exist, which catches a limit
    // that is off by one.
    app.GotoLevel(LevelDataManager::GetMaxClassicLevelID() + 1, LevelMode::Classic);
    EXPECT_EQ(app.Level(), nullptr);
    EXPECT_FALSE(app.IsInLevel());
    EXPECT_FALSE(app.IsInSettle());
}

TEST_F(GameAppTest, LoadingQuotesFollowTheTableAndWrap) {
    const auto& quotes = GameFramework::Config::ConfigTables::Instance().LoadingQuoteTable();
    ASSERT_GE(quotes.size(), 2u);
    auto loading = manager_->OpenWindow<UILoading>();
    for (int i = 0; i < 300 && !loading->IsVisible(); ++i) Step();
    ASSERT_TRUE(loading->IsVisible());
    auto& user = DataCenter::Instance().UserData();
    // SetText shows the quote at the saved index and then moves the index on. With ten quotes,
    // index 9 shows the last one and saves 0, and the next call shows the first and saves 1.
    const int last = static_cast<int>(quotes.size()) - 1;
    user.SetLoadingIndex(last);
    loading->SetText();
    EXPECT_EQ(user.LoadingIndex, 0);
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    // A quote holds a key and not its text, so the expected words are looked up in the string
    // table.
    auto it = strings.find(quotes[static_cast<std::size_t>(last)].ContentKey);
    ASSERT_NE(it, strings.end());
    ASSERT_NE(loading->View()->TipTxt, nullptr);
    EXPECT_EQ(loading->View()->TipTxt->GetText(), it->second.Description());
    loading->SetText();
    EXPECT_EQ(user.LoadingIndex, 1);
    // An index saved for a longer table starts over.
    user.SetLoadingIndex(last + 5);
    // With ten quotes the saved index would be 14. It is taken as 0, so the first quote is shown
    // and 1 is saved, not 15.
    loading->SetText();
    EXPECT_EQ(user.LoadingIndex, 1);
}

TEST_F(GameAppTest, LoadingCompletesThreeSecondsAfterLoadWithTheBackground) {
    auto loading = manager_->OpenWindow<UILoading>();
    for (int i = 0; i < 300 && !loading->IsVisible(); ++i) Step();
    ASSERT_TRUE(loading->IsVisible());
    loading->Load();
    // The two steps bracket the three seconds: 2.9 is still too early, and 0.2 more makes 3.1. The
    // plain step after them gives the completion a frame to take effect.
    Step(2.9);
    EXPECT_FALSE(loading->IsLoadingComplete());
    Step(0.2);
    Step();
    EXPECT_TRUE(loading->IsLoadingComplete());
    EXPECT_FLOAT_EQ(loading->View()->ProgressSld->Value(), 1.0f);
    auto* bg = loading->View()->Bg->GetGameObject()->GetComponent<engine::RawImage>();
    ASSERT_NE(bg->GetTexture(), nullptr) << "the shipped WebP background did not arrive";
}

TEST(EffectProfileTest, TheResourceOverridesOnlyWhatItSets) {
    EffectProfile profile;
    // Covers a number, a curve given by name, and a list of colours in which one has an alpha and
    // one does not.
    profile.Override(R"({"Music_AndroidVolumeFactor": 2, "WordFly_TextFlySpeedCurve": "OutBack",
                         "Prompter_FoundAnswerWordEffectColor": [[1, 0, 0], [0, 1, 0, 0.5]]})", "test");
    EXPECT_FLOAT_EQ(profile.Music_AndroidVolumeFactor, 2.0f);
    EXPECT_EQ(profile.WordFly_TextFlySpeedCurve, engine::Ease::OutBack);
    ASSERT_EQ(profile.Prompter_FoundAnswerWordEffectColor.size(), 2u);
    // An alpha of 0.5 is 127.5 on the 255 scale and is rounded up to 128.
    EXPECT_EQ(profile.Prompter_FoundAnswerWordEffectColor[1].a, 128);
    // These two fields are not in the JSON and must keep their defaults.
    EXPECT_FLOAT_EQ(profile.Music_MainBackgroundMusicVolume, 0.3f);
    EXPECT_EQ(profile.Prompter_DefaultPromptWordFontSize, 69);

    // In order: an unknown field, a value of the wrong type, an unknown curve name, a root that is
    // not an object, and JSON that breaks off. Each gets a new profile, so no case depends on what
    // an earlier one left.
    for (const char* bad : {R"({"NoSuchField": 1})", R"({"Music_AndroidVolumeFactor": "loud"})",
                            R"({"BoardRotate_RotateCurve": "Wobbly"})", "[1, 2]", "{"}) {
        EffectProfile p;
        EXPECT_THROW(p.Override(bad, "test"), std::runtime_error) << bad;
    }
}

TEST(EffectProfileTest, TheShippedProfileLoads) {
    // The fixture-free check: the shipped resource parses with every field known.
    EffectProfile profile;
    // A file that cannot be opened yields an empty string here and no exception, which is why the
    // text is checked before it is parsed.
    std::ifstream in(std::filesystem::path(QM_FIXTURES_DIR) / ".." / ".." / "assets" / "Resources" / "EffectProfile.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_NO_THROW(profile.Override(text, "EffectProfile"));
    EXPECT_FLOAT_EQ(profile.Music_AndroidVolumeFactor, 1.2f);
}

}  // namespace
