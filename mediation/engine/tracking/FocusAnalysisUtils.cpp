/*
 * Sends one event per shown ad at the next focus gain, saying whether focus was lost in between. A
 * show adds a watcher to a static list and a handler to the focus event; a loss sets the watcher's
 * flag, and the first gain removes both and sends the event. The list owns the watchers, while a
 * handler holds its own weakly.
 */
#include "mediation/engine/tracking/FocusAnalysisUtils.h"

#include <memory>
#include <vector>

#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/core/MediationBehavior.h"

namespace Tarnwick::Core {
namespace {

// One show's watch, from the show to the next focus gain. Main thread.
struct Watcher {
    engine::EventHandle handle = 0;
    int adStyle = -1;
    bool switchToAdActivity = false;
};

std::vector<std::shared_ptr<Watcher>>& Watchers() {
    static std::vector<std::shared_ptr<Watcher>> watchers;
    return watchers;
}

// Pass a pointer held outside the list, as the handler does: a reference into the vector could
// change under std::erase.
void Drop(const std::shared_ptr<Watcher>& watcher) {
    if (MediationBehavior::Exists()) MediationBehavior::Instance()->FocusChangedEvent.Remove(watcher->handle);
    auto& watchers = Watchers();
    std::erase(watchers, watcher);
}

}  // namespace

void FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(const MediationAdPtr& fullScreenAd) {
    if (!fullScreenAd) return;
    auto watcher = std::make_shared<Watcher>();
    const auto request = fullScreenAd->ReqParam();
    watcher->adStyle = static_cast<int>(request ? request->AdFormat : Tarnwick::Api::AdFormat::UnKnown);
    std::weak_ptr<Watcher> weak = watcher;
    watcher->handle = MediationBehavior::Instance()->FocusChangedEvent.Add([weak](bool hasFocus) {
        const auto self = weak.lock();
        if (!self) return;
        if (!hasFocus) {
            // The ad opened a screen of its own.
            self->switchToAdActivity = true;
            return;
        }
        // Removed before sending, so a later gain sends nothing for this show. From here on only
        // the local self is used, not the captured weak pointer, which may go with the handler.
        Drop(self);
        Extension::Analytics::AnalysisModule::SendEvent(
            "lib_ad_game_focused",
            {{"ad_style", self->adStyle}, {"switch_to_ad_activity", self->switchToAdActivity ? "True" : "False"}});
    });
    Watchers().push_back(std::move(watcher));
}

// No event goes out for the dropped shows.
void FocusAnalysisUtils::Reset() {
    auto watchers = std::move(Watchers());
    Watchers().clear();
    for (const auto& watcher : watchers) {
        if (MediationBehavior::Exists()) MediationBehavior::Instance()->FocusChangedEvent.Remove(watcher->handle);
    }
}

}  // namespace Tarnwick::Core
