/*
 * Runs the consent gathering from the first status update to one call of the caller's handler.
 * GatherConsent stores the handler, InnerGatherConsent asks for an update and, if ads may not be
 * requested yet, a form, and Complete either ends the run or waits for the network and gathers
 * again. All steps share one State, and the delayed ones compare the generation they started with
 * against the current one, so Reset cuts them off. Showing the privacy options is a separate path
 * that shares only the generation and the consent mode update.
 */
#include "mediation/bridge/consent/UmpController.h"

#include <cmath>
#include <exception>

#include "analytics/PrivacyModule.h"
#include "analytics/consent/GoogleConsentModeController.h"
#include "core/corvelle/Cv.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/consent/AnalysisParamsBuilder.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/utils/NetworkUtils.h"

namespace Tarnwick::Extension {
namespace {

using platform::sdk::ConsentInformation;
using platform::sdk::FormError;
using Status = platform::sdk::ConsentStatus;
using Tarnwick::Core::L;
using Tarnwick::Extension::Analytics::AnalysisModule;

struct State {
    bool firstOpen = false;
    bool firstUpdate = true;
    std::int64_t updateInfoRetryCount = 0;
    std::int64_t showFormRetryCount = 0;
    bool showing = false;
    bool consentObtained = false;
    bool consentModeUpdating = false;
    // Non-empty exactly while a gathering is running; it survives network retries and is cleared
    // on completion or reset.
    UmpController::OnComplete onComplete;
    // Moves on at each reset: a gathering of an earlier run ends quietly.
    std::uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

// Whole seconds since the app started, not since the gathering began: 12.9 gives 12.
std::int64_t TimeConsuming() { return static_cast<std::int64_t>(std::trunc(engine::Time::RealtimeSinceStartup())); }
std::int64_t StatusNumber() { return static_cast<std::int64_t>(UmpController::ConsentStatus()); }

void Send(const std::string& name, const AnalysisParamsBuilder& builder) {
    AnalysisModule::SendEvent(name, builder.BuildParams());
}

engine::Task<> WaitForNetworkThenGather(std::uint64_t generation) {
    while (!Tarnwick::Core::NetworkUtils::NetAvailable()) {
        co_await engine::Delay(1000, engine::DelayType::Realtime);
        // A reset during the delay ends the wait here, before the network is asked again.
        if (S().generation != generation) co_return;
    }
    if (S().generation != generation) co_return;
    UmpController::InnerGatherConsentForRetry();
}

}  // namespace

Status UmpController::ConsentStatus() { return ConsentInformation::GetConsentStatus(); }

// Both the SDK's answer and the status must agree: with Required the result is false even if the
// SDK would allow requests.
bool UmpController::CanRequestAds() {
    const auto status = ConsentStatus();
    return ConsentInformation::CanRequestAds() && (status == Status::Obtained || status == Status::NotRequired);
}

bool UmpController::PrivacyOptionsRequired() {
    return ConsentInformation::GetPrivacyOptionsRequirementStatus() ==
           platform::sdk::PrivacyOptionsRequirementStatus::Required;
}

void UmpController::GatherConsent(bool firstOpen, OnComplete onComplete) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    L::I("Gathering consent.");
    auto& s = S();
    s.firstOpen = firstOpen;
    // A call during a running gathering updates firstOpen but does not replace the first handler,
    // and its own handler is not kept.
    if (s.onComplete) return;
    // A gathering without a handler still has to end in one: it is what
    // marks the gathering as running.
    s.onComplete = onComplete ? std::move(onComplete) : [](std::optional<FormError>) {};
    InnerGatherConsent();
}

void UmpController::InnerGatherConsentForRetry() { InnerGatherConsent(); }

void UmpController::InnerGatherConsent() {
    // Sampled before the request, since Complete has to know whether the update had a network to
    // work with, not just whether there is one when the answer arrives.
    const bool netAvailableWhenUpdate = Tarnwick::Core::NetworkUtils::NetAvailable();
    const auto generation = S().generation;
    ConsentInformation::Update([netAvailableWhenUpdate, generation](std::optional<FormError> error) {
        auto& s = S();
        if (s.generation != generation) return;
        L::I("ConsentInformation.Update Callback => " +
             (error ? engine::Format("{{ ErrorCode : {0}, Message : {1} }}", error->ErrorCode, error->Message)
                    : std::string()));
        // The count is raised after it is read, so the first update reports 0 and the next one 1.
        Send("UMP_status_update", AnalysisParamsBuilder()
                                      .ConsentStatus(StatusNumber())
                                      .TimeConsuming(TimeConsuming())
                                      .RetryCount(s.updateInfoRetryCount++)
                                      .Error(error ? std::optional<std::string>(error->Message) : std::nullopt));
        if (CanRequestAds()) {
            Complete(std::nullopt, netAvailableWhenUpdate);
            return;
        }
        // A form is already open; its own callback will complete the gathering.
        if (s.showing) return;
        s.showing = true;
        // Kept from before the form, so that the result event is sent only when this form moved
        // the status from Required to Obtained.
        const auto remembered = ConsentStatus();
        Send("UMP_show_dialog", AnalysisParamsBuilder()
                                    .ConsentStatus(StatusNumber())
                                    .RetryCount(s.showFormRetryCount)
                                    .TimeConsuming(TimeConsuming()));
        ConsentInformation::LoadAndShowConsentFormIfRequired(
            [remembered, netAvailableWhenUpdate, generation](std::optional<FormError> formError) {
                auto& st = S();
                if (st.generation != generation) return;
                st.showing = false;
                if (remembered == Status::Required && ConsentStatus() == Status::Obtained) {
                    Send("UMP_dialog_result", AnalysisParamsBuilder()
                                                  .ConsentStatus(StatusNumber())
                                                  .RetryCount(st.showFormRetryCount)
                                                  .TimeConsuming(TimeConsuming()));
                }
                // Raised after both events, so the show and result events of one form carry the
                // same count: 0 for the first form, 1 for the second.
                ++st.showFormRetryCount;
                Complete(formError, netAvailableWhenUpdate);
            });
    });
    auto& s = S();
    // Sent once per State, not at each retry; on a first open -1 takes the place of the status.
    if (s.firstUpdate) {
        s.firstUpdate = false;
        Send("UMP_status_app_open", AnalysisParamsBuilder().LastConsent(s.firstOpen ? -1 : StatusNumber()));
    }
    // If the status already allows ads, the caller need not wait for the update's answer.
    if (CanRequestAds()) Complete(std::nullopt, netAvailableWhenUpdate);
}

void UmpController::Complete(std::optional<FormError> formError, bool netAvailableWhenUpdate) {
    auto& s = S();
    // Ads may already be asked at the start, so the update's answer comes
    // back here: only the first completion of a gathering counts.
    if (!s.onComplete) return;
    // Without permission for ads, the run ends only if the network was there both at the update
    // and now. Offline then but online now gives false: the wait finds the network and gathers
    // again with a new sample, while the handler stays stored and formError is not passed on.
    if (CanRequestAds() || (netAvailableWhenUpdate && Tarnwick::Core::NetworkUtils::NetAvailable())) {
        if (CanRequestAds() && !s.consentObtained) {
            s.consentObtained = true;
            Send("UMP_SDK_init", AnalysisParamsBuilder().ConsentStatus(StatusNumber()).TimeConsuming(TimeConsuming()));
        }
        UpdateConsentMode().Forget();
        if (engine::AppInfo::Platform() == engine::RuntimePlatform::IOS) UpdateIOSAttApprovalStatus();
        // Moved out and cleared before the call, so the handler can start a new gathering itself.
        // The explicit nullptr is needed because a moved-from std::function is not guaranteed to
        // be empty.
        auto handler = std::move(s.onComplete);
        s.onComplete = nullptr;
        handler(formError);
        return;
    }
    L::I("Wait until net available");
    WaitForNetworkThenGather(s.generation).Forget();
}

// Updates run one at a time: a later one waits frame by frame until the flag falls, then sets it
// with no suspension in between.
engine::Task<> UmpController::UpdateConsentMode() {
    const auto generation = S().generation;
    while (S().consentModeUpdating) {
        co_await engine::NextFrame();
        if (S().generation != generation) co_return;
    }
    S().consentModeUpdating = true;
    std::string failure;
    try {
        co_await Pellucid::GoogleConsentModeController::UpdateConsentMode();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) L::W("UpdateConsentMode failed: " + failure);
    // After a reset the flag belongs to the new run, so an older update must leave it alone.
    if (S().generation == generation) S().consentModeUpdating = false;
}

bool UmpController::IsConsentModeUpdating() { return S().consentModeUpdating; }

void UmpController::UpdateIOSAttApprovalStatus() {
    const auto status = ConsentStatus();
    const auto purposeStatus = Tarnwick::Core::AdPrefs::GetTcfPurposeStatus();
    // With NotRequired the purpose text does not matter; with Obtained it must match in full.
    const bool allowed = status == Status::NotRequired || (status == Status::Obtained && purposeStatus == "11111111111");
    if (allowed) Plugins2::Core::PluginManagerHelper::SetIOSAttAllowedStatus(true);
    // Reported once, as the flag in AdPrefs is set before sending. Any other status leaves it
    // unset, so a later completion can still report.
    if ((status == Status::NotRequired || status == Status::Obtained) && !Tarnwick::Core::AdPrefs::AttStatusReported()) {
        Tarnwick::Core::AdPrefs::SetAttStatusReported(true);
        Send("UMP_status_ATT_status",
             AnalysisParamsBuilder().ConsentStatus(StatusNumber()).AttStatus(allowed).TcfPurposeStatus(purposeStatus));
    }
}

void UmpController::ShowPrivacyOptionsForm(OnComplete onComplete) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    L::I("Showing privacy options form.");
    const auto generation = S().generation;
    // After a reset neither the update nor the handler runs. Otherwise the handler gets the error,
    // if any, without waiting for the consent mode update to finish.
    ConsentInformation::ShowPrivacyOptionsForm([generation, onComplete = std::move(onComplete)](std::optional<FormError> error) {
        if (S().generation != generation) return;
        UpdateConsentMode().Forget();
        if (onComplete) onComplete(error);
    });
}

// Clears the SDK's side only; the State here is changed by Reset.
void UmpController::ResetConsentInformation() { ConsentInformation::ResetConsentInformation(); }

void UmpController::Reset() {
    auto& s = S();
    // The generation must carry over: a plain State{} would return it to 0, which callbacks from
    // the first run would match. Going from 3 to 4 leaves all earlier ones stale. A stored handler
    // is dropped without being called.
    const auto generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

bool PrivacyModule::IsPrivacyRefused() {
    // Asked each time: the package registry may be rebuilt (a new run).
    auto* privacy = Corvelle::Core::Cv::Resolve<Corvelle::Analysis::IPrivacy>();
    // With no privacy object registered, the answer is false, meaning not refused.
    return privacy && privacy->PrivacyIsRefused();
}

}  // namespace Tarnwick::Extension
