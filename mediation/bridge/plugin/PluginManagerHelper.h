#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/Platform.h"
#include "mediation/bridge/protocol/IPluginManager.h"
#include "mediation/engine/config/AdsGlobalConfig.h"
#include "mediation/engine/config/MediationController.h"
#include "mediation/engine/models/AdSize.h"
#include "platform/sdk/ConsentInformation.h"

namespace Tarnwick::Plugins2::Core {

// The one place the mediation reads and writes the plug-in's extra
// parameters: texts grouped under a group id and a key, the contract with
// the plug-in. Booleans go as "True" / "False". Main thread.
class PluginManagerHelper {
public:
    static constexpr const char* GroupId4Configuration = "configuration";
    static constexpr const char* GroupId4BannerMargins = "banner_margins";
    static constexpr const char* GroupIdDeviceInfo = "group_id_device_info";
    static constexpr const char* KeyDeviceInfo = "key_device_info";
    static constexpr const char* KeyAppResumedTime = "app_resumed_time";
    static constexpr const char* KeyAdaptiveBanner = "adaptive_banner";
    static constexpr const char* KeyAdaptiveBannerHeightInPx = "adaptive_banner_height_in_px";
    static constexpr const char* KeyIOSAttAllowed = "key_ios_att_allowed";
    static constexpr const char* KeyPrivacyRefused = "key_privacy_refused";
    static constexpr const char* KeyDoNotSellRegion = "key_do_not_sell_region";
    static constexpr const char* KeyUmpConsentStatus = "key_ump_consent_status";
    static constexpr const char* KeyPrefixPlacementIds = "key_placement_ids_";
    static constexpr const char* KeySamplePrefix = "key_sample_";
    static constexpr const char* KeyTpxEnabled = "key_tpx_enabled";
    static constexpr const char* KeyTradplusConfig = "key_tradplus_config";
    static constexpr const char* KeyMaxAdxMockConfig = "key_max_adx_mock_config";

    // The plug-in manager, built by the mediation's factory on first use.
    static Protocol::IPluginManager& PluginManager();
    static void Initialize(bool testMode, bool debugMode, std::shared_ptr<Protocol::IInitializedCallback> callback);

    static void SetPrivacyRefused(bool refused);
    static void SetDoNotSellRegion(bool doNotSell);
    // Writes "1" only for "not required"; any other status writes nothing.
    static void SetUmpConsentStatus(platform::sdk::ConsentStatus consentStatus);
    static bool AdaptiveBanner();
    static void SetAdaptiveBanner(bool adaptive);
    // "0,<top>,0,<bottom>" under "<width>_<height>" of "banner_margins".
    static void SetVerticalMargins(const Tarnwick::Core::AdSize& adSize, int top, int bottom);
    // (top, bottom); (0, 0) when none was set or it does not read.
    static std::pair<int, int> GetVerticalMargins(const Tarnwick::Core::AdSize& adSize);
    static void SetApplovinPlacementIds(const std::vector<Tarnwick::Core::MediationController>& controllers);
    // Nothing for a configuration without an app id or without any unit id.
    static void SetTradPlusConfig(const std::optional<Tarnwick::Core::TradPlus>& tradPlus);
    static void SetMaxAdxMockInfo(const std::optional<std::vector<Tarnwick::Core::MaxAdxMockInfo>>& infos);
    static void SetIOSAttAllowedStatus(bool allowed);
    static void SetSampleSettings(const std::string& key, bool shouldSample);
    // "True" only when this run's remote tpx switch is on; otherwise nothing.
    static void SetTpxStrategy();

    // The integer value, 0 when missing or not a number.
    static int GetAdaptiveBannerHeightInPx();
    static std::optional<std::string> GetDeviceInfo();
    // Whole seconds since 1970 of the app's last resume; 0 when the plug-in
    // gave none or it does not read.
    static std::int64_t GetAppResumedTime();

    // The platform's unit ids per format number, each once, in order of
    // first appearance; in test mode the network's test ids follow.
    static std::map<int, std::vector<std::string>> GetAllPlacementIdsBy(
        const std::vector<Tarnwick::Core::MediationController>& controllers, Tarnwick::Api::Platform platform,
        const std::vector<Tarnwick::Api::AdFormat>& adFormats);
    // The same as a JSON object keyed "0", "1", "2", logged.
    static std::string GetAllPlacementIdsJsonBy(const std::vector<Tarnwick::Core::MediationController>& controllers,
                                                Tarnwick::Api::Platform platform,
                                                const std::vector<Tarnwick::Api::AdFormat>& adFormats);

    // Drops the plug-in manager (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Plugins2::Core
