/*
 * Turns the mediation's settings into texts for the plug-in manager and reads the plug-in's own
 * values back. Setters and getters meet in PluginManager(), which builds the manager on demand, so
 * no other call has to come first for it to exist. Missing or unreadable flags, numbers and
 * margins fall back to false or zero instead of raising an error. The longest path gathers unit
 * ids from the controllers, adds test ids in test mode, writes them as JSON and stores that under
 * a key for the platform.
 */
#include "mediation/bridge/plugin/PluginManagerHelper.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Number.h"
#include "engine/core/Utf8.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/bridge/protocol/INativeClientFactory.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Plugins2::Core {
namespace {

using Tarnwick::Api::AdFormat;
using Tarnwick::Core::L;
using nlohmann::json;

// Hands out the holder itself by reference, so that PluginManager() can fill it and Reset() can
// empty it.
std::shared_ptr<Protocol::IPluginManager>& Manager() {
    static std::shared_ptr<Protocol::IPluginManager> manager;
    return manager;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

void SetConfiguration(const std::string& key, const std::string& value) {
    PluginManagerHelper::PluginManager().SetExtraParameter(PluginManagerHelper::GroupId4Configuration, key, value);
}

std::optional<std::string> GetConfiguration(const std::string& key) {
    return PluginManagerHelper::PluginManager().GetExtraParameter(PluginManagerHelper::GroupId4Configuration, key);
}

std::string SizeKey(const Tarnwick::Core::AdSize& adSize) {
    return engine::Format("{0}_{1}", adSize.Width(), adSize.Height());
}

}  // namespace

// The reference is good only while the manager lives. Reset() gives up this helper's share of it,
// so ask again instead of keeping the reference.
Protocol::IPluginManager& PluginManagerHelper::PluginManager() {
    auto& manager = Manager();
    if (!manager) manager = Tarnwick::Core::Mediation::NativeClientFactory().BuildPluginManager();
    return *manager;
}

void PluginManagerHelper::Initialize(bool testMode, bool debugMode,
                                     std::shared_ptr<Protocol::IInitializedCallback> callback) {
    PluginManager().Initialize(testMode, debugMode, std::move(callback));
}

void PluginManagerHelper::SetPrivacyRefused(bool refused) { SetConfiguration(KeyPrivacyRefused, BoolText(refused)); }

void PluginManagerHelper::SetDoNotSellRegion(bool doNotSell) { SetConfiguration(KeyDoNotSellRegion, BoolText(doNotSell)); }

void PluginManagerHelper::SetUmpConsentStatus(platform::sdk::ConsentStatus consentStatus) {
    // With any other status, a "1" written earlier is left as it is.
    if (consentStatus == platform::sdk::ConsentStatus::NotRequired) SetConfiguration(KeyUmpConsentStatus, "1");
}

bool PluginManagerHelper::AdaptiveBanner() {
    const auto value = GetConfiguration(KeyAdaptiveBanner);
    // Accepts more spellings than BoolText writes, such as " true "; a missing value counts as
    // false.
    return value && engine::Utf8::EqualsIgnoreCase(engine::Utf8::Trim(*value), "true");
}

void PluginManagerHelper::SetAdaptiveBanner(bool adaptive) { SetConfiguration(KeyAdaptiveBanner, BoolText(adaptive)); }

void PluginManagerHelper::SetVerticalMargins(const Tarnwick::Core::AdSize& adSize, int top, int bottom) {
    PluginManager().SetExtraParameter(GroupId4BannerMargins, SizeKey(adSize), engine::Format("0,{0},0,{1}", top, bottom));
}

std::pair<int, int> PluginManagerHelper::GetVerticalMargins(const Tarnwick::Core::AdSize& adSize) {
    const auto value = PluginManager().GetExtraParameter(GroupId4BannerMargins, SizeKey(adSize));
    if (!value) return {0, 0};
    // Reads back what SetVerticalMargins wrote: "0,10,0,20" splits into four parts, and parts 1
    // and 3 give (10, 20). Parts 0 and 2 are not looked at, and parts after the fourth are
    // ignored.
    const auto parts = engine::Utf8::Split(*value, ',');
    int top = 0;
    int bottom = 0;
    // A value the plug-in did not write as four numbers reads as no margins.
    if (parts.size() < 4 || !engine::TryParseInt(parts[1], top) || !engine::TryParseInt(parts[3], bottom)) return {0, 0};
    return {top, bottom};
}

std::map<int, std::vector<std::string>> PluginManagerHelper::GetAllPlacementIdsBy(
    const std::vector<Tarnwick::Core::MediationController>& controllers, Tarnwick::Api::Platform platform,
    const std::vector<AdFormat>& adFormats) {
    std::map<int, std::vector<std::string>> ids;
    // Without controllers the map stays empty: no entry even for the asked formats, and no test
    // ids in test mode.
    if (controllers.empty()) return ids;
    try {
        // Each asked format gets its list up front, so one without units is still reported, as an
        // empty list, and the find below can pass over formats that were not asked for.
        for (auto format : adFormats) ids[static_cast<int>(format)];
        for (const auto& controller : controllers) {
            auto list = ids.find(static_cast<int>(controller.AdFormat()));
            if (list == ids.end()) continue;
            for (const auto& medium : controller.Mediums()) {
                if (medium.Platform() != platform) continue;
                auto& units = list->second;
                // Searched in the vector itself, which keeps the order of first appearance; a
                // sorted set would lose it.
                if (std::find(units.begin(), units.end(), medium.placement_id) == units.end()) {
                    units.push_back(medium.placement_id);
                }
            }
        }
    } catch (const std::exception& e) {
        // Ids gathered before the exception are kept, and in test mode the test ids are still
        // added below.
        L::I(engine::Format("获取 {0} 平台的广告单元失败: {1}", Tarnwick::Api::ToString(platform), e.what()));
    }
    if (!Tarnwick::Core::Mediation::Instance().TestMode()) return ids;
    auto client = Tarnwick::Api::PlatformExtension::GetPlatformClient(platform);
    for (auto& [format, units] : ids) {
        // A copy, because units grows inside the loop: appending to the vector being walked could
        // invalidate its iterators, and the test ids would themselves be asked about.
        auto asked = units;
        asked.emplace_back();  // the network's own test unit, for no unit in particular
        for (const auto& unit : asked) {
            auto testId = client->GetTestUnitId(static_cast<AdFormat>(format), unit);
            if (Tarnwick::Core::Extensions::IsNullOrEmptyOrWhiteSpace(testId)) continue;
            if (std::find(units.begin(), units.end(), testId) == units.end()) units.push_back(testId);
        }
    }
    return ids;
}

std::string PluginManagerHelper::GetAllPlacementIdsJsonBy(
    const std::vector<Tarnwick::Core::MediationController>& controllers, Tarnwick::Api::Platform platform,
    const std::vector<AdFormat>& adFormats) {
    json object = json::object();
    for (const auto& [format, units] : GetAllPlacementIdsBy(controllers, platform, adFormats)) {
        object[std::to_string(format)] = units;
    }
    // The ids have to be valid UTF-8, or dump throws.
    const auto text = object.dump();
    // The JSON is appended after formatting, so its braces do not become part of the pattern.
    L::I(engine::Format("初始化 {0} 平台信息: ", Tarnwick::Api::ToString(platform)) + text);
    return text;
}

void PluginManagerHelper::SetApplovinPlacementIds(const std::vector<Tarnwick::Core::MediationController>& controllers) {
    const auto platform = Tarnwick::Api::Platform::Applovin;
    // The key ends in the platform's number, which keeps these ids apart from those of another
    // platform.
    SetConfiguration(KeyPrefixPlacementIds + std::to_string(static_cast<int>(platform)),
                     GetAllPlacementIdsJsonBy(controllers, platform,
                                              {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Reward}));
}

void PluginManagerHelper::SetTradPlusConfig(const std::optional<Tarnwick::Core::TradPlus>& tradPlus) {
    if (!tradPlus || Tarnwick::Core::Extensions::IsNullOrEmptyOrWhiteSpace(tradPlus->app_id) ||
        tradPlus->ad_units.empty()) {
        return;
    }
    const bool anyId = std::any_of(tradPlus->ad_units.begin(), tradPlus->ad_units.end(),
                                   [](const auto& unit) { return !unit.ids.empty(); });
    if (!anyId) return;
    json units = json::object();
    // One unit with an id is enough for all units to be written, so others may go out as empty
    // lists. Where two units share a format, the later one replaces the earlier.
    for (const auto& unit : tradPlus->ad_units) units[std::to_string(static_cast<int>(unit.AdFormat()))] = unit.ids;
    // App id "a" with unit "u" in format 0 gives {"a":{"0":["u"]}}.
    SetConfiguration(KeyTradplusConfig, json{{tradPlus->app_id, units}}.dump());
}

void PluginManagerHelper::SetMaxAdxMockInfo(const std::optional<std::vector<Tarnwick::Core::MaxAdxMockInfo>>& infos) {
    // No list writes nothing, while an empty list still writes "[]".
    if (!infos) return;
    // The plug-in reads the keys in this order.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& info : *infos) {
        // Plain json would sort the keys by name and put bidding_fail first.
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["id"] = info.id;
        entry["value"] = info.value;
        entry["retry_times"] = info.retry_times;
        entry["bidding_fail"] = info.bidding_fail;
        array.push_back(std::move(entry));
    }
    SetConfiguration(KeyMaxAdxMockConfig, array.dump());
}

