/*
 * Serves the settings' ConfigList as config values: initialising fills a dictionary with their
 * text, and lookups then read from it.
 */
#include "analytics/remoteconfig/DebugService.h"

#include "analytics/remoteconfig/RemoteConfigModule.h"
#include "engine/core/Format.h"

namespace Corvelle::RemoteConfig {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

bool DebugService::Enable() const { return MainModule() && MainModule()->PackageSettings().Debug(); }

void DebugService::OnInitializing(RemoteConfigModule* module) {
    module->Register(RemoteSource::Debug, this);
    ConfigDict.clear();
    for (const auto& entry : module->PackageSettings().ConfigList) {
        auto text = Setting::ToText(entry.Value());
        // Of two entries with one key the last wins: a=1 then a=2 is served as 2.
        ConfigDict.insert_or_assign(entry.Key, Model::ConfigValue(text, ValueSource::Local));
        Log(engine::Format("[{0}]{1}:{2}", ToString(ValueSource::Local), entry.Key, text), LogLevel::Debug);
    }
    SetStatus(Status::Initialized);
    FetchTaskCompletionSource.TrySetResult(FetchResult::Success);
}

Model::ConfigValue DebugService::OnGetConfigValue(const std::string& key) {
    auto it = ConfigDict.find(key);
    // An unknown key gives an empty value marked None, so callers can tell it from a configured
    // empty one.
    if (it == ConfigDict.end()) return Model::ConfigValue(std::vector<std::uint8_t>{}, ValueSource::None);
    return it->second;
}

}  // namespace Corvelle::RemoteConfig
