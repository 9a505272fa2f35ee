/*
 * Turns outgoing attribution reports into events for the back-ends, and incoming campaigns into
 * one chosen campaign for the game. InitAsync waits for the first frame, loads stored campaigns,
 * subscribes to the sources, starts the enabled services and then sets the status that Deliver
 * waits for. Each campaign a source reports goes through OnCampaignChanged, which keeps it and
 * announces the choice when it differs from the last one announced. Coroutines that use the module
 * after a wait hold a copy of alive_ and check it first.
 */
#include "analytics/AttributeModule.h"

#include <algorithm>

#include "analytics/android/HttpUtils.h"
#include "analytics/attribution/AppsFlyerService.h"
#include "analytics/attribution/FacebookCampaignService.h"
#include "analytics/attribution/FirebaseCampaignService.h"
#include "core/logging/LogUtils.h"
#include "core/runtime/GameContext.h"
#include "core/threading/FrameContext.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

AttributeModule::AttributeModule()
    : logger_(Plinthar::GameServices::LogUtils::Provide("AttributeModule", AnalysisSetting::LoadSettings()->LogLevel())) {
    _services.push_back(std::make_shared<FirebaseCampaignService>(this));
    _services.push_back(std::make_shared<FacebookCampaignService>(this));
    _services.push_back(std::make_shared<FacebookMetaReferrerService>(this));
    _services.push_back(std::make_shared<AppsFlyerService>(this));
}

// Suspended coroutines share this flag, so it outlives the module and tells them to stop when they
// resume.
AttributeModule::~AttributeModule() { *alive_ = false; }

void AttributeModule::Init() { InitAsync().Forget(); }

engine::Task<> AttributeModule::InitAsync() {
    // Copied before the wait: alive_ is a member, so reading it after the module's end would touch
    // freed memory.
    auto alive = alive_;
    co_await Plinthar::GameServices::InitializerUtils::WaitForFirstFrameStarted();
    if (!*alive) co_return;
    _campaignObjs.clear();
    for (auto platform : {AttributionPlatform::AppsFlyer, AttributionPlatform::Adjust, AttributionPlatform::Firebase,
                          AttributionPlatform::Facebook}) {
        // Stored campaigns enter the list ahead of live ones, and the earliest of a platform wins.
        // With "spring" stored for Firebase, a live "summer" from Firebase leaves the choice at
        // "spring".
        auto stored = AttributionStorage::GetCampaign(platform);
        if (stored && !stored->empty()) _campaignObjs.push_back({platform, CampaignState::Cached, *stored});
    }
    for (auto& service : _services) {
        if (auto* source = dynamic_cast<ICampaignService*>(service.get())) {
            // Subscribing comes before any Init below, so a campaign that a source reports during
            // its own start is not missed.
            source->AddCampaignEvent([this](const CampaignObj& obj) { OnCampaignChanged(obj); });
        }
    }
    for (auto& service : _services) {
        if (service->Enable()) service->Init();
    }
    // Set after the services' Init calls, so reports waiting in Deliver are not raised before the
    // back-ends have been started.
    SetStatus(Status::Initialized);
}

engine::Task<> AttributeModule::Deliver(std::function<void()> raise) {
    auto alive = alive_;
    if (CurrentStatus() != Status::Initialized) co_await InitTask();
    // raise captures the module, which may have been destroyed during the wait, so the flag is
    // checked after it.
    if (*alive) raise();
}

void AttributeModule::TrackEvent(const std::string& eventToken, const std::string& eventName) {
    // The record is built before any wait because the arguments are references to the caller's
    // strings. The lambda holds it by shared_ptr, and all handlers receive the same object.
    auto token = std::make_shared<EventToken>(eventToken, eventName);
    Deliver([this, token] { OnTrackEvent.Invoke(this, token); }).Forget();
}

void AttributeModule::TrackTransaction(const std::string& eventName, const std::string& eventToken,
                                       const std::string& transactionId, double revenue,
                                       const std::string& currency) {
    auto transaction = std::make_shared<Transaction>(eventName, eventToken, transactionId, revenue, currency);
    Deliver([this, transaction] { OnTrackTransaction.Invoke(this, transaction); }).Forget();
}

void AttributeModule::TrackRevenue(const std::string& eventName, const std::string& eventToken, double revenue,
                                   const std::string& currency) {
    auto record = std::make_shared<RevenueEvent>(eventName, eventToken, revenue, currency);
    Deliver([this, record] { OnTrackRevenueEvent.Invoke(this, record); }).Forget();
}

