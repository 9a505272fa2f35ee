/*
 * Forwards the game's start-up, debug, banner and consent calls to the engine, and turns the
 * engine's ads into AdInfo for the listeners. The loaded, winner and clicked raisers filter first
 * and then convert through MediationAd2AdInfo, while AdPaidEvent builds its info from its own
 * arguments. Listeners get a pointer to a local AdInfo, valid only during the call, so they have
 * to copy what they keep. Recorded calls gather in one bounded list, which Reset clears together
 * with the state of many other mediation classes.
 */
#include "mediation/api/VesmerMediation.h"

#include <cmath>
#include <exception>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"
#include "engine/core/Time.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/ads/DuplicateAdProcessor.h"
#include "mediation/api/clients/BaseAdClient.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/analytics/AnalyticsEventHandler.h"
#include "mediation/bridge/analytics/adslog/AdsLogAnalyticsExecutor.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/android/AndroidAdBridge.h"
#include "mediation/bridge/consent/UmpController.h"
#include "mediation/bridge/plugin/AppInfo.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/exceptions/ExceptionHandler.h"
#include "mediation/engine/group/CsMaxV5RequestGroup.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/prefs/PrefsManager.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "mediation/engine/sampling/LoadLatencyEventHelper.h"
#include "mediation/engine/sampling/SamplerHelper.h"
#include "mediation/engine/tracking/FocusAnalysisUtils.h"
#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"