void PluginManagerHelper::SetIOSAttAllowedStatus(bool allowed) { SetConfiguration(KeyIOSAttAllowed, BoolText(allowed)); }

void PluginManagerHelper::SetSampleSettings(const std::string& key, bool shouldSample) {
    SetConfiguration(KeySamplePrefix + key, BoolText(shouldSample));
}

void PluginManagerHelper::SetTpxStrategy() {
    const auto enabled = Tarnwick::Core::URemoteConfig::IsTpxEnable();
    // No answer and a switch that is off are treated alike: neither writes "False".
    if (enabled && *enabled) SetConfiguration(KeyTpxEnabled, "True");
}

int PluginManagerHelper::GetAdaptiveBannerHeightInPx() {
    // There is no editor here, so the plug-in's value always counts.
    int height = 0;
    const auto value = GetConfiguration(KeyAdaptiveBannerHeightInPx);
    if (!value || !engine::TryParseInt(*value, height)) return 0;
    return height;
}

std::optional<std::string> PluginManagerHelper::GetDeviceInfo() {
    return PluginManager().GetExtraParameter(GroupIdDeviceInfo, KeyDeviceInfo);
}

std::int64_t PluginManagerHelper::GetAppResumedTime() {
    std::int64_t milliseconds = 0;
    const auto value = GetConfiguration(KeyAppResumedTime);
    if (!value || !engine::TryParseLong(*value, milliseconds)) return 0;
    // The integer division drops the part of a second that is left over: 12999 becomes 12.
    return milliseconds / 1000;
}

// The next use builds a new manager; parameters already handed over are not taken back here.
void PluginManagerHelper::Reset() { Manager().reset(); }

}  // namespace Tarnwick::Plugins2::Core
