#pragma once
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "analytics/AnalysisModule.h"
#include "game/features/guide/GuideMgr.h"
#include "analytics/experiments/ExperimentModule.h"
#include "analytics/experiments/LocalExperiments.h"
#include "archive/Archives.h"
#include "core/settings/SettingStore.h"
#include "core/runtime/GameContext.h"
#include "core/threading/MainThreadContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/root/GameApp.h"
#include "game/root/GameComponents.h"
#include "game/root/GameWiring.h"
#include "game/root/StartScene.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/saves/SaveManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "mediation/api/VesmerMediation.h"
#include "game/services/BiReport.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/DeviceClasses.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "support/AnalyticsStandIns.h"
#include "support/PlayerFixture.h"
#include "support/StandInAds.h"
#include "platform/sdk/ConsentInformation.h"

namespace qmtest {

// The shipped game content with a UI root and the UI manager, the player's
// records in a fresh data folder, and the application running.
class LevelFixture : public PlayerTest {
protected:
    using WordLine = LevelManager::WordLine;
    using WordMap = LevelManager::WordMap;

    // The home's own tutorials, seen or not; word brain's is always seen here.
    static void HomeTutorialsSeen(bool daily, bool streak, bool dailyTask) {
        auto& guides = DataCenter::Instance().GuideSaveData();
        guides.IsDailyButton = daily;
        guides.IsHomeWSGuide = streak;
        auto& activity = DataCenter::Instance().ActivitySaveData();
        activity.IsDailyTaskGuideShow = dailyTask;
        activity.IsWordBrainGuideShow = true;
    }
    // A report as one line: its name, then each text or integer value.
    static std::string ReportLine(const std::string& name, const BiParams& params) {
        std::string line = name;
        for (const auto& [key, value] : params) {
            if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
            if (const auto* num = std::get_if<std::int64_t>(&value)) line += " " + std::to_string(*num);
        }
        return line;
    }

    static std::filesystem::path AssetsRoot() { return std::filesystem::path(QM_FIXTURES_DIR) / ".." / ".." / "assets"; }

