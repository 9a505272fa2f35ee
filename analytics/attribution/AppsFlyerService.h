#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "analytics/AnalysisSetting.h"
#include "analytics/attribution/IAttributionService.h"
#include "core/runtime/PackageService.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

class AttributeModule;
class AppsFlyerComponent;

// The attribution SDK: conversion data in; events, revenues and ad revenue
// out. The SDK itself starts on the first frame.
class AppsFlyerService : public Plinthar::GameServices::PackageService<AttributeModule>,
                         public ICampaignService,
                         public IAttributionService {
public:
    explicit AppsFlyerService(AttributeModule* module);
    ~AppsFlyerService() override;
    bool Enable() const override;

    engine::EventHandle AddCampaignEvent(CampaignCallback callback) override;
    void RemoveCampaignEvent(engine::EventHandle handle) override;

    void OnTrackEvent(AttributeModule* sender, const std::shared_ptr<EventToken>& token) override;
    void OnTrackTransaction(AttributeModule* sender, const std::shared_ptr<Transaction>& transaction) override;
    void OnTrackRevenueEvent(AttributeModule* sender, const std::shared_ptr<RevenueEvent>& revenueEvent) override;
    void OnTrackAdRevenue(AttributeModule* sender, const std::shared_ptr<AdvertisingContext>& adRevenue) override;

    AppsFlyerComponent* Component() const;

protected:
    void OnInitializing(AttributeModule* module) override;
    void Log(const std::string& msg, Plinthar::GameServices::LogLevel level) override;

private:
    void OnFirstFrame();
    void SetCustomId();
    engine::Task<> SetAdditionData();

    engine::Ref<AppsFlyerComponent> appsFlyerComponent_;
    bool componentMade_ = false;
    // Callbacks subscribed before the component exists, by our own handles;
    // moved to the component (and their handles mapped) on the first frame.
    std::vector<std::pair<engine::EventHandle, CampaignCallback>> _campaignDelegate;
    std::vector<std::pair<engine::EventHandle, engine::EventHandle>> moved_;
    engine::EventHandle nextHandle_ = 0;
    std::shared_ptr<Analysis::AppsFlyerSetting> AppsFlyerSetting;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Analysis
