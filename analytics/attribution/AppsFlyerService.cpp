/*
 * Connects the attribution module to the AppsFlyer SDK. OnInitializing only schedules the work;
 * the first frame creates the component, hands it the waiting campaign callbacks, configures the
 * SDK, subscribes to the module's tracking events and starts the SDK. From then on each tracked
 * event, transaction, revenue event or ad revenue is checked, logged and translated into an SDK
 * call. The flag alive_ is shared with work that may finish after the service is gone.
 */
#include "analytics/attribution/AppsFlyerService.h"

#include <stdexcept>

#include "analytics/AttributeModule.h"
#include "analytics/PlatformLoggers.h"
#include "analytics/PrivacyModule.h"
#include "analytics/android/AndroidPlatformService.h"
#include "analytics/attribution/AppsFlyerComponent.h"
#include "analytics/services/FirebaseUtility.h"
#include "core/analysis/FormatDecimal.h"
#include "core/environment/AppRuntime.h"
#include "core/threading/FrameContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

AppsFlyerService::AppsFlyerService(AttributeModule* module)
    : PackageService(module), AppsFlyerSetting(AnalysisSetting::LoadSettings()->AppsFlyerSetting) {}

// Callbacks and tasks hold their own reference to this flag, so they can still read it after the
// service is destroyed.
AppsFlyerService::~AppsFlyerService() { *alive_ = false; }

bool AppsFlyerService::Enable() const { return AppsFlyerSetting && AppsFlyerSetting->Enable; }

void AppsFlyerService::Log(const std::string& msg, LogLevel level) {
    PlatformLoggers::AppsFlyer()->Log("|[Attribution]:" + msg, level);
}

AppsFlyerComponent* AppsFlyerService::Component() const { return appsFlyerComponent_.Get(); }

// Returns the service's own handle, which stays valid when the callback moves from the waiting
// list to the component. 0 means that an empty callback was refused.
engine::EventHandle AppsFlyerService::AddCampaignEvent(CampaignCallback callback) {
    if (!callback) return 0;
    auto handle = ++nextHandle_;
    if (auto* component = Component()) {
        // Pairs the service's handle with the one the component's event gave out, which
        // RemoveCampaignEvent needs.
        moved_.emplace_back(handle, component->OnCampaignEvent.Add(std::move(callback)));
    } else {
        _campaignDelegate.emplace_back(handle, std::move(callback));
    }
    return handle;
}

void AppsFlyerService::RemoveCampaignEvent(engine::EventHandle handle) {
    // The callback is either still waiting or already moved, so both lists are searched.
    std::erase_if(_campaignDelegate, [&](const auto& e) { return e.first == handle; });
    for (auto it = moved_.begin(); it != moved_.end(); ++it) {
        if (it->first != handle) continue;
        if (auto* component = Component()) component->OnCampaignEvent.Remove(it->second);
        moved_.erase(it);
        return;
    }
}

void AppsFlyerService::OnInitializing(AttributeModule* /*module*/) {
    if (componentMade_) return;
    auto alive = alive_;
    Plinthar::GameServices::FrameContext::Instance().AddFirstFrameHandler([this, alive] {
        if (*alive) OnFirstFrame();
    });
    // The status changes at once, before the first frame has started the SDK.
    SetStatus(Status::Initialized);
}

