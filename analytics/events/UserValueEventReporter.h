#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/events/ECpmCollector.h"
#include "analytics/events/ExtensionSettings.h"
#include "analytics/events/MediationAdEvents.h"
#include "analytics/events/UserValueRecord.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/PackageExtension.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

class IAttribution;
class MinuteTicker;

// The value reporter's settings: always started, never in debug mode; the
// remote keys and files of its four collectors.
class UserValueEventSetting : public AlwaysOnExtensionSettings<UserValueEventSetting> {
public:

    std::string RemoteConfigKey = "user_value_event_config";
    std::string UserValueRecordStoragePath = "UserValueRecord";
    std::string UserValueConditionsStoragePath = "UserValueConditions";
    std::string IAPRemoteConfigKey = "user_value_iap_config";
    std::string IAPRecordStoragePath = "Cv_Storage_IAPRecord";
    std::string IAPConditionsStoragePath = "Cv_Storage_IAPConditions";
    std::string MixRemoteConfigKey = "user_value_iaap_config";
    std::string MixRecordStoragePath = "Cv_Storage_MixRecord";
    std::string MixConditionsStoragePath = "Cv_Storage_MixConditions";
    std::string ECpmRemoteConfigKey = "ecpm_event_config";
    std::string ECpmRecordStoragePath = "Cv_Storage_ECpmRecord";
};

// Turns the money a player brings in into events and attribution revenue:
// paid impressions and purchases feed the ad, purchase and mixed collectors
// and the eCPM collector. An extension with no host package, so the
// registry starts it like a module.
class UserValueEventReporter : public Plinthar::GameServices::PackageExtension {
public:
    UserValueEventReporter();
    ~UserValueEventReporter() override;
    std::string Id() const override { return "UserValueEventReporter"; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    const UserValueEventSetting& Setting() const { return *settings_; }

    Collector& AdCollector() { return adCollector_; }
    Collector& IAPCollector() { return iapCollector_; }
    Collector& MixCollector() { return mixCollector_; }
    Analysis::ECpmCollector& ECpmCollector() { return ecpmCollector_; }
    IAttribution* Attribution() const { return attribution_; }

    void RegisterMediationAdRevenue();
    void RegisterAdRevenue() { RegisterMediationAdRevenue(); }
    void RegisterIAPRevenue();
    // One paid impression of the mediation; an ad format outside the three
    // throws std::out_of_range ("adStyle") before anything is collected.
    void OnAdRevenuePaid(const Tarnwick::Api::AdInfo* info);
    void OnUacEvent(Tarnwick::Api::AdFormat adFormat, std::int32_t platform, const Tarnwick::Api::AdValue& adValue);
    void HandleAdRevenuePaid(double revenue, AdFormat adFormat, std::int32_t platform);
    void OnPurchaseRevenue(double amount, const std::string& currencyCode);
    static AdFormat GetAdFormat(Tarnwick::Api::AdFormat adStyle);

    void RecordEventToQueue(const EventInfo& eventInfo) { _eventInfos.push_back(eventInfo); }
    void OnCheckActiveEvent(const EventInfo& eventInfo);
    void OnRecordEvent(const EventInfo& eventInfo);
    void OnCheckReportTimeEvent(MinuteTicker* sender);

    void UpdateConditions(Collector& collector, const std::string& json);
    // The rules of a remote JSON array; nothing for an empty or unreadable value.
    std::optional<std::vector<UserValueCondition>> ParseJson(const std::string& json);
    void UpdateEcpmConditions(const std::string& json);
    std::optional<ECpmCondition> ParseECpmConditionJson(const std::string& json);
    void BindRecord(Collector& collector);

protected:
    void Init() override;

private:
    engine::Task<> Start();

    std::vector<EventInfo> _eventInfos;
    std::shared_ptr<UserValueEventSetting> settings_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
    IAttribution* attribution_ = nullptr;
    Collector adCollector_;
    Collector iapCollector_;
    Collector mixCollector_;
    Analysis::ECpmCollector ecpmCollector_;
    engine::EventHandle adHandle_ = 0, minuteHandle_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Corvelle::Analysis