    void SetUp() override {
        PlayerTest::SetUp();
        engine::Random::InitState(20260101);
        engine::AppInfo::SetPersistentDataPath(dataDir_.Str());
        // The ad mediation keeps its values in its plug-in's preferences,
        // and starts on the main thread as the game's start-up records it.
        Plinthar::GameServices::MainThreadContext::Install();
        platform::android::AdPluginClasses::Install();
        platform::sdk::ConsentInformation::Reset();
        auto& catalog = engine::AssetCatalog::Instance();
        catalog.Reset();
        catalog.Initialize(AssetsRoot());
        engine::Screen::SetSize(1080, 2135);
        // As the start scene does before anything is built.
        RegisterGameComponents();
        WireGame();
        manager_ = BuildUIRoot();

        GameFramework::Config::ConfigTables::Instance().Init();
        DataCenter::Instance().Init();
        GameApp::Instance().SetGameStatus(GameStatus::Run);
        reportHandle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            reports_.push_back(name);
            reportLines_.push_back(ReportLine(name, params));
        });
    }

    void TearDown() override {
        GameApp::Instance().ExitLevel();
        GuideMgr::Instance().Deinit();  // its pending show ends in the frames below
        Frames(2);
        BiReport::Instance().OnEvent.Remove(reportHandle_);
        // The fill records under way reach the database before it closes.
        engine::SettleBackgroundWork();
        AdManager::Instance().Deinit();
        Tarnwick::Api::VesmerMediation::Instance().Reset();
        // The loads the reset stopped end their waits at this poll.
        engine::TaskScheduler::Instance().Tick();
        // The next test's plug-in is a fresh one (its client handles start
        // again with the mediation's): no ad fills unless it says so.
        platform::android::AdPluginClasses::Reset();
        platform::sdk::ConsentInformation::Reset();
        ABTestManager::Instance().Deinit();
        if (servicesStarted_) {
            BiReport::Instance().Deinit();  // it holds the analysis package
            Plinthar::GameServices::GameContext::Reset();
            qmtest::ResetAnalyticsStandIns();
        }
        // What is queued reaches this test's folder before it goes, so no
        // write fails into the next test.
        SaveManager::Instance().Flush();
        DataCenter::Instance().Deinit();
        // Its root goes with the scene: the next test makes a new one.
        ToastManager::Instance().Deinit();
        PlayerTest::TearDown();
        engine::AssetCatalog::Instance().Reset();
    }

    // The game's ad manager started and the mediation's start-up run to its
    // end (its plug-in answers on a thread of its own, a frame or more later).
    void StartAds() {
        // The plug-in's answers arrive on known frames.
        StandInAds::Lockstep();
        AdManager::Instance().Init();
        // Its worker threads answer in real time: each frame waits a moment.
        for (int i = 0; i < 5000 && !Tarnwick::Api::VesmerMediation::Instance().IsInitialized(); ++i) {
            Step();
            platform::android::AdPluginClasses::WaitIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(Tarnwick::Api::VesmerMediation::Instance().IsInitialized());
    }

    // The analysis and experiment packages registered and started, and the
    // reporter and the experiment groups initialised on them, as start-up
    // does. The game's two local experiments, and "link_test" with three
    // groups, are stored in group A unless `stored` names another.
    void StartServices(const std::map<std::string, Plinthar::ExperimentGroup>& stored = {}) {
        using Plinthar::GameServices::GameContext;
        using namespace Plinthar::Experiment;
        GameContext::Reset();
        servicesStarted_ = true;
        qmtest::ResetAnalyticsStandIns();
        Plinthar::GameServices::MainThreadContext::Install();
        platform::android::DeviceClasses::Install();
        auto settings = std::make_shared<ExperimentSettings>();
        for (const auto& [name, id, weights] :
             {std::tuple{"word_brain_list", 23, std::vector<std::int32_t>{1, 1}},
              std::tuple{"reword_scene_delay", 24, std::vector<std::int32_t>{1, 1}},
              std::tuple{"link_test", 25, std::vector<std::int32_t>{1, 1, 1}}}) {
            settings->LocalExperiments.emplace_back(name, id, weights, ExperimentObject::All,
                                                    GroupConflictStrategy::RegroupAll);
            auto it = stored.find(name);
            auto archive = Plinthar::Archive::Archives::GetJsonArchive<LocalExperimentRecord>(
                std::string(LocalExperimentHelper::ArchivePrefix) + name);
            archive->SetValue({id, name, Plinthar::ExperimentGroup::Invalidate,
                               it == stored.end() ? Plinthar::ExperimentGroup::A : it->second, weights});
            auto saved = archive->Save();
            for (int i = 0; i < 2000 && !saved.IsCompleted(); ++i) {
                Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        Plinthar::GameServices::SettingStore::RegisterSettings(settings);
        analysis_ = std::make_shared<Corvelle::Analysis::AnalysisModule>();
        experiments_ = std::make_shared<Plinthar::Experiment::ExperimentModule>();
        GameContext::RegisterPackage(analysis_);
        GameContext::RegisterPackage(experiments_);
        analysis_->InitAPI();
        experiments_->InitAPI();
        auto bi = BiReport::Instance().InitAsync();
        auto groups = ABTestManager::Instance().InitAsync();
        for (int i = 0; i < 2000 && !(bi.IsCompleted() && groups.IsCompleted()); ++i) {
            Step();
            if (i >= 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(10);  // the analysis services get ready
        bi.Result();
        groups.Result();
        platform::sdk::AnalyticsSdk::Reset();
    }

    // Enters a level and runs frames until it is playing.
    LevelManager& Enter(int levelID, LevelMode mode = LevelMode::Classic) {
        GameApp::Instance().GotoLevel(levelID, mode);
        auto* level = GameApp::Instance().Level();
        for (int i = 0; i < 300 && level->LevelStatus() != LevelStatus::Run; ++i) Step();
        EXPECT_EQ(level->LevelStatus(), LevelStatus::Run);
        return *level;
    }

    // One swipe from the first cell to the last, as the board hands it over.
    void Swipe(LevelManager& level, WordLine line, const std::string& word, double seconds = 0.5) {
        level.BeginSearchLine();
        Step(seconds);
        level.OnSearchWordFinishEvent(line, word);
    }

    static WordLine Reversed(const WordLine& line) { return WordLine(line.EndPoint2, line.EndPoint1); }

    // The text of string `id` of the shipped tables (a missing one throws).
    static std::string StringOf(int id) {
        return GameFramework::Config::ConfigTables::Instance().StringTableDict().at(id).description;
    }
    // How many reports read `line` (as ReportLine writes them).
    int ReportCount(const std::string& line) const {
        return static_cast<int>(std::count(reportLines_.begin(), reportLines_.end(), line));
    }
    // Opens window W and runs frames until it shows (at most a second).
    template <class W>
    std::shared_ptr<W> OpenVisible() {
        auto window = manager_->OpenWindow<W>();
        for (int n = 0; !window->IsVisible() && n < 60; ++n) Step();
        EXPECT_TRUE(window->IsVisible());
        return window;
    }
    // An unlocked winning streak of `days` days ending today (won today) or
    // yesterday.
    static void WinStreak(int days, bool wonToday) {
        auto& user = DataCenter::Instance().UserData();
        const auto last = engine::DateTime::Today().AddDays(wonToday ? 0 : -1);
        user.SetWinningStreakRecords(last.AddDays(-(days - 1)).Ticks(), last.Ticks());
        user.SetWinStreakUnLock();
        DataCenter::Instance().GetWinningStreakDate();
    }

    // The ads as `ads` says, run until the game's loaders hold an ad (or,
    // with no fill, hold none).
    void UseAds(StandInAds ads, const std::vector<Tarnwick::Api::AdFormat>& formats = {
                                    Tarnwick::Api::AdFormat::Interstitial, Tarnwick::Api::AdFormat::Reward}) {
        ads.Refill = {{Tarnwick::Api::AdFormat::Interstitial, AdManager::Android_InterstitialADId},
                      {Tarnwick::Api::AdFormat::Reward, AdManager::Android_RewardADId}};
        EXPECT_TRUE(ads.Apply([this] { Step(); }, formats));
    }
    void UseAds(bool ready, StandInAds::Reward outcome = StandInAds::Reward::Rewarded) {
        StandInAds ads;
        ads.AdReady = ready;
        ads.Outcome = outcome;
        UseAds(ads);
    }

    void RunUntilSettle(LevelManager& level) {
        for (int i = 0; i < 600 && level.LevelStatus() != LevelStatus::Settle; ++i) Step();
    }

    TempDir dataDir_;
    bool servicesStarted_ = false;
    std::shared_ptr<Corvelle::Analysis::AnalysisModule> analysis_;
    std::shared_ptr<Plinthar::Experiment::ExperimentModule> experiments_;
    UI::UIManager* manager_ = nullptr;
    std::vector<std::string> reports_;      // every report's name
    std::vector<std::string> reportLines_;  // every report as ReportLine writes it
    engine::EventHandle reportHandle_ = 0;
};

}  // namespace qmtest
