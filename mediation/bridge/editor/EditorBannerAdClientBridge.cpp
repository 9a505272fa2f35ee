/*
 * Plays a banner's life: the first fill builds the view and its window, Show starts the impression
 * loop, and Destroy takes the view away. The view's presence is the shared state that the tap
 * handlers, OpenDetail and Impressions check before acting. Tasks and handlers reach the bridge
 * through weak pointers, so none of them extends its life.
 */
#include "mediation/bridge/editor/EditorBannerAdClientBridge.h"

#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/clients/BaseAdClient.h"
#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Plugins2::Editor {

using Plinthar::GameServices::MainThreadContext;

namespace {

// The unchecked downcast holds because the weak pointers passed in come from this class's own
// weak_from_this.
std::shared_ptr<EditorBannerAdClientBridge> Lock(const std::weak_ptr<BaseEditorAdClientBridge>& weak) {
    return std::static_pointer_cast<EditorBannerAdClientBridge>(weak.lock());
}

}  // namespace

EditorBannerAdClientBridge::~EditorBannerAdClientBridge() { EditorAdPageHost::Close(_hostPage); }

void EditorBannerAdClientBridge::LoadAd(const std::string& unitId, const Tarnwick::Core::AdSize& adSize,
                                        Tarnwick::Api::AdPosition adPosition) {
    MainThreadContext::CheckMainThread();
    // Kept until the creative arrives, as the load itself carries only the unit id.
    _adSize = adSize;
    _adPosition = adPosition;
    StartLoad(unitId);
}

void EditorBannerAdClientBridge::LoadAd(const std::string&) { Tarnwick::Core::ThrowNotSupported(); }

bool EditorBannerAdClientBridge::IsReady(const std::string&) { return true; }

void EditorBannerAdClientBridge::OnCreativeLoaded(const std::string& unitId) {
    auto client = Client();
    if (!client) return;
    // A shared client loads many units into one view: its text and taps
    // are the latest unit's.
    const bool made = !_bannerObject;
    // Placement is worked out only when the view is made, from the latest LoadAd's size and
    // position; later fills keep that placement.
    if (made) {
        _bannerObject = std::make_shared<EditorBannerAdView>();
        auto* mediation = Tarnwick::Core::Mediation::Current();
        _bannerComponent.Configure(_adSize, _adPosition, mediation != nullptr && mediation->IsPadDevice());
        _bannerObject->SetPlacement(_bannerComponent.BoxRect());
    }
    _bannerObject->SetAdContent(
        engine::Format("广告平台：{0}\n广告单元：{1}", Tarnwick::Api::ToString(client->Platform()), unitId));
    // The bridge owns the view and the view owns these handlers, so a strong capture would form a
    // cycle and neither would be freed.
    std::weak_ptr<BaseEditorAdClientBridge> weak = weak_from_this();
    _bannerObject->OnBannerClicked = [weak, unitId] {
        auto self = Lock(weak);
        if (!self || !self->_bannerObject) return;
        // The close button stays off until OpenDetail's wait ends, so the client hears of the
        // opening before the user can close the page.
        self->_bannerObject->SetCloseEnabled(false);
        self->_bannerObject->SetDetailOpen(true);
        if (auto c = self->Client()) c->OnAdClicked(unitId);
        OpenDetail(weak, unitId).Forget();
    };
    _bannerObject->OnDetailCloseClicked = [weak, unitId] {
        auto self = Lock(weak);
        if (!self || !self->_bannerObject) return;
        self->_bannerObject->SetDetailOpen(false);
        if (auto c = self->Client()) c->OnBannerDetailClosed(unitId);
    };
    if (made) _hostPage = EditorAdPageHost::Show(_bannerObject);
    // Reported last, so the view already exists if the client calls Show from this callback.
    client->OnAdLoaded(unitId, PluginAdOf(unitId));
}

engine::Task<> EditorBannerAdClientBridge::OpenDetail(std::weak_ptr<BaseEditorAdClientBridge> weak,
                                                      std::string unitId) {
    // 0.5833333 x 1000 + 0.5 is 583.8, cut to 583 ms.
    co_await Sleep(weak, static_cast<int>(DetailOpenSeconds * 1000 + 0.5));
    auto self = Lock(weak);
    if (!self || !self->_bannerObject) co_return;
    if (auto c = self->Client()) c->OnBannerDetailOpened(unitId);
    self->_bannerObject->SetCloseEnabled(true);
}

void EditorBannerAdClientBridge::Show(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    if (Tarnwick::Core::Mediation::IsMonitorAdOn() && !Monitor(unitId).ShowSuccess) {
        throw std::logic_error("Banner ShowSuccess must be true");
    }
    if (!_bannerObject) return;
    _bannerObject->SetActive(true);
    // Showing again after Hide just reactivates the view; a second loop would double the
    // impressions and revenue.
    if (_showCalled) return;
    _showCalled = true;
    Impressions(weak_from_this(), unitId).Forget();
}

// The inner block releases the bridge and client before each wait. The loop ends when it finds the
// bridge, view or client gone.
engine::Task<> EditorBannerAdClientBridge::Impressions(std::weak_ptr<BaseEditorAdClientBridge> weak,
                                                       std::string unitId) {
    for (int reported = 0;;) {
        {
            auto self = Lock(weak);
            if (!self || !self->_bannerObject) co_return;
            auto client = self->Client();
            if (!client) co_return;
            // A hidden banner is not seen; the round comes again.
            if (self->_bannerObject->IsActive()) {
                // Visible rounds after the first also report a new fill, like a banner refresh. If
                // the banner is visible at 0 s, hidden at 10 s and visible at 20 s, only the 20 s
                // round sends this.
                if (reported++ > 0) client->OnAdLoaded(unitId, self->PluginAdOf(unitId));
                client->OnAdImpression(unitId);
                if (!self->IsFacebook()) self->ReportPaid(unitId);
            }
        }
        co_await Sleep(weak, ImpressionIntervalMs);
    }
}

void EditorBannerAdClientBridge::Hide(const std::string&) {
    MainThreadContext::CheckMainThread();
    if (_bannerObject) _bannerObject->SetActive(false);
}

void EditorBannerAdClientBridge::Destroy(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    EditorAdPageHost::Close(_hostPage);
    // Clearing the handle keeps the destructor from closing the same window again.
    _hostPage = 0;
    _bannerObject.reset();
    // Sent whether or not the detail page was open.
    if (auto client = Client()) client->OnBannerDetailClosed(unitId);
}

}  // namespace Tarnwick::Plugins2::Editor
