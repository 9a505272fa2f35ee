/*
 * Gathers campaigns for the Firebase platform from the archive, from a deep-link value read
 * directly from an Android class, and from an install referrer that arrives later through
 * FirebaseReferrerCallback. Initialization awaits Firebase, sets the status and then runs
 * ReferrerStep, which replays the stored name before it asks for new ones. Each subscriber is
 * registered on two events, this service's and the referrer callback's, and a table of handle
 * pairs lets one handle remove both.
 */
#include "analytics/attribution/FirebaseCampaignService.h"

#include "analytics/AttributeModule.h"
#include "analytics/PlatformLoggers.h"
#include "analytics/android/HttpUtils.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/FirebaseUtil.h"
#include "core/runtime/GameContext.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/android/ReferrerClasses.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;
using platform::android::ReferrerClasses;

FirebaseCampaignService::FirebaseCampaignService(AttributeModule* module)
    : PackageService(module), _firebaseReferrerCallback(std::make_unique<FirebaseReferrerCallback>()) {}

FirebaseCampaignService::~FirebaseCampaignService() { *alive_ = false; }

void FirebaseCampaignService::Log(const std::string& msg, LogLevel level) {
    PlatformLoggers::Firebase()->Log("|[Attribution-Campaign]:" + msg, level);
}

engine::EventHandle FirebaseCampaignService::AddCampaignEvent(CampaignCallback callback) {
    auto own = OnCampaignDelegate.Add(callback);
    // The first Add gets a copy and this one the original, so the order must stay. A zero handle
    // from the first event registers nothing on the second.
    if (own) referrerHandles_.emplace_back(own, _firebaseReferrerCallback->_campaignDelegate.Add(std::move(callback)));
    return own;
}

// Callers know only this service's handle; the table leads to the matching one on the referrer
// callback. An unknown handle finds no pair and leaves the table unchanged.
void FirebaseCampaignService::RemoveCampaignEvent(engine::EventHandle handle) {
    OnCampaignDelegate.Remove(handle);
    for (auto it = referrerHandles_.begin(); it != referrerHandles_.end(); ++it) {
        if (it->first != handle) continue;
        _firebaseReferrerCallback->_campaignDelegate.Remove(it->second);
        referrerHandles_.erase(it);
        return;
    }
}

// Null without subscribers, which makes Cached do nothing but still lets Return store a name.
CampaignCallback FirebaseCampaignService::Callbacks() {
    if (OnCampaignDelegate.Empty()) return nullptr;
    return [this](const CampaignObj& obj) { OnCampaignDelegate.Invoke(obj); };
}

void FirebaseCampaignService::OnInitializing(AttributeModule*) { InitializeAsync().Forget(); }

engine::Task<> FirebaseCampaignService::InitializeAsync() {
    auto alive = alive_;
    auto result = co_await Corvelle::Core::FirebaseUtil::Instance().Initialize();
    // Checked before any member is used, since the service may have been destroyed during the
    // wait.
    if (!*alive) co_return;
    // The status must be set before ReferrerStep, which reads it. That step also runs after a
    // failure, so a stored campaign is still replayed without Firebase.
    SetStatus(result == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
    ReferrerStep();
}

void FirebaseCampaignService::ReferrerStep() {
    // Comes before Return: in the other order, a name stored just now would be reported again as
    // Cached.
    CampaignExtensions::Cached(Callbacks(), AttributionPlatform::Firebase);
    if (CurrentStatus() != Status::Initialized) {
        CampaignExtensions::Return(Callbacks(), AttributionPlatform::Firebase, std::nullopt);
        return;
    }
    platform::android::AndroidJavaObject manager(ReferrerClasses::Manager);
    // Passes a bare pointer; the service keeps ownership of the callback. The referrer comes back
    // through its onSuccess, while the deep-link campaign below is returned directly.
    platform::android::AndroidJavaClass(ReferrerClasses::Manager)
        .CallStatic("getReferrer", _firebaseReferrerCallback.get());
    auto campaign =
        platform::android::AndroidJavaClass(ReferrerClasses::CampaignClient).CallStatic<std::optional<std::string>>(
            "getCampaign");
    bool empty = !campaign || campaign->empty();
    Log("get campaign from deeplink =>" + (empty ? std::string("NULL") : *campaign), LogLevel::Info);
    if (!empty) {
        auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
        // Cut like every campaign parameter: a longer value is refused by the
        // debug checks, which would end this step before the campaign is kept.
        AnalysisExtension::SendEvent(analysis, "lib_google_deeplink",
                                     {{"campaign", HttpUtils::SubMaxLength(*campaign, 100)}});
    }
    // Shares one stored slot with the referrer callback's lookup, so whichever offers a usable
    // name first wins and the other is ignored.
    CampaignExtensions::Return(Callbacks(), AttributionPlatform::Firebase, campaign);
}

}  // namespace Corvelle::Analysis
