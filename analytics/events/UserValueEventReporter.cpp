/*
 * Feeds ad and purchase revenue to collectors that weigh it against remote value rules, and
 * reports ad revenue to attribution. Start waits for the remote fetch, hands the rules to the
 * collectors, binds their records, and only then subscribes to revenue. Events sent in the
 * meantime are held and replayed once the records are bound. Afterwards revenue, sent events and a
 * minute tick drive the collectors, and their records are committed after changes. The callbacks
 * registered here check a weak token before they touch the object.
 */
#include "analytics/events/UserValueEventReporter.h"

#include <stdexcept>

#include "analytics/AttributeModule.h"
#include "analytics/events/FirstFetch.h"
#include "analytics/events/IPurchasing.h"
#include "analytics/events/MinuteTicker.h"
#include "analytics/events/RemoteArrayReader.h"
#include "analytics/events/UserValueEventLogger.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/analysis/AdvertisingContext.h"
#include "core/corvelle/Cv.h"
#include "engine/core/Format.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;
using RemoteConfig::FetchResult;
using RemoteConfig::RemoteSource;

namespace {

const char* MediationFormatName(Tarnwick::Api::AdFormat format) {
    switch (format) {
        case Tarnwick::Api::AdFormat::Banner: return "Banner";
        case Tarnwick::Api::AdFormat::Interstitial: return "Interstitial";
        case Tarnwick::Api::AdFormat::Reward: return "Reward";
        case Tarnwick::Api::AdFormat::UnKnown: return "UnKnown";
    }
    // Reached by a value outside the enumerators, which a cast from a number can produce.
    return "UnKnown";
}

}  // namespace

// The collectors take their paths from settings_, so settings_ must stay declared before them in
// the class: members are initialized in declaration order, not in the order of this list.
UserValueEventReporter::UserValueEventReporter()
    : settings_(UserValueEventSetting::LoadSettings()),
      adCollector_(settings_->UserValueRecordStoragePath, settings_->UserValueConditionsStoragePath),
      iapCollector_(settings_->IAPRecordStoragePath, settings_->IAPConditionsStoragePath),
      mixCollector_(settings_->MixRecordStoragePath, settings_->MixConditionsStoragePath),
      ecpmCollector_(settings_->ECpmRecordStoragePath) {
    UserValueEventLogger::Provide(settings_->LogLevel());
    logger_ = UserValueEventLogger::Shared();
}

// Its handlers hold it weakly: the notifications it listens to may go
// after it (at exit) or stay (tests).
UserValueEventReporter::~UserValueEventReporter() = default;

void UserValueEventReporter::Init() { Start().Forget(); }

engine::Task<> UserValueEventReporter::Start() {
    std::weak_ptr<int> alive = alive_;
    // Not at construction: a lookup while the registry registers starts the
    // package found out of its turn.
    attribution_ = Core::Cv::Resolve<IAttribution>();
    auto* analysis = Core::Cv::Resolve<IAnalysis>();
    engine::EventHandle queue = 0;
    if (analysis) {
        // Subscribed before the wait below, so events sent during the fetch are not lost.
        queue = analysis->OnSendEvent().Add([this, alive](const EventInfo& e) {
            if (alive.lock()) RecordEventToQueue(e);
        });
    }
    auto* config = Core::Cv::Resolve<RemoteConfig::IRemoteConfig>();
    const FetchResult result = co_await AwaitFetch(config, logger_);
    // The reporter may have been destroyed during the wait; no member may be touched before this
    // check.
    if (!alive.lock()) co_return;
    auto value = [&](const std::string& key) {
        return config ? config->GetValue(key, RemoteSource::Firebase).StringValue() : std::string();
    };
    // Without a successful fetch the three collectors' rules are left as they are. The eCPM value
    // below is read whatever the result.
    if (result == FetchResult::Success) {
        const std::pair<Collector*, std::string> keyed[] = {{&adCollector_, settings_->RemoteConfigKey},
                                                            {&iapCollector_, settings_->IAPRemoteConfigKey},
                                                            {&mixCollector_, settings_->MixRemoteConfigKey}};
        for (const auto& [collector, key] : keyed) {
            auto json = value(key);
            UpdateConditions(*collector, json);
            logger_->Log("UacTest:Json" + json, LogLevel::Debug);
        }
    }
    const auto ecpm = value(settings_->ECpmRemoteConfigKey);
    logger_->Log("UacTest:Json" + ecpm, LogLevel::Debug);
    UpdateEcpmConditions(ecpm);
    // Comes after the rule updates, so the records are bound with the new rules, and before the
    // revenue subscriptions, so no amount reaches a collector that is not yet bound.
    for (auto* collector : {&adCollector_, &iapCollector_, &mixCollector_}) BindRecord(*collector);
    RegisterMediationAdRevenue();
    RegisterIAPRevenue();
    if (analysis) {
        analysis->OnSendEvent().Add([this, alive](const EventInfo& e) {
            if (alive.lock()) OnCheckActiveEvent(e);
        });
        // The queue handler stays until now, so events sent while the records were being bound are
        // held as well. There is no wait between this swap of handlers and the replay below.
        analysis->OnSendEvent().Remove(queue);
        analysis->OnSendEvent().Add([this, alive](const EventInfo& e) {
            if (alive.lock()) OnRecordEvent(e);
        });
    }
    // Kept events count, but activate nothing.
    auto held = std::move(_eventInfos);
    // A moved-from container has no guaranteed content, so it is emptied explicitly.
    _eventInfos.clear();
    for (const auto& e : held) OnRecordEvent(e);
    minuteHandle_ = MinuteTicker::Instance()->AddEveryMinuteEvent([this, alive](MinuteTicker* sender) {
        if (alive.lock()) OnCheckReportTimeEvent(sender);
    });
    // Set last, when the rules, records and subscriptions are in place.
    SetStatus(Status::Initialized);
}

