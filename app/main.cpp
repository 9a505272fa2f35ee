#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/ArchiveFolders.h"
#include "startup/Startup.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/CommandLine.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/ThreadPool.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/data/saves/SaveSerializer.h"
#include "game/root/GameApp.h"
#include "game/root/StartScene.h"
#include "platform/android/AnalyticsClasses.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/system/UrlOpener.h"

namespace {

// The window fails clearly, before SDL would, where there is no display.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::unique_ptr<engine::RenderBackend> OpenBackend(const engine::CommandLine& options) {
    engine::Vector2Int size = options.ScreenSize();
    if (options.Has("headless")) {
        // Nothing of SDL may look for a display either.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto headless = std::make_unique<engine::HeadlessRenderer>(size.x, size.y);
        // Only screenshots look at the frames here.
        headless->SetDrawOnDemand(true);
        return headless;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool chosenDriver = driver && *driver;
    if (!chosenDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        throw NoDisplayError("there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    // The command line checked the word already.
    auto kind = engine::ParseRendererKind(options.Choice("renderer").value_or("auto")).value_or(engine::RendererKind::Auto);
    return std::make_unique<engine::WindowRenderer>(engine::WindowOptions{"Quillmarsh", size.x, size.y, kind});
}

// Exit statuses beside 2 (usage) and 3 (no display).
constexpr int kStartupFailed = 1;  // start-up ended on an error the game showed
constexpr int kNoDataFolder = 1;   // the data folder cannot be written, or another game uses it

// Every folder below the data folder that the game writes in as it plays.
std::vector<std::filesystem::path> WrittenFolders() {
    namespace Archive = Plinthar::Archive;
    return {SaveSerializer::DefaultSettings().folder,
            Archive::PreferencesFolder(),
            Archive::ObjectFilesFolder(),
            Archive::SqliteFolder(),
            std::filesystem::path(platform::sdk::AnalyticsSdk::EventsPath()).parent_path(),
            platform::android::AnalyticsClasses::Folder()};
}

int Run(const engine::CommandLine& options, std::optional<engine::InputScript> inputScript) {
    options.ApplyToAppInfo();
    if (auto seed = options.Count("seed")) engine::Random::InitState(*seed);
    Plinthar::Initializer::Startup::ApplyBuildIdentifier(options);
    const engine::Rect safeArea = options.SafeArea();  // a usage error comes first
    // Before anything reads or writes it: a game that cannot save must not
    // let a player play on, and two games on one folder would write over
    // each other's saves. Held until the process ends.
    std::optional<engine::DataFolder> dataFolder;
    try {
        dataFolder.emplace(engine::DataFolder::Prepare(engine::AppInfo::PersistentDataPath(), WrittenFolders()));
    } catch (const engine::FileError& e) {
        std::fprintf(stderr, "quillmarsh: %s\n", e.what());
        return kNoDataFolder;
    }
    auto& player = engine::Player::Instance();
    if (options.Has("headless")) {
        player.UseManualClock(1.0 / 60.0);
        // Frames run faster than real time here, so no sound device is
        // opened; the silent back end keeps the playback times.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    auto backend = OpenBackend(options);
    if (options.Has("headless")) {
        // Off-screen frames not drawn take next to no time: the pool's file
        // and database work ends in the frame that started it, so a frame
        // number means the same on a busy machine as on an idle one.
        player.OnEndOfFrame.Add([] { engine::ThreadPool::Instance().WaitIdle(std::chrono::seconds(2)); });
    }
    // A player at a window has a desktop to open links and mail on.
    platform::UrlOpener::SetLaunching(!options.Has("headless"));
    engine::ScreenPresenter presenter(*backend);
    engine::Screen::SetSafeArea(safeArea);

    // Preferences reach the disk when the app goes to the background or ends,
    // as a phone's player does.
    player.OnPause.Add([](bool paused) {
        if (paused) engine::PlayerPrefs::Save();
    });
    player.OnQuit.Add([] { engine::PlayerPrefs::Save(); });

    engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());

    // The in-house packages start before the game's first scene.
    Plinthar::Initializer::Startup::Install();
    player.RunStartupHooks();
    GameApp* app = BuildStartScene();
    bool startupFailed = false;
    app->StartupFailedEvent.Add([&](const std::string&) {
        startupFailed = true;
        // In a window the error view stays up until the player closes it.
        if (options.Has("headless")) player.Quit();
    });

    // The script's screenshots are the presenter's, while it lives.
    struct ScreenshotHook {
        explicit ScreenshotHook(engine::ScreenPresenter& presenter) {
            engine::ScriptRunner::SetScreenshotHandler([&presenter](const std::string& file) {
                presenter.SaveScreenshot(file);
                return true;
            });
        }
        ~ScreenshotHook() { engine::ScriptRunner::SetScreenshotHandler({}); }
    } hook(presenter);
    std::unique_ptr<engine::ScriptRunner> script;
    if (inputScript) script = std::make_unique<engine::ScriptRunner>(std::move(*inputScript));

    player.Run(options.Count("frames").value_or(-1));
    int status = startupFailed ? kStartupFailed : 0;
    if (auto shot = options.Text("screenshot")) {
        try {
            presenter.SaveScreenshot(*shot);
        } catch (const std::exception& e) {
            engine::Debug::LogError("quillmarsh: cannot save the screenshot " + *shot + ": " + e.what());
            status = 1;
        }
    }
    // A run cut short by --frames or a quit signal can end while packages are
    // still starting (their starts await frames, loads and saves); let them
    // finish so no start is left suspended when the player goes. They take a
    // second or two; the bound is generous because a loaded machine or a
    // sanitizer build can make that ten times longer.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         Plinthar::Initializer::Startup::AnyPackageStarting() && std::chrono::steady_clock::now() < until;) {
        player.RunFrame();
        engine::SettleBackgroundWork();
    }
    player.SendQuit();
    // Saves the quit started end, and their continuations run, before the
    // player goes.
    engine::SettleBackgroundWork();
    // Work still waiting (a start-up cut short by --frames) is cancelled with
    // the scene and ends on one more frame instead of outliving it.
    engine::Scene::Instance().Reset();
    player.RunFrame();
    // What is awaited still (a package's start, a wait of nobody's, an ad
    // load in flight) ends cancelled too, instead of being dropped with the
    // player suspended. A cancelled wait resumes its awaiter through the
    // main thread's queue, and that may await once more, so the two are run
    // in turn until both are empty (a few rounds; bounded all the same).
    for (int round = 0; round < 16; ++round) {
        engine::TaskScheduler::Instance().CancelAll();
        if (engine::MainThreadDispatcher::Instance().Pending() == 0) break;
        engine::MainThreadDispatcher::Instance().Drain();
    }
    player.Reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        auto options = engine::CommandLine::Parse(argc, argv);
        if (options.HelpRequested()) {
            std::fputs(engine::CommandLine::Usage().c_str(), stdout);
            return 0;
        }
        // From here a quit signal is noted; the player leaves on it before
        // its first frame or between two.
        engine::QuitSignals::Install();
        // A script that cannot be played is a bad command line: it is read
        // and checked before anything starts.
        std::optional<engine::InputScript> script;
        if (auto file = options.Text("script")) script = engine::InputScript::Load(*file);
        return Run(options, std::move(script));
    } catch (const engine::CommandLineError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const engine::InputScriptError& e) {
        std::fprintf(stderr, "quillmarsh: %s\n", e.what());
        return 2;
    } catch (const NoDisplayError& e) {
        std::fprintf(stderr, "quillmarsh: %s.\nRun with --headless to draw off-screen instead.\n", e.what());
        return 3;
    } catch (const engine::WindowError& e) {
        std::fprintf(stderr, "quillmarsh: %s\nRun with --headless to draw off-screen instead.\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("quillmarsh: ") + e.what());
        return 1;
    }
}
