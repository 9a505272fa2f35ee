#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/attribution/AttributionStorage.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "platform/android/AndroidJavaProxy.h"

namespace Corvelle::Analysis {

// The Play install referrer, from the plugin's thread: UTM values are
// reported; an ad click is looked up at the conversion endpoint, whose ad
// events give the Firebase campaign.
class FirebaseReferrerCallback : public platform::android::AndroidJavaProxy {
public:
    static constexpr const char* GCLID_PREFIX = "gclid=";

    FirebaseReferrerCallback();
    ~FirebaseReferrerCallback() override;

    engine::Event<const CampaignObj&> _campaignDelegate;

    // The request text after "/mcc"; the click id and the package name are
    // percent-encoded.
    static std::string RequestText(const std::string& path, double timestamp, const std::string& clickId,
                                   const std::string& pkg);

private:
    void onSuccess(std::optional<std::string> referrer);
    engine::Task<> CaseUtm(std::optional<std::string> referrer);
    engine::Task<> CaseGclid(std::string referrer);
    void ProcessGclidResult(const std::string& data);
    void Log(const std::string& msg, Plinthar::GameServices::LogLevel level);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Analysis