// Empty and unreadable text both give nothing, but only the unreadable one is logged as an error.
std::optional<std::vector<UserValueCondition>> UserValueEventReporter::ParseJson(const std::string& json) {
    if (json.empty()) return std::nullopt;
    try {
        // A rule without "target_platforms" keeps the list absent: every network.
        return RemoteArrayReader::Read<UserValueCondition>(json);
    } catch (const std::exception& e) {
        logger_->Log(std::string(e.what()), LogLevel::Error);
        return std::nullopt;
    }
}

void UserValueEventReporter::UpdateConditions(Collector& collector, const std::string& json) {
    auto rules = ParseJson(json);
    // The old rules go even when the new text is empty or unreadable; AddConditions then receives
    // null.
    collector.DeleteConditions();
    collector.AddConditions(rules ? &*rules : nullptr);
    collector.CommitConditions();
}

std::optional<ECpmCondition> UserValueEventReporter::ParseECpmConditionJson(const std::string& json) {
    if (json.empty()) return std::nullopt;
    try {
        return engine::FromJson<ECpmCondition>(engine::ParseJson<nlohmann::ordered_json>(json));
    } catch (const std::exception& e) {
        logger_->Log(std::string(e.what()), LogLevel::Error);
        return std::nullopt;
    }
}

void UserValueEventReporter::UpdateEcpmConditions(const std::string& json) {
    // With empty or unreadable text Bind is not called and the eCPM collector stays as it was.
    if (auto condition = ParseECpmConditionJson(json)) ecpmCollector_.Bind(*condition);
}

// Commits whatever CheckReportTime returns, unlike the minute tick, because Bind may have changed
// the record too.
void UserValueEventReporter::BindRecord(Collector& collector) {
    collector.Bind();
    collector.CheckReportTime();
    collector.CommitRecord();
}

void UserValueEventReporter::RegisterMediationAdRevenue() {
    std::weak_ptr<int> alive = alive_;
    adHandle_ = MediationAdEvents::Instance().OnAdRevenuePaidEvent.Add([this, alive](const Tarnwick::Api::AdInfo* info) {
        if (alive.lock()) OnAdRevenuePaid(info);
    });
    logger_->Log("Register Mediation Ad Revenue", LogLevel::Info);
}

void UserValueEventReporter::RegisterIAPRevenue() {
    auto* purchasing = Core::Cv::Resolve<IPurchasing>();
    // Without a purchasing service only purchase revenue is missing; Start goes on and ad revenue
    // is still collected.
    if (!purchasing) {
        logger_->Log("IPurchasing 获取失败", LogLevel::Error);
        return;
    }
    std::weak_ptr<int> alive = alive_;
    purchasing->AddRevenuePaidEvent([this, alive](double amount, const std::string& currency) {
        if (alive.lock()) OnPurchaseRevenue(amount, currency);
    });
}

AdFormat UserValueEventReporter::GetAdFormat(Tarnwick::Api::AdFormat adStyle) {
    const int value = static_cast<int>(adStyle);
    // The cast keeps the number, so both enums must use 0 to 2 for the same formats. Any other
    // number throws before the revenue reaches a collector.
    if (value < 0 || value > 2) throw std::out_of_range("adStyle");
    return static_cast<AdFormat>(value);
}

