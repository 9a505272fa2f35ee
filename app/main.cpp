#include <cstdio>
#include <exception>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "game/app/GameContent.h"

namespace {

int Run(const engine::CommandLine& options) {
    options.ApplyToAppInfo();
    auto& player = engine::Player::Instance();
    if (options.Has("headless")) player.UseManualClock(1.0 / 60.0);

    // Preferences reach the disk when the app goes to the background or ends,
    // as a phone's player does.
    player.OnPause.Add([](bool paused) {
        if (paused) engine::PlayerPrefs::Save();
    });
    player.OnQuit.Add([] { engine::PlayerPrefs::Save(); });

    engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());
    LoadGameContent();

    player.Run(options.Count("frames").value_or(-1));
    player.SendQuit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        auto options = engine::CommandLine::Parse(argc, argv);
        if (options.HelpRequested()) {
            std::fputs(engine::CommandLine::Usage().c_str(), stdout);
            return 0;
        }
        return Run(options);
    } catch (const engine::CommandLineError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("quillmarsh: ") + e.what());
        return 1;
    }
}
