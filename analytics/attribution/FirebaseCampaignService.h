/*
 * Declares the service that reports Firebase campaigns, both its own deep-link result and those
 * found by the referrer callback it owns. Subscribers use one handle for both, and the work starts
 * when the module initializes the service.
 */
#pragma once
#include <memory>

#include "analytics/attribution/FirebaseReferrerCallback.h"
#include "analytics/attribution/IAttributionService.h"
#include "core/runtime/PackageService.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

class AttributeModule;

// The Play install referrer and the deep-link campaign, through the
// maker's Android classes.
class FirebaseCampaignService : public Plinthar::GameServices::PackageService<AttributeModule>,
                                public ICampaignService {
public:
    explicit FirebaseCampaignService(AttributeModule* module);
    ~FirebaseCampaignService() override;
    bool Enable() const override { return true; }

    // On this service's callbacks and the referrer callback's, together.
    engine::EventHandle AddCampaignEvent(CampaignCallback callback) override;
    void RemoveCampaignEvent(engine::EventHandle handle) override;

    engine::Event<const CampaignObj&> OnCampaignDelegate;
    // The reference is valid only as long as this service, which owns the object.
    FirebaseReferrerCallback& ReferrerCallback() { return *_firebaseReferrerCallback; }

protected:
    void OnInitializing(AttributeModule* module) override;
    void Log(const std::string& msg, Plinthar::GameServices::LogLevel level) override;

private:
    engine::Task<> InitializeAsync();
    void ReferrerStep();
    CampaignCallback Callbacks();

    std::unique_ptr<FirebaseReferrerCallback> _firebaseReferrerCallback;
    // Pairs of this service's handle and the referrer callback's, in that order;
    // RemoveCampaignEvent searches by the first.
    std::vector<std::pair<engine::EventHandle, engine::EventHandle>> referrerHandles_;
    // Copied by InitializeAsync before its wait and cleared by the destructor.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Analysis