void AttributeModule::TrackAdRevenue(const std::shared_ptr<IAdRevenue>& adRevenue) {
    // A caller's own AdvertisingContext is passed on without a copy. Another IAdRevenue type is
    // copied field by field here, at the call, so changes made to it during the wait do not show
    // in the report.
    std::shared_ptr<AdvertisingContext> context = std::dynamic_pointer_cast<AdvertisingContext>(adRevenue);
    if (!context && adRevenue) {
        context = std::make_shared<AdvertisingContext>();
        context->placement = adRevenue->Placement();
        context->revenueUnit = adRevenue->RevenueUnit();
        context->revenueAmount = adRevenue->RevenueAmount();
        context->source = adRevenue->Source();
        context->revenueCurrency = adRevenue->RevenueCurrency();
        context->revenueNetworkName = adRevenue->RevenueNetworkName();
    }
    Deliver([this, context] { OnTrackAdRevenue.Invoke(this, context); }).Forget();
}

std::optional<std::string> AttributeModule::GetCampaignDirectly() const {
    // Rank is the platform's enum value, whatever the order of arrival; empty campaigns are passed
    // over and cannot hide a lower platform's real one.
    const CampaignObj* best = nullptr;
    for (auto& obj : _campaignObjs) {
        if (obj.Campaign.empty()) continue;
        // The earliest of a platform wins: only a higher rank replaces it.
        if (!best || static_cast<int>(obj.Platform) > static_cast<int>(best->Platform)) best = &obj;
    }
    if (!best) return std::nullopt;
    return best->Campaign;
}

engine::EventHandle AttributeModule::AddCampaignChangedEvent(CampaignChangedHandler handler) {
    if (!handler) return 0;
    auto known = GetCampaignDirectly();
    // The handler must be called before Add, which moves it away.
    if (known && !known->empty()) handler(this, *known);
    return _campaignChangedCallback.Add(std::move(handler));
}

void AttributeModule::RemoveCampaignChangedEvent(engine::EventHandle handle) { _campaignChangedCallback.Remove(handle); }

void AttributeModule::OnCampaignChanged(const CampaignObj& obj) {
    _campaignObjs.push_back(obj);
    logger_->Log(engine::Format("收到来自平台{0}[{1}]的 Campaign:{2}", ToString(obj.Platform),
                                obj.CampaignState == CampaignState::Cached ? "缓存" : "返回",
                                obj.Campaign.empty() ? std::string("空") : obj.Campaign),
                 LogLevel::Info);
    AttributionStorage::RecordCampaignUserFlag(obj.Platform, obj.Campaign);
    auto chosen = GetCampaignDirectly();
    // A lower-ranked platform's campaign is kept and recorded but leaves the choice as it was, so
    // nothing is announced. The same holds for an empty first report with nothing stored: both
    // sides are nullopt.
    if (chosen == _lastCampaign) return;
    // Stored before the event and the callbacks go out, so a campaign reported from inside a
    // handler is compared with the new choice.
    _lastCampaign = chosen;
    auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
    AnalysisExtension::SendEvent(analysis, "lib_campaign_check",
                                 {{"campaign", HttpUtils::SubMaxLength(chosen.value_or(""), 100)}});
    _campaignChangedCallback.Invoke(this, chosen.value_or(""));
}

engine::Task<> AttributeModule::FetchUserSource(float timeoutInSeconds) {
    double elapsed = 0;
    while (true) {
        // The flag is tested before the time, so a flag already set ends the call without a wait
        // even for a timeout of 0.
        if (AttributionStorage::CampaignUser()) co_return;
        elapsed += engine::Time::UnscaledDeltaTime();
        // The current frame's time is added before this test: with a timeout of 0.05 and frames of
        // 0.02, the sums 0.02 and 0.04 each wait a frame and 0.06 ends it. In this negated form a
        // NaN timeout ends at once too.
        if (!(timeoutInSeconds > elapsed)) co_return;
        co_await engine::NextFrame();
    }
}

engine::Task<UserSource> AttributeModule::GetUserSource(float timeoutInSeconds) {
    co_await FetchUserSource(timeoutInSeconds);
    // The flag is read again because FetchUserSource returns the same way whether it was set or
    // the time ran out.
    co_return AttributionStorage::CampaignUser() ? UserSource::Campaign : UserSource::Unknown;
}

}  // namespace Corvelle::Analysis
