/*
 * Plays the consent flow from a script: an update copies the scripted statuses into the shared
 * state, and the two forms act on what that state then holds. Update and both forms pass their
 * work to AnswerLater, which runs it through the task scheduler on a later frame. The getters and
 * test setters touch the state at once under the mutex. Callbacks run after the mutex is released,
 * so they may query the statuses or ask for the next form.
 */
#include "platform/sdk/ConsentInformation.h"

#include <atomic>
#include <mutex>

#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace platform::sdk {
namespace {

struct State {
    std::mutex mutex;
    ConsentScript script;
    ConsentStatus consent = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    bool canRequestAds = false;
    int updates = 0;
    int consentForms = 0;
    int privacyForms = 0;
    // Moves on at each reset, so an answer of an earlier run is dropped.
    std::uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

// Runs `answer` on a later frame than this one, unless a reset came between.
void AnswerLater(std::function<void()> answer) {
    std::uint64_t generation;
    {
        std::lock_guard lock(S().mutex);
        // Remembered at the time of asking. If Reset raises it from 0 to 1 before the answer is
        // due, the comparison below fails and the callback is never called.
        generation = S().generation;
    }
    const int frame = engine::Time::FrameCount();
    engine::TaskScheduler::Instance().Add([frame, generation, answer = std::move(answer)] {
        // Asked in frame 10, the task returns false while the count is still 10 and answers once
        // it reads 11 or more.
        if (engine::Time::FrameCount() <= frame) {
            // The wait ends only when the frame count rises, so another frame is asked for.
            engine::Player::Instance().RequestFrame();
            return false;
        }
        {
            std::lock_guard lock(S().mutex);
            if (S().generation != generation) return true;
        }
        // Must run outside the lock above, because the answers take the same mutex themselves.
        answer();
        return true;
    });
}

}  // namespace

ConsentStatus ConsentInformation::GetConsentStatus() {
    std::lock_guard lock(S().mutex);
    return S().consent;
}

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
    std::lock_guard lock(S().mutex);
    return S().privacy;
}

bool ConsentInformation::CanRequestAds() {
    std::lock_guard lock(S().mutex);
    return S().canRequestAds;
}

void ConsentInformation::Update(ConsentCallback onDone) {
    bool silent;
    {
        std::lock_guard lock(S().mutex);
        ++S().updates;
        // Silence is decided here, at the call, and the update is counted even so. The rest of the
        // script is read when the answer runs, so a SetScript in between still changes the result.
        silent = S().script.UpdateSilent;
    }
    if (silent) return;
    AnswerLater([onDone = std::move(onDone)] {
        std::optional<FormError> error;
        // Tested before the script, so without a network even a scripted success fails, and the
        // statuses keep their values.
        if (engine::AppInfo::InternetReachability() == engine::NetworkReachability::NotReachable) {
            error = FormError{2, "Error making request: network unavailable."};
        } else {
            std::lock_guard lock(S().mutex);
            auto& s = S();
            error = s.script.UpdateError;
            // A scripted error leaves the statuses and the ads flag from an earlier update in
            // place.
            if (!error) {
                s.consent = s.script.Status;
                s.privacy = s.script.PrivacyOptions;
                s.canRequestAds = s.script.CanRequestAds;
            }
        }
        if (onDone) onDone(error);
    });
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    AnswerLater([onDismissed = std::move(onDismissed)] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(S().mutex);
            auto& s = S();
            // The status is the one held when the answer runs, not at the call. With the default
            // script a form moves it from Required to Obtained, so a second request shows none and
            // calls back without an error.
            if (s.consent == ConsentStatus::Required) {
                ++s.consentForms;
                s.consent = s.script.StatusAfterForm;
                s.canRequestAds = s.script.CanRequestAdsAfterForm;
                // The form counts as shown and the status moves on even when the script gives an
                // error here.
                error = s.script.FormResult;
            }
        }
        if (onDismissed) onDismissed(error);
    });
}

void ConsentInformation::ShowPrivacyOptionsForm(ConsentCallback onDismissed) {
    AnswerLater([onDismissed = std::move(onDismissed)] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(S().mutex);
            auto& s = S();
            // Unlike the consent form, this one changes no status, so it can be shown again and
            // again.
            if (s.privacy == PrivacyOptionsRequirementStatus::Required) {
                ++s.privacyForms;
                error = s.script.FormResult;
            } else {
                error = FormError{3, "Privacy options form is not required."};
            }
        }
        if (onDismissed) onDismissed(error);
    });
}

// Keeps the script, the counts and the generation, so an answer already on its way still arrives
// and can set the statuses again.
void ConsentInformation::ResetConsentInformation() {
    std::lock_guard lock(S().mutex);
    S().consent = ConsentStatus::Unknown;
    S().privacy = PrivacyOptionsRequirementStatus::Unknown;
    S().canRequestAds = false;
}

void ConsentInformation::SetScript(ConsentScript script) {
    std::lock_guard lock(S().mutex);
    S().script = std::move(script);
}

ConsentScript ConsentInformation::Script() {
    std::lock_guard lock(S().mutex);
    return S().script;
}

int ConsentInformation::UpdateCount() {
    std::lock_guard lock(S().mutex);
    return S().updates;
}

int ConsentInformation::ConsentFormsShown() {
    std::lock_guard lock(S().mutex);
    return S().consentForms;
}

int ConsentInformation::PrivacyFormsShown() {
    std::lock_guard lock(S().mutex);
    return S().privacyForms;
}

void ConsentInformation::SetConsentStatus(ConsentStatus status) {
    std::lock_guard lock(S().mutex);
    S().consent = status;
}

void ConsentInformation::SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus status) {
    std::lock_guard lock(S().mutex);
    S().privacy = status;
}

void ConsentInformation::SetCanRequestAds(bool canRequestAds) {
    std::lock_guard lock(S().mutex);
    S().canRequestAds = canRequestAds;
}

void ConsentInformation::Reset() {
    std::lock_guard lock(S().mutex);
    auto& s = S();
    s.script = {};
    s.consent = ConsentStatus::Unknown;
    s.privacy = PrivacyOptionsRequirementStatus::Unknown;
    s.canRequestAds = false;
    s.updates = 0;
    s.consentForms = 0;
    s.privacyForms = 0;
    // Raised, never set back to zero: an older request could otherwise match again and answer into
    // the new run.
    ++s.generation;
}

}  // namespace platform::sdk