namespace Tarnwick::Api {

VesmerMediation& VesmerMediation::Instance() {
    static VesmerMediation instance;
    return instance;
}

void VesmerMediation::InitializeAsync(std::function<void()> onCompleted) {
    auto& self = Instance();
    // Recorded before the engine is asked, so the call is already in the list when the start-up
    // begins.
    self.Record({"mediation", "InitializeAsync", {}, {}, false});
    Core::Mediation::Instance().InitializeAsync(std::move(onCompleted));
}

bool VesmerMediation::IsInitialized() const {
    // A null Current counts as not initialised, so this can be asked before the start-up.
    const auto* mediation = Core::Mediation::Current();
    return mediation && mediation->IsInitialSucceed();
}

void VesmerMediation::SetDebugMode(bool debug) {
    auto& self = Instance();
    self._debugMode = debug;
    Core::Mediation::Instance().SetDebugMode(debug);
    // The new value travels in Flag, so the record shows which way the switch went.
    self.Record({"mediation", "SetDebugMode", {}, {}, debug});
}

bool VesmerMediation::TestMode() { return Core::Mediation::Instance().TestMode(); }

bool VesmerMediation::UmpPrivacyOptionsRequired() const { return Extension::UmpController::PrivacyOptionsRequired(); }

void VesmerMediation::ShowUmpPrivacyOptionsForm() {
    Record({"mediation", "ShowUmpPrivacyOptionsForm", {}, {}, false});
    // The callback captures nothing, so it does not matter what has gone by the time it runs. An
    // absent error is logged as two empty texts.
    Extension::UmpController::ShowPrivacyOptionsForm([](std::optional<platform::sdk::FormError> error) {
        Core::L::D(engine::Format("Ump ShowPrivacyOptionsForm 结果：errorCode={0} errorMsg={1}",
                                  error ? std::to_string(error->ErrorCode) : std::string(),
                                  error ? error->Message : std::string()));
    });
}

bool VesmerMediation::AdaptiveBanner() const { return Core::Mediation::AdaptiveBanner(); }
void VesmerMediation::SetAdaptiveBanner(bool adaptive) { Core::Mediation::SetAdaptiveBanner(adaptive); }
int VesmerMediation::GetAdaptiveBannerHeightInPx() const {
    return Plugins2::Core::PluginManagerHelper::GetAdaptiveBannerHeightInPx();
}

// Builds the listeners' view of an ad. Both parameter objects may be null: the platform is then 0
// and the placement id empty, or the format is UnKnown.
AdInfo VesmerMediation::MediationAd2AdInfo(Core::IMediationAd& ad, const std::string& scene) {
    const auto adParam = ad.AdParam();
    const auto reqParam = ad.ReqParam();
    const int platform = adParam ? adParam->Medium.platform_id : 0;
    int networkId = platform;
    const auto& extra = ad.ExtraData();
    // For a mediation platform the id should name the network that served the ad. On an Applovin
    // ad, the text "50002" gives 50002, while text that is not a number, or -1, leaves the
    // platform's own 50027.
    if (Core::Mediation::IsMediationPlatform(static_cast<Platform>(platform))) {
        int parsed = 0;
        if (engine::TryParseInt(extra.NetworkId, parsed) && parsed != -1) networkId = parsed;
    }
    AdValue value;
    value.CurrencyCode = "USD";
    // Facebook's bids carry no price that may be reported.
    value.Value = static_cast<Platform>(platform) == Platform::Facebook
                      ? 0
                      : static_cast<std::int64_t>(std::nearbyint(ad.GetValue() * 1000.0));
    AdInfo info(reqParam ? reqParam->AdFormat : AdFormat::UnKnown, platform,
                adParam ? adParam->Medium.placement_id : std::string(), value);
    // The scene comes from the caller, because the source differs: load events pass the request's
    // scene, clicks pass the trigger's.
    info.PlacementName = scene;
    info.NetworkId = networkId;
    info.NetworkName = extra.NetworkName;
    info.NetworkPlacement = extra.NetworkPlacement;
    return info;
}

void VesmerMediation::AdLoadedEvent(const Core::MediationAdPtr& ad) {
    auto& event = OnAdLoadedEvent();
    // The listener count is checked before the conversion, so no AdInfo is built when nobody
    // listens. The null test has to stay first, as the next one dereferences the ad.
    if (!ad || ad->IsDuplicateAd() || event.Count() == 0) return;
    const auto reqParam = ad->ReqParam();
    const auto info = MediationAd2AdInfo(*ad, reqParam ? reqParam->GetScene() : std::string());
    event.Invoke(&info);
}

void VesmerMediation::WinnerAdLoadedEvent(const Core::MediationAdPtr& ad) {
    auto& event = OnWinnerAdLoadedEvent();
    if (!ad || event.Count() == 0 || ad->IsDuplicateAd()) return;
    const auto adParam = ad->AdParam();
    const auto reqParam = ad->ReqParam();
    // Facebook's ads and banners raise no winner event, though AdLoadedEvent does not filter them
    // out. A missing parameter object filters nothing: an ad without a request passes, with format
    // UnKnown and an empty scene.
    if (adParam && static_cast<Platform>(adParam->Medium.platform_id) == Platform::Facebook) return;
    if (reqParam && reqParam->AdFormat == AdFormat::Banner) return;
    const auto info = MediationAd2AdInfo(*ad, reqParam ? reqParam->GetScene() : std::string());
    event.Invoke(&info);
}

void VesmerMediation::AdClickedEvent(const Core::MediationAdPtr& ad) {
    auto& event = OnAdClickedEvent();
    // Duplicate ads are not filtered here, so a click on one is raised although its load was not.
    if (!ad || event.Count() == 0) return;
    const auto trigger = ad->TriggerData();
    // An ad without trigger data is still reported, with an empty scene.
    const auto info = MediationAd2AdInfo(*ad, trigger ? trigger->Scene() : std::string());
    event.Invoke(&info);
}

// Works in three steps: it settles the network id, adjusts and logs the value in test mode, then
// builds the info if there are listeners.
void VesmerMediation::AdPaidEvent(const std::string& unitId, AdFormat adFormat, Platform platform, const AdValue& adValue,
                                  const std::optional<PaidExtraParams>& extraParams) {
    const bool mediationPlatform = Core::Mediation::IsMediationPlatform(platform);
    int networkId = static_cast<int>(platform);
    // The same rule as in MediationAd2AdInfo, fed from the caller's parameters. Without them, or
    // for a direct network, the id stays that of the platform.
    if (extraParams && mediationPlatform) {
        int parsed = 0;
        if (engine::TryParseInt(extraParams->NetworkId, parsed) && parsed != -1) networkId = parsed;
    }
    // Test mode raises small values so test ads show in the revenue reports;
    // the raise goes into a copy, never into the caller's value.
    AdValue value = adValue;
    if (TestMode()) {
        const auto origin = value.Value;
        // A value of 2500 goes out as 100000, while 250000 stays. The log line carries both the
        // raised and the original value.
        if (value.Value <= 100000) value.Value = 100000;
        std::string line = engine::Format("Uac broadcast => adFormat:{0},platform:{1},value:{2},originValue:{3}",
                                          ToString(adFormat), ToString(platform), value.Value, origin);
        if (extraParams && mediationPlatform) {
            line += engine::Format(",networkId:{0},networkName:{1},networkPlacement:{2},PlacementName:{3}", networkId,
                                   extraParams->NetworkName, extraParams->NetworkPlacement, extraParams->PlacementName);
        }
        // Logged before the listener check, so test revenue appears in the log even when nobody
        // listens.
        Core::L::I(line);
    }
    auto& event = OnAdRevenuePaidEvent();
    if (event.Count() == 0) return;
    // Takes the working copy, so the listeners see the same value as the log line.
    AdInfo info(adFormat, static_cast<int>(platform), unitId, value);
    info.NetworkId = networkId;
    // Unlike the network id, these texts are passed on for a direct network too. Without
    // parameters they keep AdInfo's defaults.
    if (extraParams) {
        info.PlacementName = extraParams->PlacementName;
        info.NetworkName = extraParams->NetworkName;
        info.NetworkPlacement = extraParams->NetworkPlacement;
    }
    event.Invoke(&info);
}

// Returns copies matched by exact text, so the result stays valid when Record drops old calls or
// Reset clears the list. The reference from Calls() instead follows those changes.
std::vector<VesmerMediation::Call> VesmerMediation::CallsOf(const std::string& loader, const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : _calls)
        if (c.Loader == loader && c.Method == method) out.push_back(c);
    return out;
}

