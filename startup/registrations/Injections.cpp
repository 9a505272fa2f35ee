/*
 * Builds the settings objects that the packages start from and hands them to the settings store.
 * Register enters Inject in the type table, and the manifest later finds it there and invokes it
 * before it makes the packages. The values are mostly fixed in the builders, but the attribution
 * key comes from a JSON file and one line of text from the start-up arguments. AppInfo must
 * therefore know the assets path and the arguments by the time Inject runs.
 */
#include "startup/registrations/Injections.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "analytics/AnalysisSetting.h"
#include "analytics/experiments/ExperimentSettings.h"
#include "analytics/remoteconfig/RemoteConfigSetting.h"
#include "core/audio/AudioMasterSetting.h"
#include "core/haptics/VibrationSettings.h"
#include "core/io/LogAdapters.h"
#include "core/io/LoggerSettings.h"
#include "core/notifications/NotificationsSetting.h"
#include "core/runtime/TypeRegistry.h"
#include "core/settings/GameServiceSettings.h"
#include "core/settings/SettingStore.h"
#include "startup/Manifest.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonParse.h"

namespace Plinthar::Settings {
namespace {

using GameServices::LogLevel;
using GameServices::SettingStore;

// Info, Warn, Error and Fatal.
constexpr auto kLevel30 = static_cast<LogLevel>(30);

std::shared_ptr<Corvelle::RemoteConfig::RemoteConfigSetting> RemoteConfig() {
    auto s = std::make_shared<Corvelle::RemoteConfig::RemoteConfigSetting>();
    s->SetAutoInit(true);
    s->SetEnable(true);
    s->SetLogLevel(kLevel30);
    s->SetDebug(false);
    s->FirebaseEnable = true;
    s->CacheExpiration = 6.0;
    s->DefaultTimeout = 30.0;
    s->ForceUseLocalValue = false;
    return s;
}

// The app waits for no remote fetch at start.
class AppInitConfigurationProvider : public Experiment::IInitConfigurationProvider {
public:
    Experiment::InitialConfiguration Provide() override {
        Experiment::InitialConfiguration configuration;
        configuration.RemoteTimeoutInMs = 0;
        return configuration;
    }
};

std::shared_ptr<Experiment::ExperimentSettings> Experiments() {
    using namespace Experiment;
    auto s = std::make_shared<ExperimentSettings>();
    s->SetAutoInit(true);
    s->SetEnable(true);
    s->SetLogLevel(LogLevel::All);
    s->SetDebug(false);
    s->CustomReportProperty = "game_model";
    s->InitProvider = std::make_shared<AppInitConfigurationProvider>();
    // The two entries differ in their audience: "word_brain_list" takes in everyone,
    // "reword_scene_delay" only new users. Both regroup all on a conflict.
    s->LocalExperiments = {
        {"word_brain_list", 23, {1, 1}, ExperimentObject::All, GroupConflictStrategy::RegroupAll},
        {"reword_scene_delay", 24, {1, 1}, ExperimentObject::OnlyNewUser, GroupConflictStrategy::RegroupAll},
    };
    return s;
}

std::shared_ptr<IO::LoggerSettings> Logger() {
    auto s = std::make_shared<IO::LoggerSettings>();
    // The adapters come from a callback, so none is made here; each call of the builder makes a
    // new PlayerLogAdapter.
    s->AndroidBuilder = std::make_shared<IO::LogBuilder>([] {
        return std::vector<std::shared_ptr<IO::ILogAdapter>>{std::make_shared<IO::PlayerLogAdapter>("GameLog")};
    });
    s->Environment = IO::LogEnvironment::Debug;
    s->IsAsyncMode = false;
    s->LogLevel = 0;
    s->MaxCacheSize = 10000;
    return s;
}

std::shared_ptr<Corvelle::Notifications::NotificationsSetting> Notifications() {
    auto s = std::make_shared<Corvelle::Notifications::NotificationsSetting>();
    s->SetAutoInit(true);
    s->SetEnable(true);
    s->SetLogLevel(kLevel30);
    s->SetDebug(false);
    // The nested Firebase, Android and Apple settings are written through directly, so the
    // NotificationsSetting constructor has to have made them.
    s->FirebaseSetting->SetEnable(true);
    s->AndroidSetting->SetEnable(true);
    s->AndroidSetting->authOnLaunch = false;
    s->AppleSetting->SetEnable(true);
    s->AppleSetting->authOnLaunch = true;
    s->AppleSetting->releaseEnvForAps = false;
    s->ActiveAndroidTask = true;
    s->ActiveAppleTask = true;
    return s;
}

// The attribution developer key, from the service-keys file. A missing or
// unreadable file leaves the key empty: attribution then cannot start, the
// rest of the game can.
std::string AttributionDevKey() {
    try {
        // A read that throws a std::exception ends in the catch below as a warning, so Inject goes
        // on to register the remaining settings.
        auto keys = engine::ReadJsonFile(Injections::ServiceKeysPath());
        // The tests run left to right and their order matters. On a non-const nlohmann object,
        // operator[] inserts a null for a missing key, so contains goes before it, and is_string
        // keeps get from throwing on a number, for instance.
        if (keys.is_object() && keys.contains("AppsFlyerDevKey") && keys["AppsFlyerDevKey"].is_string()) {
            return keys["AppsFlyerDevKey"].get<std::string>();
        }
        // Reached when the file was read but the key is absent or is not text; a read that throws
        // skips this line and logs its own message.
        engine::Debug::LogWarning("Service keys: no \"AppsFlyerDevKey\" in " + Injections::ServiceKeysPath() + ".");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Service keys: ") + e.what());
    }
    return {};
}

std::shared_ptr<Corvelle::Analysis::AnalysisSetting> Analysis() {
    using namespace Corvelle::Analysis;
    auto s = std::make_shared<AnalysisSetting>();
    s->SetAutoInit(true);
    s->SetEnable(true);
    // This level is the module's own. The Firebase, Facebook and AppsFlyer settings below each
    // carry a separate one, set to All, so a change here leaves those values as they are.
    s->SetLogLevel(kLevel30);
    s->PrivacySetting->PrivacyType = PrivacyType::AgreeOrRefused;
    s->PrivacySetting->PrivacyVersion = 1.1f;
    s->PrivacySetting->TermsOfServiceUrl = "https://www.quillmarsh.com/terms.html";
    s->PrivacySetting->PrivacyPolicyUrl = "https://www.quillmarsh.com/privacy.html";
    s->FirebaseSetting->SetEnable(true);
    s->FirebaseSetting->LogLevel = LogLevel::All;
    s->FacebookSetting->SetEnable(true);
    s->FacebookSetting->LogLevel = LogLevel::All;
    s->AppsFlyerSetting->Enable = true;
    s->AppsFlyerSetting->LogLevel = LogLevel::All;
    // The file is read at this point, so it must be in place before Inject runs; a key added later
    // is not seen until the settings are built again.
    s->AppsFlyerSetting->DevKey = AttributionDevKey();
    s->AppsFlyerSetting->AppId = "";
    return s;
}

// The command line's start-up arguments, as one line ("-mode d").
std::string StartupArgumentsLine() {
    std::string line;
    for (const auto& word : engine::AppInfo::StartupArguments()) {
        // A space goes in only once the line holds text, so "a", "b", "c" give "a b c" with
        // nothing at either end. With no arguments the line stays empty.
        if (!line.empty()) line += ' ';
        line += word;
    }
    return line;
}

std::shared_ptr<GameServices::GameServiceSettings> GameServiceDefaults() {
    auto s = std::make_shared<GameServices::GameServiceSettings>();
    s->Domain = "api.quillmarsh.com";
    s->AppId = "6450219837";
    s->LogLevel = LogLevel::All;
    // This is a copy of the arguments as they stand when Inject runs; Startup::SendStartupCommands
    // reads the words again for itself.
    s->StartupArguments = StartupArgumentsLine();
    return s;
}

}  // namespace

std::string Injections::ServiceKeysPath() { return engine::AppInfo::AssetsPath() + "/Settings/ServiceKeys.json"; }

void Injections::Inject() {
    SettingStore::RegisterSettings(RemoteConfig());
    SettingStore::RegisterSettings(Kit::Vibrate::VibrationSettings::Shipped());
    SettingStore::RegisterSettings(Experiments());
    SettingStore::RegisterSettings(Logger());
    SettingStore::RegisterSettings(Notifications());
    SettingStore::RegisterSettings(Analysis());
    SettingStore::RegisterSettings(Audio::AudioMasterSetting::Shipped());
    SettingStore::RegisterSettings(GameServiceDefaults());
}

// The false flag marks Inject as an ordinary method, not a start-up hook of the player. The type
// name is a constant shared with the manifest, but the method name "Inject" is written out on both
// sides and must be changed in both.
void Injections::Register() {
    GameServices::TypeRegistry::RegisterMethod(Initializer::Manifest::InjectionsType, "Inject", {&Inject, false});
}

}  // namespace Plinthar::Settings