void AppsFlyerService::OnFirstFrame() {
    Log("开始初始化AppsFlyer SDK.", LogLevel::Debug);
    auto* object = engine::GameObject::Create("AppsFlyer");
    auto* component = object->AddComponent<AppsFlyerComponent>();
    appsFlyerComponent_ = component;
    componentMade_ = true;
    Plinthar::GameServices::FrameContext::Instance().AttachChild(object, true);
    // Waiting callbacks move over under their old handles. This has to precede CheckCampaign, or
    // they would miss the cached campaign.
    for (auto& [handle, callback] : _campaignDelegate) {
        moved_.emplace_back(handle, component->OnCampaignEvent.Add(std::move(callback)));
    }
    _campaignDelegate.clear();
    component->CheckCampaign();

    using platform::sdk::AppsFlyer;
    // The SDK keeps these two handlers, so each tests the flag before it touches the service.
    auto alive = alive_;
    AppsFlyer::OnRequestResponse([this, alive](const platform::sdk::AppsFlyerRequestEventArgs& e) {
        if (*alive)
            Log(engine::Format("AppsFlyerOnRequestResponse:StatusCode:{0},Description:{1}", e.statusCode,
                               e.errorDescription),
                LogLevel::Debug);
    });
    AppsFlyer::OnInAppResponse([this, alive](const platform::sdk::AppsFlyerRequestEventArgs& e) {
        if (*alive)
            Log(engine::Format("AppsFlyerInAppResponse:StatusCode:{0},Description:{1}", e.statusCode,
                               e.errorDescription),
                LogLevel::Debug);
    });
    std::optional<std::string> appId;
    // Only iOS passes an app id; on other platforms it stays absent.
    if (engine::AppInfo::Platform() == engine::RuntimePlatform::IOS) appId = AppsFlyerSetting->AppId;
    AppsFlyer::initSDK(AppsFlyerSetting->DevKey, appId, component);
    // The level is a set of bits: the setting must contain every bit of Debug, and the package
    // must be a debug one as well.
    bool debug = (AppsFlyerSetting->LogLevel & LogLevel::Debug) == LogLevel::Debug &&
                 Plinthar::GameServices::AppRuntime::IsDebugPackage();
    AppsFlyer::setIsDebug(debug);
    SetCustomId();
    // Not waited for: the id may arrive after startSDK below.
    SetAdditionData().Forget();

    auto* module = MainModule();
    module->OnTrackEvent.Add([this](AttributeModule* s, const std::shared_ptr<EventToken>& t) { OnTrackEvent(s, t); });
    module->OnTrackTransaction.Add(
        [this](AttributeModule* s, const std::shared_ptr<Transaction>& t) { OnTrackTransaction(s, t); });
    module->OnTrackRevenueEvent.Add(
        [this](AttributeModule* s, const std::shared_ptr<RevenueEvent>& r) { OnTrackRevenueEvent(s, r); });
    // A source the SDK has no network for fails this report alone: the other
    // back-ends still hear of the impression.
    module->OnTrackAdRevenue.Add([this](AttributeModule* s, const std::shared_ptr<AdvertisingContext>& a) {
        try {
            OnTrackAdRevenue(s, a);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("ArgumentOutOfRangeException: ") + e.what());
        }
    });
    // Comes after the customer id, the response handlers and the module subscriptions, so those
    // are in place when the SDK starts.
    AppsFlyer::startSDK();
}

// The ids are not handed over while the player refuses the terms, and are
// masked in the log, which runs at All in release.
void AppsFlyerService::SetCustomId() {
    if (PrivacyModule::IsPrivacyRefused()) {
        Log("The privacy terms are refused: no user id for AppsFlyer.", LogLevel::Info);
        return;
    }
    auto id = ApplicationExtension::GetClientId();
    // Without an id the SDK starts with no customer id set here.
    if (!id || id->empty()) return;
    platform::sdk::AppsFlyer::setCustomerUserId(*id);
    Log("设置AppsFlyer UserID:" + AppsFlyerSetting::Mask(*id), LogLevel::Debug);
}

