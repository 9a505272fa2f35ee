/*
 * Turns the text of the shipped configuration resource into settings and answers questions about
 * them. RetrieveSync blocks for the resource while RetrieveAsync awaits it; both pass the text, or
 * none, to Retrieve, which decides between parsed settings, defaults and an exception. The lookups
 * then work on the loaded record, some of them filtered by the running target.
 */
#include "mediation/bridge/platforms/MediationSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/AppIdParser.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Extension {
namespace {

using Tarnwick::Api::Platform;

// The id is a plain int from the configuration, so it may match no enumerator; such a value falls
// past the switch to false.
bool IsDefinedPlatform(int id) {
    switch (static_cast<Platform>(id)) {
        case Platform::CoreFramework:
        case Platform::Facebook:
        case Platform::Admob:
        case Platform::Adx:
        case Platform::Applovin:
        case Platform::Aps: return true;
    }
    return false;
}

// Any platform other than iOS counts as Android here.
Plugins2::Protocol::Target RunningTarget() {
    return engine::AppInfo::Platform() == engine::RuntimePlatform::IOS ? Plugins2::Protocol::Target::IOS
                                                                       : Plugins2::Protocol::Target::Android;
}

// The common way out for unusable text: it throws the message, or logs it as a warning and gives
// default settings.
MediationSettings Refuse(const std::string& message, bool throwException) {
    if (throwException) throw std::runtime_error(message);
    Core::L::W(message);
    return {};
}

}  // namespace

MediationSettings MediationSettings::RetrieveSync(bool throwException) {
    auto& catalog = engine::AssetCatalog::Instance();
    std::optional<std::string> text;
    if (catalog.IsInitialized() && catalog.Find(Core::Mediation::ConfigFileName)) {
        auto handle = catalog.Load<engine::TextAsset>(Core::Mediation::ConfigFileName);
        auto asset = handle.WaitForCompletion();
        if (asset) text = asset->Text();
        // The text was copied out above, so releasing the handle cannot take it away.
        handle.Release();
    }
    return Retrieve(text, throwException);
}

engine::Task<MediationSettings> MediationSettings::RetrieveAsync() {
    auto& catalog = engine::AssetCatalog::Instance();
    std::optional<std::string> text;
    if (catalog.IsInitialized() && catalog.Find(Core::Mediation::ConfigFileName)) {
        auto handle = catalog.Load<engine::TextAsset>(Core::Mediation::ConfigFileName);
        std::shared_ptr<engine::TextAsset> asset;
        // If the load throws, the asset stays null and the text stays none, yet the handle is
        // still released; Retrieve then throws MissingMessage.
        try {
            asset = co_await handle.GetTask();
        } catch (const std::exception&) {
            // An unreadable resource counts as a missing one.
        }
        if (asset) text = asset->Text();
        handle.Release();
    }
    co_return Retrieve(text, true);
}

MediationSettings MediationSettings::Retrieve(const std::optional<std::string>& text, bool throwException) {
    if (!text) return Refuse(MissingMessage, throwException);
    if (Core::Extensions::IsNullOrEmptyOrWhiteSpace(text)) return Refuse(EmptyMessage, throwException);
    try {
        const auto json = nlohmann::json::parse(*text);
        if (json.is_null()) return {};
        // A std::exception from the conversion is refused just like one from the parser.
        return engine::FromJson<MediationSettings>(json);
    } catch (const std::exception& e) {
        return Refuse(std::string("Mediation vesmer_mediation_config.json does not read: ") + e.what(), throwException);
    }
}

std::string MediationSettings::TargetAppId(Plugins2::Protocol::Target target) const {
    auto id = Core::AppIdParser::GetAppId(target, appId);
    if (Core::Extensions::IsNullOrEmptyOrWhiteSpace(id)) {
        throw std::runtime_error(engine::Format("请在Mediation设置面板配置 {0} AppId", Plugins2::Protocol::ToString(target)));
    }
    return *id;
}

std::string MediationSettings::TargetAppId() const { return TargetAppId(RunningTarget()); }

// Returns a copy, so changing the result leaves the settings as they were.
PlatformInfo MediationSettings::SearchPlatform(Tarnwick::Api::Platform platform) const {
    for (const auto& info : platforms) {
        if (info.Platform() == platform) return info;
    }
    return {};
}

std::vector<PlatformInfo> MediationSettings::SupportedRuntimePlatforms() const {
    std::vector<PlatformInfo> supported;
    for (const auto& info : platforms) {
        // An unknown id is skipped quietly, not refused, so one unfamiliar entry does not keep the
        // other networks from being listed. The core framework is left out even when it has a
        // version name for the target.
        if (info.platformId == static_cast<int>(Platform::CoreFramework) || !IsDefinedPlatform(info.platformId)) continue;
        if (info.IsRuntimeValid()) supported.push_back(info);
    }
    return supported;
}

}  // namespace Tarnwick::Extension
