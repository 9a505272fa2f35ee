/*
 * Declares two abstract interfaces: one takes four kinds of report, each with the module that sent
 * it, and the other lets callers subscribe to campaigns and unsubscribe again by handle. Neither
 * holds state of its own.
 */
#pragma once
#include <memory>

#include "analytics/attribution/AttributionStorage.h"
#include "analytics/attribution/RevenueEvent.h"
#include "core/analysis/AdvertisingContext.h"
#include "core/analysis/IAnalysis.h"
#include "engine/core/Event.h"

namespace Corvelle::Analysis {

// Only pointers to it are used here, so the full definition is needed just where a sender is
// dereferenced.
class AttributeModule;

// A back-end that forwards the module's reports to its SDK.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void OnTrackEvent(AttributeModule* sender, const std::shared_ptr<EventToken>& token) = 0;
    virtual void OnTrackTransaction(AttributeModule* sender, const std::shared_ptr<Transaction>& transaction) = 0;
    virtual void OnTrackRevenueEvent(AttributeModule* sender, const std::shared_ptr<RevenueEvent>& revenueEvent) = 0;
    virtual void OnTrackAdRevenue(AttributeModule* sender, const std::shared_ptr<AdvertisingContext>& adRevenue) = 0;
};

// A source of campaigns.
class ICampaignService {
public:
    virtual ~ICampaignService() = default;
    // Keep the returned handle: it is the sole argument by which RemoveCampaignEvent identifies
    // the subscription.
    virtual engine::EventHandle AddCampaignEvent(CampaignCallback callback) = 0;
    virtual void RemoveCampaignEvent(engine::EventHandle handle) = 0;
};

}  // namespace Corvelle::Analysis