void UserValueEventReporter::OnAdRevenuePaid(const Tarnwick::Api::AdInfo* info) {
    if (!info) return;
    // The network id, not info->Platform, is what the collectors receive as platform;
    // info->Platform is used below to choose the attribution source.
    OnUacEvent(info->AdFormat, info->NetworkId, info->AdValue);
    auto context = std::make_shared<AdvertisingContext>();
    // Any platform id other than the two tested falls to the last source.
    context->source = info->Platform == 50026   ? MediationNetworkType::TradPlus
                      : info->Platform == 50037 ? MediationNetworkType::IronSource
                                                : MediationNetworkType::Applovin;
    context->revenueCurrency = info->AdValue.CurrencyCode;
    // Single precision, as the attribution side has always been handed it.
    context->revenueAmount = static_cast<double>(static_cast<float>(info->AdValue.Value) * 0.000001f);
    context->revenueNetworkName = info->NetworkName;
    context->revenueUnit = info->UnitId;
    context->placement = info->PlacementName;
    context->AdType = MediationFormatName(info->AdFormat);
    if (attribution_) attribution_->TrackAdRevenue(context);
}

void UserValueEventReporter::OnUacEvent(Tarnwick::Api::AdFormat adFormat, std::int32_t platform,
                                        const Tarnwick::Api::AdValue& adValue) {
    // The value is in millionths of a currency unit: 2500 becomes 0.0025. The product is in double
    // precision here, so it can differ in the last digits from the amount given to attribution.
    const double revenue = static_cast<double>(adValue.Value) * 0.000001;
    logger_->Log(engine::Format("Revenue : Mediation :{0} : {1}", MediationFormatName(adFormat), revenue),
                 LogLevel::Debug);
    HandleAdRevenuePaid(revenue, GetAdFormat(adFormat), platform);
}

void UserValueEventReporter::HandleAdRevenuePaid(double revenue, AdFormat adFormat, std::int32_t platform) {
    logger_->Log("UacTest:HandleAdRevenuePaid,curPlatform：" + engine::ToString(platform), LogLevel::Debug);
    // A negative amount is dropped before any collector sees it; zero goes through.
    if (revenue < 0) {
        logger_->Log(engine::Format("RevenueWarn : {0}", revenue), LogLevel::Warn);
        return;
    }
    adCollector_.Collect(revenue, platform);
    adCollector_.CommitRecord();
    // The mixed collector receives ads and purchases alike: after an ad of 0.02 and a purchase of
    // 4.99 it has been handed 5.01, the ad collector 0.02 and the purchase collector 4.99.
    mixCollector_.Collect(revenue, platform);
    mixCollector_.CommitRecord();
    // Takes the ad format instead of the platform, and purchases do not reach it.
    if (ecpmCollector_.IsAvailable) ecpmCollector_.Collect(revenue, adFormat);
}

void UserValueEventReporter::OnPurchaseRevenue(double amount, const std::string& currencyCode) {
    logger_->Log(engine::Format("Revenue : Purchasing : {0} : {1}", currencyCode, amount), LogLevel::Debug);
    // A purchase comes from no ad network, so -1 is passed where ads give their network id.
    iapCollector_.Collect(amount, -1);
    iapCollector_.CommitRecord();
    mixCollector_.Collect(amount, -1);
    mixCollector_.CommitRecord();
}

void UserValueEventReporter::OnCheckActiveEvent(const EventInfo& eventInfo) {
    for (auto* collector : {&adCollector_, &iapCollector_, &mixCollector_}) {
        // The record is committed only when CheckActive reports true, so unrelated events cause no
        // commit.
        if (collector->CheckActive(eventInfo.EventName)) collector->CommitRecord();
    }
}

void UserValueEventReporter::OnRecordEvent(const EventInfo& eventInfo) {
    adCollector_.RecordEvent(eventInfo.EventName);
    iapCollector_.RecordEvent(eventInfo.EventName);
}

void UserValueEventReporter::OnCheckReportTimeEvent(MinuteTicker*) {
    for (auto* collector : {&adCollector_, &iapCollector_, &mixCollector_}) {
        // Runs each minute, so the commit is skipped for collectors whose time check returns
        // false.
        if (collector->CheckReportTime()) collector->CommitRecord();
    }
}

}  // namespace Corvelle::Analysis
