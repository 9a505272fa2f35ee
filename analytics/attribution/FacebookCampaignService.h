/*
 * Declares the service between the attribution module and the Facebook SDK, and a smaller one that
 * starts the Meta referrer lookup. Subscribers join through AddCampaignEvent and hear campaigns
 * once initialization has succeeded, while the tracking overrides pass amounts on to the SDK.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/attribution/IAttributionService.h"
#include "core/runtime/PackageService.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

class AttributeModule;

// The social SDK: its deferred app link in; ad impressions and purchases out.
class FacebookCampaignService : public Plinthar::GameServices::PackageService<AttributeModule>,
                                public ICampaignService,
                                public IAttributionService {
public:
    explicit FacebookCampaignService(AttributeModule* module) : PackageService(module) {}
    // Clears the flag that pending callbacks and the initialization coroutine hold a copy of, so
    // they return without touching the destroyed service.
    ~FacebookCampaignService() override { *alive_ = false; }
    bool Enable() const override { return true; }

    engine::EventHandle AddCampaignEvent(CampaignCallback callback) override { return CampaignEvent.Add(std::move(callback)); }
    void RemoveCampaignEvent(engine::EventHandle handle) override { CampaignEvent.Remove(handle); }

    // Plain events are deliberately a no-op here, as are revenue events below; only transactions
    // and ad revenue are forwarded.
    void OnTrackEvent(AttributeModule*, const std::shared_ptr<EventToken>&) override {}
    void OnTrackTransaction(AttributeModule* sender, const std::shared_ptr<Transaction>& transaction) override;
    void OnTrackRevenueEvent(AttributeModule*, const std::shared_ptr<RevenueEvent>&) override {}
    void OnTrackAdRevenue(AttributeModule* sender, const std::shared_ptr<AdvertisingContext>& adRevenue) override;

    // Invoked through the function that Callbacks builds. A campaign reported while nobody is
    // subscribed is not repeated for later subscribers by this event.
    engine::Event<const CampaignObj&> CampaignEvent;

    // Scheme, host and query of an absolute URI; throws std::invalid_argument
    // for a text that is not one.
    struct UriParts {
        std::string Scheme;
        std::string Host;
        std::string Query;
    };
    static UriParts ParseUri(const std::string& text);

protected:
    void OnInitializing(AttributeModule* module) override;
    void Log(const std::string& msg, Plinthar::GameServices::LogLevel level) override;

private:
    engine::Task<> InitializeAsync();
    void FetchDeferredAppLink();
    CampaignCallback Callbacks();

    // Shared, so that copies held by pending work stay readable after the service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Starts the Meta install-referrer lookup of the Android plugin.
class FacebookMetaReferrerService : public Plinthar::GameServices::PackageService<AttributeModule> {
public:
    explicit FacebookMetaReferrerService(AttributeModule* module) : PackageService(module) {}
    bool Enable() const override { return true; }

protected:
    void OnInitializing(AttributeModule* module) override;
    void Log(const std::string& msg, Plinthar::GameServices::LogLevel level) override;
};

}  // namespace Corvelle::Analysis