engine::Task<> AppsFlyerService::SetAdditionData() {
    // The copy lives in the coroutine, so it can be read after the wait even if the service no
    // longer exists.
    auto alive = alive_;
    if (PrivacyModule::IsPrivacyRefused()) {
        Log("The privacy terms are refused: no user_pseudo_id for AppsFlyer.", LogLevel::Info);
        co_return;
    }
    auto id = co_await FirebaseUtility::GetFirebaseUserPseudoIdAsync();
    // The flag is tested before any member is used again; an empty id is not handed over.
    if (!*alive || id.empty()) co_return;
    platform::sdk::AppsFlyer::setAdditionalData({{"user_pseudo_id", id}});
    Log("设置AppsFlyer user_pseudo_id:" + AppsFlyerSetting::Mask(id), LogLevel::Debug);
}

void AppsFlyerService::OnTrackEvent(AttributeModule*, const std::shared_ptr<EventToken>& token) {
    // Both token and name are required, although only the name is sent to the SDK.
    if (!token || token->Token.empty() || token->EventName.empty()) return;
    Log(engine::Format("TRACK_EVENT : {0}", token->ToString()), LogLevel::Debug);
    platform::sdk::AppsFlyer::sendEvent(token->EventName, {});
}

void AppsFlyerService::OnTrackTransaction(AttributeModule*, const std::shared_ptr<Transaction>& transaction) {
    // The transaction's own name only decides whether it is sent: the event goes out as
    // "af_purchase" whatever the name.
    if (!transaction || transaction->EventName.empty()) return;
    Log(engine::Format("TRACK_TRANSACTION : {{EventName:{0}, Revenue:{1}, Currency:{2}}}", "af_purchase",
                       transaction->Revenue, transaction->Currency),
        LogLevel::Debug);
    platform::sdk::AppsFlyer::sendEvent("af_purchase",
                                        {{"af_currency", transaction->Currency},
                                         {"af_revenue", FormatDecimal(transaction->Revenue, 2).ToString()},
                                         {"af_quantity", "1"}});
}

void AppsFlyerService::OnTrackRevenueEvent(AttributeModule*, const std::shared_ptr<RevenueEvent>& revenueEvent) {
    // Unlike a transaction, a revenue event keeps its own name and carries no quantity.
    if (!revenueEvent || revenueEvent->EventToken.empty() || revenueEvent->EventName.empty()) return;
    Log(engine::Format("TRACK_REVENUE_EVENT : {0}", revenueEvent->ToString()), LogLevel::Debug);
    platform::sdk::AppsFlyer::sendEvent(revenueEvent->EventName,
                                        {{"af_currency", revenueEvent->Currency},
                                         {"af_revenue", FormatDecimal(revenueEvent->Value, 2).ToString()}});
}

void AppsFlyerService::OnTrackAdRevenue(AttributeModule*, const std::shared_ptr<AdvertisingContext>& adRevenue) {
    if (!adRevenue) return;
    using platform::sdk::MediationNetwork;
    MediationNetwork network;
    switch (adRevenue->Source()) {
        case MediationNetworkType::Applovin: network = MediationNetwork::ApplovinMax; break;
        case MediationNetworkType::TradPlus: network = MediationNetwork::Tradplus; break;
        case MediationNetworkType::IronSource: network = MediationNetwork::IronSource; break;
        // Thrown before anything is logged or sent; the handler subscribed in OnFirstFrame catches
        // it and logs an error.
        default: throw std::out_of_range("mediationNetworkType");
    }
    Log(engine::Format("Track ad adRevenue by appsFlyer, mediation type is [{0}]", platform::sdk::ToString(network)),
        LogLevel::Debug);
    platform::sdk::AppsFlyerValues additional{{"ad_unit", adRevenue->RevenueUnit()},
                                              {"placement", adRevenue->Placement()}};
    // The ad type is left out when absent or empty, while unit and placement are included in every
    // report.
    if (adRevenue->AdType && !adRevenue->AdType->empty()) additional["ad_type"] = *adRevenue->AdType;
    platform::sdk::AppsFlyer::logAdRevenue(
        {adRevenue->RevenueNetworkName(), network, adRevenue->RevenueCurrency(), adRevenue->RevenueAmount()},
        additional);
}

}  // namespace Corvelle::Analysis
