#pragma once
#include <string>

#include "analytics/attribution/AttributionStorage.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "platform/sdk/AppsFlyerSdk.h"

namespace Corvelle::Analysis {

// Receives the attribution SDK's conversion data on the main thread and
// hands the campaign to the module.
class AppsFlyerComponent : public engine::Component, public platform::sdk::IAppsFlyerConversionData {
public:
    static constexpr bool kCloneable = false;
    engine::Event<const CampaignObj&> OnCampaignEvent;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    // The stored campaign again, as cached.
    void CheckCampaign();

private:
    CampaignCallback Callbacks();
};

}  // namespace Corvelle::Analysis
