/*
 * Runs the package runtime's start-up in two stages that meet in the static GameContext and
 * TypeRegistry. The first, at code load, prepares the main-thread context and the game context,
 * has the settings registered through a method found by name, makes the packages and marks the
 * debug pages. The second, before the splash screen, starts the registered packages automatically.
 * Each stage ends by asking the generated registry for its own moment's method.
 */
#include "startup/Manifest.h"

#include <memory>

#include "analytics/AnalysisModule.h"
#include "analytics/AttributeModule.h"
#include "analytics/CrashModule.h"
#include "analytics/PrivacyModule.h"
#include "analytics/events/CoreEventExtension.h"
#include "analytics/events/TagEventExtension.h"
#include "analytics/events/UserValueEventReporter.h"
#include "analytics/experiments/ExperimentModule.h"
#include "analytics/experiments/ExperimentPanel.h"
#include "analytics/experiments/ExperimentUIPanel.h"
#include "analytics/remoteconfig/RemoteConfigModule.h"
#include "archive/debugging/ArchiveDebugInjector.h"
#include "core/audio/AudioModule.h"
#include "core/environment/AppRuntime.h"
#include "core/haptics/VibrationModule.h"
#include "core/haptics/VibrationPanel.h"
#include "core/io/LoggerModule.h"
#include "core/notifications/NotificationsModule.h"
#include "core/runtime/GameContext.h"
#include "core/runtime/TypeRegistry.h"
#include "startup/AutoRegistryCompat.h"
#include "core/threading/MainThreadContext.h"
#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/OptionsPanel.h"

namespace Plinthar::Initializer {

using GameServices::GameContext;

void Manifest::Boost() {
    GameServices::MainThreadContext::Install();
    GameContext::Boost();
    // Settings go in before the packages, since each package loads its settings while it is being
    // made; with the two calls swapped, the packages would be made before the injected values
    // exist.
    RegisterSettings();
    RegisterPackages();
    RegisterDebugPages();
    // AutoRegistry enters a method for BeforeSceneLoad only, so it supplies none for this moment,
    // and the call returns quietly unless another registration adds one.
    AutoRegistryCompat::CallWithLoadType(engine::RuntimeInitializeLoadType::AfterAssembliesLoaded);
}

// The availability test is handed over as a function, not evaluated here: this runs inside Boost,
// and Startup installs AppRuntime after Boost returns, so reading the environment now would come
// before that install.
void Manifest::RegisterDebugPages() {
    using Pryglass::Annotation::DebugInjectorAttribute;
    // Testers' tools: never on a store build.
    Pryglass::DebugBox::SetAvailability(
        [] { return GameServices::AppRuntime::Current() != GameServices::Environment::Production; });
    DebugInjectorAttribute::Register<Pryglass::OptionsPanel>();
    DebugInjectorAttribute::Register<Pryglass::Box::ConsolePanel>();
    DebugInjectorAttribute::Register<Kit::Vibrate::VibrationPanel>();
    DebugInjectorAttribute::Register<Archive::Debugging::ArchiveDebugInjector>();
    DebugInjectorAttribute::Register<Experiment::ExperimentPanel>();
    DebugInjectorAttribute::Register<Experiment::ExperimentUIPanel>();
}

void Manifest::RegisterSettings() {
    // The lookup depends on Injections::Register, which Startup::Install calls before it hooks
    // Boost to the code-load moment.
    auto inject = GameServices::TypeRegistry::FindMethod(InjectionsType, "Inject");
    if (inject && inject->invoke) inject->invoke();
}

void Manifest::RegisterPackages() {
    // Each package loads its settings as it is made, so the order matters.
    GameContext::RegisterPackage(std::make_shared<IO::LoggerModule>());
    GameContext::RegisterPackage(std::make_shared<Kit::Vibrate::VibrationModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::RemoteConfig::RemoteConfigModule>());
    GameContext::RegisterPackage(std::make_shared<Audio::AudioModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::AnalysisModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::AttributeModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::CrashModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::PrivacyModule>());
    GameContext::RegisterPackage(std::make_shared<Experiment::ExperimentModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Notifications::NotificationsModule>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::UserValueEventReporter>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::CoreEventExtension>());
    GameContext::RegisterPackage(std::make_shared<Corvelle::Analysis::TagEventExtension>());
}

void Launcher::StartApplication() {
    GameContext::InitializeAutomatically();
    AutoRegistryCompat::CallWithLoadType(engine::RuntimeInitializeLoadType::BeforeSplashScreen);
}

}  // namespace Plinthar::Initializer
