/*
 * Plays a unit's load in stages and reports each outcome to the client. ConfigParams stores the
 * unit's record, StartLoad runs Load and then LoadCreative as detached tasks, and the derived kind
 * takes over in OnCreativeLoaded. Between bid and creative a unit can be parked in _heldCreatives
 * until one of the two creative notices takes it out. The tasks hold the bridge weakly and lock it
 * again after each wait, so the bridge must be owned by a shared_ptr.
 */
#include "mediation/bridge/editor/BaseEditorAdClientBridge.h"

#include <cmath>

#include "core/threading/MainThreadContext.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/ads/PluginAd.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/results/SimpleErrorClient.h"

namespace Tarnwick::Plugins2::Editor {

using Plinthar::GameServices::MainThreadContext;
using Tarnwick::Api::Platform;

namespace {

// Rounds to the nearest millisecond, so 1.5 gives 1500; zero and negative times give no wait.
int Milliseconds(float seconds) { return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000.0f)) : 0; }

}  // namespace

BaseEditorAdClientBridge::BaseEditorAdClientBridge(const std::shared_ptr<Protocol::IBridgedAdClient>& adClient)
    : _adClient(adClient) {}

// Ends the waits still pending on this bridge's token.
BaseEditorAdClientBridge::~BaseEditorAdClientBridge() { _life.Cancel(); }

// A plain function, not a coroutine: the lock lasts just long enough to fetch the token, so the
// wait itself does not keep the bridge alive. With the bridge already gone, the delay gets a token
// that is cancelled from the start.
engine::Task<> BaseEditorAdClientBridge::Sleep(const std::weak_ptr<BaseEditorAdClientBridge>& weak, int milliseconds) {
    if (auto self = weak.lock()) return engine::Delay(milliseconds, engine::DelayType::Realtime, self->_life.Token());
    engine::CancellationTokenSource gone;
    gone.Cancel();
    return engine::Delay(milliseconds, engine::DelayType::Realtime, gone.Token());
}

std::int64_t BaseEditorAdClientBridge::UniqueId() const {
    auto client = Client();
    return client ? client->UniqueId() : 0;
}

bool BaseEditorAdClientBridge::IsDestroyed() const {
    auto client = Client();
    return !client || client->IsDestroyed();
}

void BaseEditorAdClientBridge::ConfigParams(const Tarnwick::Core::Api::RequestParameter& reqParam,
                                            const Tarnwick::Core::Api::AdParameter& adParam) {
    MainThreadContext::CheckMainThread();
    // Configuring the same unit again replaces its record. A load already waiting goes on with the
    // copy it took.
    _paramMapping.insert_or_assign(adParam.ReqSdkUnitId,
                                   MappedParam{adParam, SingleMediumLoadMonitor::From(reqParam, adParam)});
}

// The pointer refers to the map's own entry, so a later ConfigParams for that unit changes what it
// shows. Null means the unit was never configured.
const BaseEditorAdClientBridge::MappedParam* BaseEditorAdClientBridge::Mapped(const std::string& unitId) const {
    auto it = _paramMapping.find(unitId);
    return it == _paramMapping.end() ? nullptr : &it->second;
}

SingleMediumLoadMonitor BaseEditorAdClientBridge::Monitor(const std::string& unitId) const {
    const auto* mapped = Mapped(unitId);
    return mapped ? mapped->monitor : SingleMediumLoadMonitor{};
}

// Gives 0 for a unit that was never configured, whether the monitor is on or off.
double BaseEditorAdClientBridge::ECpm(const std::string& unitId) const {
    const auto* mapped = Mapped(unitId);
    if (!mapped) return 0;
    if (Tarnwick::Core::Mediation::IsMonitorAdOn()) return mapped->monitor.ECpm;
    return mapped->adParam.ECpm();
}

Protocol::NativeObject BaseEditorAdClientBridge::PluginAdOf(const std::string& unitId) const {
    auto client = Client();
    if (client && Tarnwick::Core::Mediation::IsRevenueAd(client->Platform(), client->AdFormat())) {
        return Tarnwick::Core::PluginAdPtr(std::make_shared<const Tarnwick::Core::RevenuePluginAd>(ECpm(unitId)));
    }
    return Tarnwick::Core::PluginAdPtr(Tarnwick::Core::EmptyPluginAd::Instance());
}

Protocol::NativeObject BaseEditorAdClientBridge::Error(const char* message) {
    return Tarnwick::Core::AdErrorPtr(std::make_shared<const Tarnwick::Core::SimpleErrorClient>(-1, message));
}

void BaseEditorAdClientBridge::ReportPaid(const std::string& unitId) const {
    auto client = Client();
    if (!client) return;
    // An eCPM prices a thousand impressions, so 2.5 means 0.0025 USD for one, which is sent as 2.5
    // x 1000 = 2500 micro-USD.
    client->OnAdPaid(unitId, std::llround(ECpm(unitId) * 1000.0), "USD", Protocol::NativeObject{});
}

