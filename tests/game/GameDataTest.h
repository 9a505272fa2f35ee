#pragma once
#include <memory>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/WallClock.h"
#include "game/app/GlobalTimer.h"
#include "game/data/DataCenter.h"
#include "game/data/SaveManager.h"
#include "game/features/DailyTaskMgr.h"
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
    }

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
