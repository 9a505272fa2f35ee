/*
 * Three pieces of the privacy page: a handler list that can change while it is being raised, a
 * helper for the top margin, and the bridge to the Android web panel. Init makes the panel and
 * hands it the bridge as its callback, LoadUrl and Destroy act on that panel, and the user's
 * answer returns through Answer to the main thread. There it reaches the DefaultPrivacyWeb given
 * to the constructor.
 */
#include "analytics/PrivacyWeb.h"

#include <climits>
#include <cmath>

#include "core/threading/MainThreadContext.h"
#include "engine/scene/Screen.h"

namespace Corvelle::Analysis {

IPrivacyWeb::Handle AtomicHandlerList::Add(IPrivacyWeb::Handler handler) {
    const auto handle = ++next_;
    // The handler sits behind a shared_ptr, so copying the list copies pointers, not the
    // functions.
    auto entry = Entry{handle, std::make_shared<IPrivacyWeb::Handler>(std::move(handler))};
    auto current = list_.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        next->push_back(entry);
        // On failure the exchange loads the newer list into current, and the next round copies
        // from that, so a concurrent change is not lost.
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return handle;
    }
}

void AtomicHandlerList::Remove(IPrivacyWeb::Handle handle) {
    auto current = list_.load();
    while (true) {
        auto next = std::make_shared<List>();
        for (const auto& e : *current) {
            if (e.handle != handle) next->push_back(e);
        }
        // Equal sizes mean the handle was not found, so nothing is published.
        if (next->size() == current->size()) return;
        if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void AtomicHandlerList::Raise(const void* sender) const {
    // The loop walks one snapshot: a handler added or removed meanwhile counts from the next
    // Raise.
    auto current = list_.load();
    for (const auto& e : *current) {
        if (*e.handler) (*e.handler)(sender);
    }
}

std::shared_ptr<IPlatformWebApi> WebUtility::CreateWebInstance(DefaultPrivacyWeb* web) {
    return std::make_shared<AndroidPlatformWebApi>(web);
}

int WebUtility::GetSafeTopMargin() {
    const auto area = engine::Screen::SafeArea();
    // With a height of 2400 and a safe area at y 0 that is 2300 high, the margin is 100.
    const double top = static_cast<double>(engine::Screen::Height()) - (area.y + area.height);
    // Casting a double outside the int range is undefined, so such values become INT_MIN first.
    if (std::isnan(top) || std::isinf(top) || top >= 2147483648.0 || top <= -2147483649.0) return INT_MIN;
    return static_cast<int>(top);  // toward zero
}

AndroidPlatformWebApi::AndroidPlatformWebApi(DefaultPrivacyWeb* privacyWeb)
    : AndroidJavaProxy("com.web.IWebCallback"), privacyWeb_(privacyWeb) {
    Method("OnPerformActionAgree", [this] { Answer(&DefaultPrivacyWeb::OnPerformActionAgree); });
    Method("OnPerformActionReject", [this] { Answer(&DefaultPrivacyWeb::OnPerformActionReject); });
    // Null means there is no answer to raise, only the close.
    Method("OnWebClose", [this] { Answer(nullptr); });
}

void AndroidPlatformWebApi::Init(int style, int marginTop, int marginBottom) {
    if (webPanelInstance_) return;
    webPanelInstance_.emplace("com.web.WebPanel");
    webPanelInstance_->Call("Init", style, marginTop, marginBottom, *static_cast<AndroidJavaProxy*>(this));
}

void AndroidPlatformWebApi::LoadUrl(const std::string& url) {
    if (webPanelInstance_) webPanelInstance_->Call("LoadURL", url);
}

void AndroidPlatformWebApi::Destroy() {
    if (!webPanelInstance_) return;
    webPanelInstance_->Call("Destroy");
    webPanelInstance_.reset();
}

void AndroidPlatformWebApi::Answer(void (DefaultPrivacyWeb::*raise)()) {
    // The close event releases this instance: the posted work keeps it alive.
    std::weak_ptr<AndroidPlatformWebApi> weak = weak_from_this();
    Plinthar::GameServices::MainThreadContext::Post([weak, raise] {
        auto self = weak.lock();
        if (!self) return;
        if (raise) (self->privacyWeb_->*raise)();
        // The close can drop the owner's reference; self keeps the object valid for the reset
        // below.
        self->privacyWeb_->OnWebClose();
        self->webPanelInstance_.reset();
    });
}

}  // namespace Corvelle::Analysis