bool BaseEditorAdClientBridge::IsFacebook() const {
    auto client = Client();
    return client && client->Platform() == Platform::Facebook;
}

void BaseEditorAdClientBridge::SetExtraParameter(const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    MainThreadContext::CheckMainThread();
    Tarnwick::Core::L::D(ClassName() + "#SetExtraParameter  =>  unitId:" + unitId + ", key:" + key + ", value:" + value);
}

void BaseEditorAdClientBridge::NotifyWin(const std::string&) { MainThreadContext::CheckMainThread(); }
void BaseEditorAdClientBridge::NotifyLoss(const std::string&) { MainThreadContext::CheckMainThread(); }

void BaseEditorAdClientBridge::SetInterceptAdCreativeRequest(const std::string&, bool isIntercept) {
    MainThreadContext::CheckMainThread();
    // One flag serves the whole bridge, whichever unit id is passed. Load reads it when the bid
    // stage ends, so a change does not release units already held.
    _isInterceptAdCreativeRequest = isIntercept;
}

bool BaseEditorAdClientBridge::IsInterceptAdCreativeRequest(const std::string&) {
    MainThreadContext::CheckMainThread();
    return _isInterceptAdCreativeRequest;
}

void BaseEditorAdClientBridge::NotifyLoadAdCreative(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    // Erasing both tests and uses up the hold, so a repeated notice cannot start the creative
    // twice.
    if (_heldCreatives.erase(unitId) == 0) return;
    LoadCreative(weak_from_this(), unitId).Forget();
}

void BaseEditorAdClientBridge::NotifyNotLoadAdCreative(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    // Shares the hold with NotifyLoadAdCreative: whichever notice comes first decides the load,
    // and the other then finds nothing.
    if (_heldCreatives.erase(unitId) == 0) return;
    if (auto client = Client()) client->OnAdFailedToLoad(unitId, Error("Monitor NotifyNotLoadAdCreative"));
}

void BaseEditorAdClientBridge::StartLoad(const std::string& unitId) {
    MainThreadContext::CheckMainThread();
    Load(weak_from_this(), unitId).Forget();
}

// Takes its arguments by value because the task outlives the call that started it. Just the
// Facebook platform has a bid stage; other platforms go straight to the hold check.
engine::Task<> BaseEditorAdClientBridge::Load(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId) {
    bool facebook = false;
    if (auto self = weak.lock()) {
        facebook = self->IsFacebook();
        if (facebook && Tarnwick::Core::Mediation::IsMonitorAdOn()) {
            const auto monitor = self->Monitor(unitId);
            // Drops the strong reference before waiting; otherwise the pending task would keep the
            // bridge alive and its destructor could not cancel the wait.
            self.reset();
            co_await Sleep(weak, Milliseconds(monitor.BiddingLoadTime));
            self = weak.lock();
            if (!self) co_return;
            // A lost bid is reported twice, as a bidding failure and as a failed load, and the
            // creative stage is never reached.
            if (!monitor.BiddingSuccess) {
                if (auto client = self->Client()) {
                    const auto error = Error("Monitor biddingMonitorSuccess : false");
                    client->OnAdBiddingFailure(unitId, error);
                    client->OnAdFailedToLoad(unitId, error);
                }
                co_return;
            }
        }
        // With the monitor off there is no bid wait, and the bid succeeds at once.
        if (facebook) {
            if (auto client = self->Client()) client->OnAdBiddingSuccess(unitId, self->PluginAdOf(unitId));
        }
        if (self->_isInterceptAdCreativeRequest) {
            // The load stops here without a callback. NotifyLoadAdCreative resumes it, and
            // NotifyNotLoadAdCreative turns it into a failed load.
            self->_heldCreatives.insert(unitId);
            co_return;
        }
    } else {
        co_return;
    }
    co_await LoadCreative(weak, unitId);
}

engine::Task<> BaseEditorAdClientBridge::LoadCreative(std::weak_ptr<BaseEditorAdClientBridge> weak,
                                                       std::string unitId) {
    // The switch and the record are read once before the wait, so the delay and the outcome agree
    // even if either changes meanwhile.
    const bool monitorOn = Tarnwick::Core::Mediation::IsMonitorAdOn();
    SingleMediumLoadMonitor monitor;
    if (auto self = weak.lock()) {
        monitor = self->Monitor(unitId);
    } else {
        co_return;
    }
    // A LoadTime of 2.5 waits 2500 ms; with the monitor off each load takes one second and
    // succeeds.
    co_await Sleep(weak, monitorOn ? Milliseconds(monitor.LoadTime) : 1000);
    auto self = weak.lock();
    if (!self) co_return;
    if (monitorOn && !monitor.Success) {
        if (auto client = self->Client()) client->OnAdFailedToLoad(unitId, Error("Monitor loadSuccess : false"));
        co_return;
    }
    self->OnCreativeLoaded(unitId);
}

}  // namespace Tarnwick::Plugins2::Editor