void VesmerMediation::Record(Call call) {
    // Bounded, so a long session does not grow it for ever.
    constexpr std::size_t kMaxCalls = 1000;
    // The oldest call goes before the new one is added, so the list stays at 1000: call 1001
    // pushes out the first.
    if (_calls.size() >= kMaxCalls) _calls.erase(_calls.begin());
    _calls.push_back(std::move(call));
}

void VesmerMediation::Reset() {
    // The singleton itself is not replaced, only its two fields are set back, so references
    // obtained from Instance() remain valid.
    _calls.clear();
    _debugMode = false;
    // Every static of the mediation, as a new process would have it; the
    // loaders' routines end first, so none runs on into the new state.
    Aider::AbsAdLoader::EndRoutines();
    Aider::FullScreenLoader::Reset();
    Aider::AdCacheHolder::Reset();
    Core::URemoteConfig::Reset();
    Core::SamplerHelper::Reset();
    Core::LoadLatencyEventHelper::Reset();
    Core::ExceptionHandler::Reset();
    Core::Debugger::MediationDebugger::Reset();
    Core::AdPrefs::Reset();
    Core::PrefsManager::Reset();
    Core::L::Reset();
    Extension::Analytics::AnalysisModule::Reset();
    Extension::Analytics::AnalyticsEventHandler::Reset();
    Extension::AdAnalytics::AdsLog::AdsLogAnalyticsExecutor::Reset();
    Plugins2::Core::PluginManagerHelper::Reset();
    Plugins2::Core::AppInfo::Reset();
    Plugins2::Android::AndroidAdBridge::Reset();
    // Also drops the Applovin client's state and the kept single ad clients, so these need no line
    // of their own here.
    PlatformExtension::Reset();
    Core::BaseAdClient::Reset();
    Extension::UmpController::Reset();
    Core::DatabaseHandler::Reset();
    Core::DuplicateAdProcessor::Reset();
    Core::FullscreenAdKilledHelper::Reset();
    Core::FocusAnalysisUtils::Reset();
    Core::Mediation::Reset();
    Core::CsMaxV5RequestGroup::Reset();
}

}  // namespace Tarnwick::Api
