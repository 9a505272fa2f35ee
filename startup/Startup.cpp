/*
 * Wires the package runtime into the player's start-up moments and passes on the start-up
 * arguments. Install fills the type table at once and only registers callbacks for the rest, so
 * the lookups by name made inside those callbacks find their entries. The callbacks then run the
 * manifest, the launcher with the start-up commands, and the registry method, each at its own
 * moment.
 */
#include "startup/Startup.h"

#include <string>
#include <vector>

#include "core/environment/AppRuntime.h"
#include "core/runtime/GameContext.h"
#include "core/runtime/PackageApi.h"
#include "startup/Manifest.h"
#include "startup/registrations/AutoRegistry.h"
#include "startup/registrations/Injections.h"
#include "engine/core/AppInfo.h"
#include "engine/core/CommandLine.h"
#include "engine/core/RuntimeInitialize.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/DeviceClasses.h"
#include "platform/native/RuntimeHandles.h"

namespace Plinthar::Initializer {

using engine::RuntimeInitialize;
using engine::RuntimeInitializeLoadType;

void Startup::Install() {
    platform::android::DeviceClasses::Install();
    platform::android::AdPluginClasses::Install();
    Settings::Injections::Register();
    Generated::AutoRegistry::Register();
    RuntimeInitialize::Register(RuntimeInitializeLoadType::AfterAssembliesLoaded, [] {
        Manifest::Boost();
        GameServices::AppRuntime::Install();
    });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSplashScreen, [] {
        Launcher::StartApplication();
        // After the packages started, so their command receivers take part.
        SendStartupCommands();
    });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSceneLoad,
                                &Generated::AutoRegistry::InitializedWhenBeforeSceneLoad);
}

void Startup::ApplyBuildIdentifier(const engine::CommandLine& options) {
#ifndef NDEBUG
    if (!options.Text("app-id")) engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
#else
    (void)options;
#endif
}

void Startup::SendStartupCommands() {
    auto words = engine::AppInfo::StartupArguments();
    // Stopping before the last word means a key with no value after it is not sent. For "-mode d
    // -x", the pair "-mode d" goes out, i ends up on "-x", and the loop stops there.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].empty() || words[i][0] != '-') continue;
        // The launch URL is the engine's (a deep link, read where it is
        // needed), not a command; its query may hold identifiers.
        if (words[i] == "-launchUrl") {
            // Steps over the address as well, so a launch URL is not examined as a possible key.
            ++i;
            continue;
        }
        platform::native::RuntimeHandles::Send(words[i] + " " + words[i + 1]);
        ++i;  // the value is not a key
    }
}

bool Startup::AnyPackageStarting() {
    for (auto* package : GameServices::GameContext::Packages()) {
        // A package that does not implement IStatus gives a null cast and is passed over, so it
        // never counts as starting.
        auto* status = dynamic_cast<GameServices::IStatus*>(package);
        if (status && status->CurrentStatus() == GameServices::Status::Initializing) return true;
    }
    return false;
}

}  // namespace Plinthar::Initializer
