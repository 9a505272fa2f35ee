/*
 * Plays a full-screen ad: a load marks the unit ready, Show uses that up and opens the page, and
 * Count reports impression, revenue and reward in turn. _showRun ties each counter to its show:
 * Show, ClosePage and Destroy all raise it, so an older counter stops at its next check. One page
 * object and window serve successive shows until Destroy.
 */
#include "mediation/bridge/editor/EditorFullScreenAdClientBridge.h"

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/clients/BaseAdClient.h"
#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Plugins2::Editor {

using Plinthar::GameServices::MainThreadContext;
using Tarnwick::Api::AdFormat;

EditorFullScreenAdClientBridge::~EditorFullScreenAdClientBridge() { EditorAdPageHost::Close(_hostPage); }

void EditorFullScreenAdClientBridge::LoadAd(const std::string&, const Tarnwick::Core::AdSize&, Tarnwick::Api::AdPosition) {
    Tarnwick::Core::ThrowNotSupported();
}

void EditorFullScreenAdClientBridge::LoadAd(const std::string& unitId) { StartLoad(unitId); }

void EditorFullScreenAdClientBridge::OnCreativeLoaded(const std::string& unitId) {
    // Set before the client is told, so IsReady already answers true inside OnAdLoaded.
    _readyMapping[unitId] = true;
    if (auto client = Client()) client->OnAdLoaded(unitId, PluginAdOf(unitId));
}

bool EditorFullScreenAdClientBridge::IsReady(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    auto it = _readyMapping.find(unitId);
    return it != _readyMapping.end() && it->second;
}

void EditorFullScreenAdClientBridge::Show(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    // Cleared before any outcome is known, so a failed show also uses up the fill and the unit
    // must be loaded again.
    _readyMapping[unitId] = false;
    auto client = Client();
    if (!client) return;
    if (Tarnwick::Core::Mediation::IsMonitorAdOn() && !Monitor(unitId).ShowSuccess) {
        client->OnAdFailedToShow(unitId, Error("Monitor showSuccess : false"));
        return;
    }
    BuildPage(unitId);
    _fullScreenObject->SetShown(true);
    // The new number retires a counter still running from an earlier show, which would otherwise
    // report on this page.
    Count(weak_from_this(), unitId, ++_showRun).Forget();
}

// Refreshes text and handlers on each show, but creates the page and its window only when there is
// none.
void EditorFullScreenAdClientBridge::BuildPage(const std::string& unitId) {
    auto client = Client();
    const auto format = client ? client->AdFormat() : AdFormat::Interstitial;
    const auto platform = client ? client->Platform() : Tarnwick::Api::Platform::CoreFramework;
    // A shared client shows many units through one page: its text and
    // buttons are each show's own.
    const bool made = !_fullScreenObject;
    if (made) _fullScreenObject = std::make_shared<EditorFullScreenAdPage>();
    _fullScreenObject->SetAdContent(engine::Format("{0}\n广告平台：{1}\n广告单元：{2}",
                                                   format == AdFormat::Reward ? "激励视频广告" : "插屏广告",
                                                   Tarnwick::Api::ToString(platform), unitId));
    std::weak_ptr<BaseEditorAdClientBridge> weak = weak_from_this();
    // Wraps a step so that it runs only while the bridge lives, and holds the bridge for the
    // length of the step. The weak capture avoids a cycle through the page the bridge owns.
    auto with = [weak](auto step) {
        return [weak, step] {
            auto self = std::static_pointer_cast<EditorFullScreenAdClientBridge>(weak.lock());
            if (self) step(*self);
        };
    };
    _fullScreenObject->OnFailClicked = with([unitId](EditorFullScreenAdClientBridge& self) {
        if (auto c = self.Client()) c->OnAdFailedToShow(unitId, Error("Monitor click fail to show"));
        self.ClosePage();
    });
    _fullScreenObject->OnClickClicked = with([unitId](EditorFullScreenAdClientBridge& self) {
        if (auto c = self.Client()) c->OnAdClicked(unitId);
    });
    _fullScreenObject->OnCloseClicked = with([unitId](EditorFullScreenAdClientBridge& self) {
        if (auto c = self.Client()) c->OnAdClosed(unitId);
        self.ClosePage();
    });
    if (made) _hostPage = EditorAdPageHost::Show(_fullScreenObject);
}

// Hides the page but keeps it and its window for the next show. Raising the run stops the counter,
// so closing early forfeits whatever it had not yet reported.
void EditorFullScreenAdClientBridge::ClosePage() {
    ++_showRun;
    if (_fullScreenObject) _fullScreenObject->SetShown(false);
}

void EditorFullScreenAdClientBridge::Hide(const std::string&) { Tarnwick::Core::ThrowNotSupported(); }

void EditorFullScreenAdClientBridge::Destroy(const std::string&) {
    MainThreadContext::CheckMainThread();
    // Needed besides dropping the page: a later Show builds a new page, and an old counter must
    // not take it for its own.
    ++_showRun;
    EditorAdPageHost::Close(_hostPage);
    _hostPage = 0;
    _fullScreenObject.reset();
}

engine::Task<> EditorFullScreenAdClientBridge::Count(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId,
                                                     int run) {
    // Each step: the page still shows this run's ad, else the counter ends.
    auto live = [weak, run]() -> std::shared_ptr<EditorFullScreenAdClientBridge> {
        auto self = std::static_pointer_cast<EditorFullScreenAdClientBridge>(weak.lock());
        if (!self || self->_showRun != run || !self->_fullScreenObject) return nullptr;
        return self;
    };
    // Shows 3, 2, 1 with a second's wait after each, and returns false as soon as the run is over.
    // Capturing by reference holds because Count awaits it directly, so the captured locals stay
    // in Count's suspended frame.
    auto countDown = [&](const char* what) -> engine::Task<bool> {
        for (int left = 3; left >= 1; --left) {
            {
                auto self = live();
                if (!self) co_return false;
                self->_fullScreenObject->SetAdDescription(engine::Format("{0}秒后回调{1}", left, what));
            }
            co_await Sleep(weak, 1000);
        }
        // Checks once more, since the page may have closed during the last second.
        co_return static_cast<bool>(live());
    };
    // The impression comes three seconds into the show, so a page closed after two seconds reports
    // none.
    if (!co_await countDown("展示记录")) co_return;
    auto self = live();
    auto client = self->Client();
    if (!client) co_return;
    client->OnAdImpression(unitId);
    const bool facebook = self->IsFacebook();
    const bool reward = client->AdFormat() == AdFormat::Reward;
    // Released before the second countdown, so that its waits do not keep the bridge or the client
    // alive.
    self.reset();
    client.reset();
    // Facebook gets no paid report and skips this countdown, so its reward follows the impression
    // at once. On other platforms revenue and reward come at about six seconds.
    if (!facebook) {
        if (!co_await countDown("赚调预估")) co_return;
        live()->ReportPaid(unitId);
    }
    // Looked up again because the callbacks above may have closed or destroyed the page.
    self = live();
    if (!self) co_return;
    if (reward) {
        if (auto c = self->Client()) c->OnUserEarnedReward(unitId);
    }
    self->_fullScreenObject->SetAdDescription("点击右上角关闭");
}

}  // namespace Tarnwick::Plugins2::Editor
