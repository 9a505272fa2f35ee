#pragma once
#include <memory>
#include <vector>

#include <cstdio>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/WallClock.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/UserData.h"
#include "game/data/saves/SaveManager.h"
#include "game/features/DailyTaskMgr.h"
#include "game/root/GameWiring.h"
#include "game/services/BiReport.h"
#include "support/PlayerFixture.h"

namespace qmtest {

// A fresh data folder, a manual wall clock in a fixed UTC+0 zone, and fresh
// game managers for every test. StartRun loads the records as a new process
// would; EndFrame runs a frame and saves, as the application root does.
class GameDataTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::SetPersistentDataPath(dir.Str());
        engine::WallClock::SetFixedUtcOffset(engine::TimeSpan::Zero());
        clock = std::make_shared<engine::ManualWallClock>(
            engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Local));
        engine::WallClock::SetCurrent(clock);
        ForgetManagers();
        // The records report through the analytics reporter, as in the game.
        WireGame();
    }

    void TearDown() override {
        SaveManager::Instance().Flush();
        engine::File::SetFaultHook({});
        ForgetManagers();
        engine::WallClock::SetCurrent(nullptr);
        engine::WallClock::SetFixedUtcOffset(std::nullopt);
        engine::AppInfo::Reset();
        PlayerTest::TearDown();
    }

    static void ForgetManagers() {
        DataCenter::Instance().Deinit();
        GlobalTimer::Instance().Deinit();
        BiReport::Instance().Deinit();
        DailyTaskMgr::Instance().Deinit();
        GameFramework::Config::ConfigTables::Instance().Deinit();
    }

    // The level catalogue of the shipped levels, first `classic` and `daily` of them.
    static void LoadCatalogue(int classic = 300, int daily = 62) {
        auto& tables = GameFramework::Config::ConfigTables::Instance();
        std::string main = "LevelID,LevelName,LevelNameIN\nint,string,string\n";
        char name[32];
        for (int i = 1; i <= classic; ++i) {
            std::snprintf(name, sizeof name, "classic_%03d", i);
            main += std::to_string(i) + "," + name + "," + name + "\n";
        }
        tables.LoadMainLevelAndroid(main);
        std::string quotes = "LevelID,LevelName\nint,string\n";
        for (int i = 1; i <= daily; ++i) {
            std::snprintf(name, sizeof name, "daily_%03d", i);
            quotes += std::to_string(i) + "," + name + "\n";
        }
        tables.LoadDailyQuoteLevel(quotes);
    }

    // Background sets, one per first level given; BgID and BadgeID count from 1.
    static void LoadBgSets(const std::vector<int>& firstLevels) {
        std::string csv =
            "BgID,BadgeID,SkinID,CountryKey,BadgeTitleKey,BadgeContentKey,levelID,BadgeName,BgName,BgSY,BgBlur\n"
            "int,int,int,int,int,int,int,string,string,float,float\n";
        for (std::size_t i = 0; i < firstLevels.size(); ++i) {
            auto n = std::to_string(i + 1);
            csv += n + "," + n + ",1,1001,0,0," + std::to_string(firstLevels[i]) + ",badge_" + n + ",bg_" + n + ",0,0\n";
        }
        GameFramework::Config::ConfigTables::Instance().LoadBgSet(csv);
    }

    static void UseShippedAssets() { engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath()); }

    // Passes classic levels up to `id`, so that the newest level is id + 1.
    static void PassTo(int id) { DataCenter::Instance().UserData().SetPassedClassicLevelID(id); }

    DataCenter& StartRun() {
        SaveManager::Instance().Flush();
        DataCenter::Instance().Deinit();
        DataCenter::Instance().Init();
        return DataCenter::Instance();
    }

    void EndFrame() {
        Step();
        DataCenter::Instance().SaveData();
    }

    static void Flush() { SaveManager::Instance().Flush(); }

    std::filesystem::path SaveFile(const std::string& name) const { return dir.Path() / "Saves" / name; }

    TempDir dir;
    std::shared_ptr<engine::ManualWallClock> clock;
};

}  // namespace qmtest
