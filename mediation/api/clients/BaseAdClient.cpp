/*
 * Runs an ad client between the game's commands and the plug-in's callbacks. Attach must come
 * first, as it picks the unit mapping and builds the bridge that commands are sent to. Commands
 * and callbacks pass through OnMainThread, which checks arguments at once and runs the rest on the
 * main thread; the queries IsReady and IsInterceptAdCreativeRequest answer directly. Callbacks
 * convert the plug-in's objects and hand them to the Impl methods, and failures and closings end
 * in Destroy, which takes effect only on clients that are not single.
 */
#include "mediation/api/clients/BaseAdClient.h"

#include <exception>
#include <map>
#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Debug.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/ExtraParams.h"
#include "mediation/api/ads/IPluginAdFactory.h"
#include "mediation/api/ads/Reward.h"
#include "mediation/bridge/editor/EditorBannerAdClientBridge.h"
#include "mediation/bridge/editor/EditorFullScreenAdClientBridge.h"
#include "mediation/bridge/protocol/INativeClientFactory.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/models/UniqueIdGenerator.h"
#include "mediation/engine/results/AdErrorClient.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/sampling/LoadLatencyEventHandlerImpl.h"

namespace Tarnwick::Core {

using Plinthar::GameServices::MainThreadContext;
using Plugins2::Protocol::NativeObject;


// Decides which unit id paid revenue is reported under. OnInstantUpdate feeds it each request's
// parameters, and ReportPaid asks it for the id later, when the ad pays.
class ISdkUnitMapping {
public:
    virtual ~ISdkUnitMapping() = default;
    virtual void OnInstantUpdate(const Api::RequestParameter& reqParam, const Api::AdParameter& adParam) = 0;
    virtual std::string MappingSdkUnitId(const std::string& reqSdkUnitId) const = 0;
};

namespace {

// Outside test mode revenue is reported under the unit id that was asked of
// the network.
class ReleaseSdkUnitMapping : public ISdkUnitMapping {
public:
    void OnInstantUpdate(const Api::RequestParameter&, const Api::AdParameter&) override {}
    std::string MappingSdkUnitId(const std::string& reqSdkUnitId) const override { return reqSdkUnitId; }
};

// In test mode the network was asked for a test unit: revenue goes under the
// configured placement id of the unit that was requested.
class TestModeSingleSdkUnitMapping : public ISdkUnitMapping {
public:
    void OnInstantUpdate(const Api::RequestParameter&, const Api::AdParameter& adParam) override {
        // A single client serves many units, so entries are keyed by the requested id. If "t1" was
        // requested for placement "p7", revenue on "t1" goes under "p7"; a later request for "t1"
        // replaces the entry.
        _sdkUnitIdMapping[adParam.ReqSdkUnitId] = adParam.Medium.placement_id;
    }
    std::string MappingSdkUnitId(const std::string& reqSdkUnitId) const override {
        auto it = _sdkUnitIdMapping.find(reqSdkUnitId);
        if (it == _sdkUnitIdMapping.end()) {
            // Reached when revenue arrives for a unit that no OnInstantUpdate announced. Within a
            // main-thread step the exception is logged and that revenue is not reported.
            throw std::out_of_range("The given key '" + reqSdkUnitId + "' was not present in the dictionary.");
        }
        return it->second;
    }

private:
    std::map<std::string, std::string> _sdkUnitIdMapping;
};

// A times client serves one request, so one unit.
class TestModeTimesSdkUnitMapping : public ISdkUnitMapping {
public:
    void OnInstantUpdate(const Api::RequestParameter&, const Api::AdParameter& adParam) override {
        _sdkUnitId = adParam.Medium.placement_id;
    }
    // The argument is ignored; the result is empty until OnInstantUpdate has run.
    std::string MappingSdkUnitId(const std::string&) const override { return _sdkUnitId; }

private:
    std::string _sdkUnitId;
};

// Returns a reference to the owning pointer itself, so that Reset can replace the generator for
// clients built afterwards.
std::unique_ptr<UniqueIdGenerator>& SUniqueIdGenerator() {
    static auto generator = std::make_unique<UniqueIdGenerator>();
    return generator;
}

void CheckUnitId(const std::string& unitId) {
    if (unitId.empty()) throw std::invalid_argument("unitId can not be null or empty.");
}

// What the plug-in reported with a fill could not be read.
AdErrorPtr PluginAdUnreadable() {
    static const AdErrorPtr error = std::make_shared<const SimpleErrorClient>(-1, "plugin ad unreadable");
    return error;
}

// A load of the other kind: a banner's load on a full-screen client, or the
// reverse.
[[noreturn]] void ThrowWrongKind(Tarnwick::Api::AdFormat adFormat) {
    throw std::logic_error("Do not support " + Tarnwick::Api::ToString(adFormat));
}

// Errors from the plug-in and the AdErrorPtr that FailLoad wraps both pass through here, so the
// Impl methods receive one kind of error.
AdErrorPtr ToError(const NativeObject& errorClient) {
    return std::make_shared<const AdErrorClient>(AdErrorClient::FromNative(errorClient));
}

}  // namespace

void ThrowNotSupported() { throw std::logic_error("Specified method is not supported."); }

// The bridge is not built here because shared_from_this works only once a shared_ptr owns the
// client; Attach does that part.
BaseAdClient::BaseAdClient(Tarnwick::Api::AdFormat adFormat, Tarnwick::Api::Platform platform)
    : _adFormat(adFormat),
      _platform(platform),
      _pluginAdFactory(IPluginAdFactory::Impl::Create(platform, adFormat)),
      _loadLatencyEventHelper(std::make_shared<LoadLatencyEventHandlerImpl>()) {
    _uniqueId = SUniqueIdGenerator()->Generate();
}

// Defined here, where ISdkUnitMapping is a complete type, since destroying a mapping needs its
// full definition.
BaseAdClient::~BaseAdClient() = default;

// Call it once a shared_ptr owns the client and before any load or OnInstantUpdate. Test mode is
// read here, so switching it later does not change the mapping of an attached client.
void BaseAdClient::Attach() {
    if (Mediation::Instance().TestMode()) {
        if (IsSingleClient()) {
            _sdkUnitMapping = std::make_unique<TestModeSingleSdkUnitMapping>();
        } else {
            _sdkUnitMapping = std::make_unique<TestModeTimesSdkUnitMapping>();
        }
    } else {
        _sdkUnitMapping = std::make_unique<ReleaseSdkUnitMapping>();
    }
    // Prefab ads use the editor bridges, which exist for banners and full-screen formats only;
    // another format throws out of Attach. Without prefab ads the native factory gets the client
    // whatever its format.
    if (!Mediation::UsePrefabAd()) {
        _adClientBridge = Mediation::NativeClientFactory().BuildAdClientBridge(shared_from_this());
    } else if (_adFormat == Tarnwick::Api::AdFormat::Banner) {
        _adClientBridge = std::make_shared<Plugins2::Editor::EditorBannerAdClientBridge>(shared_from_this());
    } else if (Mediation::IsFullScreenAdFormat(_adFormat)) {
        _adClientBridge = std::make_shared<Plugins2::Editor::EditorFullScreenAdClientBridge>(shared_from_this());
    } else {
        ThrowWrongKind(_adFormat);
    }
}

void BaseAdClient::Reset() { SUniqueIdGenerator() = std::make_unique<UniqueIdGenerator>(); }

// Must follow Attach, which creates the mapping, and precede the load, so that latency and revenue
// can be matched to the request.
void BaseAdClient::OnInstantUpdate(const Api::RequestParameter& reqParam, const Api::AdParameter& adParam) {
    _loadLatencyEventHelper.OnInstantUpdate(reqParam, adParam);
    _sdkUnitMapping->OnInstantUpdate(reqParam, adParam);
}

std::string BaseAdClient::MappingSdkUnitId(const std::string& reqSdkUnitId) const {
    return _sdkUnitMapping->MappingSdkUnitId(reqSdkUnitId);
}

// The check runs on the calling thread before this method returns, so it may capture the caller's
// arguments by reference. The step may run later and must capture by value. An exception from
// either is logged on the main thread and does not reach the caller.
void BaseAdClient::OnMainThread(const std::function<void()>& check, std::function<void(BaseAdClient&)> step) {
    std::exception_ptr early;
    try {
        check();
    } catch (...) {
        early = std::current_exception();
    }
    // Holding self keeps the client alive until a queued step has run, even if its last other
    // owner lets go meanwhile.
    auto run = [self = shared_from_this(), early, step = std::move(step)] {
        try {
            // A failed check is rethrown here, so the step is skipped and the failure is logged in
            // the same place as one from the step.
            if (early) std::rethrow_exception(early);
            step(*self);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    };
    const auto awaiter = MainThreadContext::WaitForMainThread();
    // When the wait is already complete the step runs before this method returns; otherwise the
    // caller carries on first and must not count on its effects.
    if (awaiter.IsCompleted()) {
        run();
    } else {
        awaiter.OnCompleted(std::move(run));
    }
}

void BaseAdClient::OnMainThread(const std::string& unitId, std::function<void(BaseAdClient&)> step) {
    OnMainThread([&unitId] { CheckUnitId(unitId); }, std::move(step));
}

// Commands.

void BaseAdClient::LoadOnMainThread(const std::string& unitId, const std::function<void()>& load) {
    // The load is called before this method returns, which lets callers pass a lambda that
    // captures by reference. If the client cannot load, the request gets a failure instead of
    // silence.
    if (_adClientBridge && _adClientBridge->AdClientCreated() && !IsDestroyed()) {
        load();
    } else {
        FailLoad(unitId);
    }
}

void BaseAdClient::FailLoad(const std::string& unitId) {
    // The destroyed error takes precedence over the creation error. Using OnAdFailedToLoad gives
    // this failure the same treatment as one from the plug-in, including the latency record and
    // Destroy.
    const AdErrorPtr error =
        IsDestroyed() ? SimpleErrorClient::DestroyedErrorClient() : SimpleErrorClient::AdClientCreateFailureErrorClient();
    OnAdFailedToLoad(unitId, NativeObject(error));
}

// The banner overload. The format is checked before the unit id, so on a full-screen client with
// an empty id the wrong kind is what gets logged.
void BaseAdClient::LoadAd(const std::string& unitId, const AdSize& adSize, Tarnwick::Api::AdPosition adPosition) {
    OnMainThread(
        [this, &unitId] {
            if (_adFormat != Tarnwick::Api::AdFormat::Banner) ThrowWrongKind(_adFormat);
            CheckUnitId(unitId);
        },
        [unitId, adSize, adPosition](BaseAdClient& c) {
            c.LoadOnMainThread(unitId, [&] { c._adClientBridge->LoadAd(unitId, adSize, adPosition); });
        });
}

// The overload for the other formats; a banner client is refused because its load needs a size and
// a position.
void BaseAdClient::LoadAd(const std::string& unitId) {
    OnMainThread(
        [this, &unitId] {
            if (_adFormat == Tarnwick::Api::AdFormat::Banner) ThrowWrongKind(_adFormat);
            CheckUnitId(unitId);
        },
        [unitId](BaseAdClient& c) { c.LoadOnMainThread(unitId, [&] { c._adClientBridge->LoadAd(unitId); }); });
}

void BaseAdClient::SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    OnMainThread(
        [&unitId, &key] {
            CheckUnitId(unitId);
            if (key.empty()) throw std::invalid_argument("key can not be null or empty.");
        },
        [unitId, key, value](BaseAdClient& c) {
            // The destroyed test belongs in the step, since the client may be destroyed between
            // the call and the moment the step runs.
            if (!c.IsDestroyed()) c._adClientBridge->SetExtraParameter(unitId, key, value);
        });
}

// Needs its answer at once, so it cannot be queued like the commands: it must be called on the
// main thread, and its exceptions reach the caller. A destroyed client is simply not ready.
bool BaseAdClient::IsReady(const std::string& unitId) {
    CheckUnitId(unitId);
    MainThreadContext::CheckMainThread();
    if (_adFormat == Tarnwick::Api::AdFormat::Banner) throw std::logic_error("Banner not support isReady");
    if (IsDestroyed()) return false;
    return _adClientBridge->IsReady(unitId);
}

// Answers on the calling thread, without the main-thread check of IsReady; an empty unit id throws
// to the caller.
bool BaseAdClient::IsInterceptAdCreativeRequest(const std::string& unitId) {
    CheckUnitId(unitId);
    if (IsDestroyed()) return false;
    return _adClientBridge->IsInterceptAdCreativeRequest(unitId);
}

// Shared path of the commands that need nothing but a living client. The destroyed flag is read
// when the step runs, so a Show whose step comes after a Destroy is dropped without an error.
void BaseAdClient::OnLiveBridge(const std::string& unitId,
                                std::function<void(Plugins2::Protocol::IAdClientBridge&)> call) {
    OnMainThread(unitId, [call = std::move(call)](BaseAdClient& c) {
        if (!c.IsDestroyed()) call(*c._adClientBridge);
    });
}

using Bridge = Plugins2::Protocol::IAdClientBridge;

void BaseAdClient::Show(const std::string& unitId) {
    // The id is copied into the lambda because the caller's string may be gone when a queued step
    // runs.
    OnLiveBridge(unitId, [unitId](Bridge& b) { b.Show(unitId); });
}
void BaseAdClient::Hide(const std::string& unitId) {
    OnLiveBridge(unitId, [unitId](Bridge& b) { b.Hide(unitId); });
}
void BaseAdClient::NotifyWin(const std::string& unitId) {
    OnLiveBridge(unitId, [unitId](Bridge& b) { b.NotifyWin(unitId); });
}
void BaseAdClient::NotifyLoss(const std::string& unitId) {
    OnLiveBridge(unitId, [unitId](Bridge& b) { b.NotifyLoss(unitId); });
}
void BaseAdClient::SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) {
    OnLiveBridge(unitId, [unitId, isIntercept](Bridge& b) { b.SetInterceptAdCreativeRequest(unitId, isIntercept); });
}
void BaseAdClient::NotifyLoadAdCreative(const std::string& unitId) {
    OnLiveBridge(unitId, [unitId](Bridge& b) { b.NotifyLoadAdCreative(unitId); });
}
void BaseAdClient::NotifyNotLoadAdCreative(const std::string& unitId) {
    OnLiveBridge(unitId, [unitId](Bridge& b) { b.NotifyNotLoadAdCreative(unitId); });
}

void BaseAdClient::Destroy(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) {
        // CanDestroyAd comes first, so a single client never gets its flag set here and goes on
        // serving its other units.
        if (!c.CanDestroyAd() || c.IsDestroyed()) return;
        // Set before DestroyImpl, so a callback that leads back into Destroy stops at the test
        // above. A times client whose load failed and which its owner then destroys reaches
        // DestroyImpl once.
        c._isDestroyed = true;
        c.DestroyImpl(unitId);
    });
}

void BaseAdClient::DestroyImpl(const std::string& unitId) { _adClientBridge->Destroy(unitId); }

// The warning is limited to debug mode because failures and closings call Destroy on single
// clients too, and each would otherwise log one.
bool BaseAdClient::CanDestroyAd() const {
    if (!IsSingleClient()) return true;
    if (Mediation::Instance().DebugMode()) L::W("SingleAdClient can not be destroy.");
    return false;
}

// Prefab ads arrive as a finished PluginAdPtr and skip the factory; any other content gives null.
// Otherwise the platform's factory reads the object and may throw, so callbacks go through
// ReadPluginAd.
PluginAdPtr BaseAdClient::ToPluginAd(const std::string& unitId, const NativeObject& mediationAd) {
    if (Mediation::UsePrefabAd()) {
        if (const auto* pluginAd = std::get_if<PluginAdPtr>(&mediationAd)) return *pluginAd;
        return nullptr;
    }
    return _pluginAdFactory->Create(unitId, mediationAd);
}

// An empty optional means the ad could not be read, while an optional holding a null pointer is a
// successful read without ad details. Callers must test the optional, not the pointer.
std::optional<PluginAdPtr> BaseAdClient::ReadPluginAd(const char* callback, const std::string& unitId,
                                                      const NativeObject& mediationAd) {
    try {
        return ToPluginAd(unitId, mediationAd);
    } catch (const std::exception& e) {
        L::W(std::string(callback) + " => plugin ad unreadable for " + unitId + ": " + e.what());
        return std::nullopt;
    }
}

// Callbacks.

void BaseAdClient::OnAdBiddingSuccess(const std::string& unitId, const NativeObject& mediationAd) {
    OnMainThread(unitId, [unitId, mediationAd](BaseAdClient& c) {
        const auto pluginAd = c.ReadPluginAd("OnAdBiddingSuccess", unitId, mediationAd);
        // A bid that cannot be read is no bid.
        if (!pluginAd) {
            // Already on the main thread, so the Impl method is called directly, and the bid ends
            // as an ordinary bidding failure.
            c.OnAdBiddingFailureImpl(unitId, PluginAdUnreadable());
            return;
        }
        c.OnAdBiddingSuccessImpl(unitId, *pluginAd);
    });
}

void BaseAdClient::OnAdBiddingFailure(const std::string& unitId, const NativeObject& errorClient) {
    OnMainThread(unitId, [unitId, errorClient](BaseAdClient& c) { c.OnAdBiddingFailureImpl(unitId, ToError(errorClient)); });
}

void BaseAdClient::OnAdLoaded(const std::string& unitId, const NativeObject& mediationAd) {
    OnMainThread(unitId, [unitId, mediationAd](BaseAdClient& c) {
        const auto pluginAd = c.ReadPluginAd("OnAdLoaded", unitId, mediationAd);
        // Reported now, so the request ends instead of waiting out its
        // time-out for an ad that will never read.
        if (!pluginAd) {
            // Goes through the public callback rather than the Impl method, so the latency record
            // and Destroy follow as for any failed load.
            c.OnAdFailedToLoad(unitId, NativeObject(PluginAdUnreadable()));
            return;
        }
        // The ad is delivered before the latency helper sees it, so an exception from the Impl
        // method skips the latency record.
        c.OnAdLoadedImpl(unitId, *pluginAd);
        c._loadLatencyEventHelper.OnAdLoaded(unitId, *pluginAd);
    });
}

void BaseAdClient::OnAdFailedToLoad(const std::string& unitId, const NativeObject& errorClient) {
    OnMainThread(unitId, [unitId, errorClient](BaseAdClient& c) {
        // Converted once, because both the Impl method and the latency helper need it.
        const auto error = ToError(errorClient);
        c.OnAdFailedToLoadImpl(unitId, error);
        c._loadLatencyEventHelper.OnAdFailedToLoad(unitId, *error);
        // Comes last, so the failure is delivered while the client is not yet marked destroyed. A
        // times client is finished after one failed load.
        c.Destroy(unitId);
    });
}

// A failed show also ends a times client, but records no latency, since loading had already
// finished.
void BaseAdClient::OnAdFailedToShow(const std::string& unitId, const NativeObject& errorClient) {
    OnMainThread(unitId, [unitId, errorClient](BaseAdClient& c) {
        c.OnAdFailedToShowImpl(unitId, ToError(errorClient));
        c.Destroy(unitId);
    });
}

void BaseAdClient::OnAdImpression(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) { c.OnAdImpressionImpl(unitId); });
}

// Facebook payments return before anything is queued, so they reach neither OnAdPaidImpl nor
// ReportPaid. For other platforms the extra parameters count only as non-empty text: anything else
// leaves them null and the payment still goes through, while text that cannot be read drops the
// whole payment.
void BaseAdClient::OnAdPaid(const std::string& unitId, std::int64_t valueInMicros, const std::string& currencyCode,
                            const NativeObject& jsonExtraParams) {
    // The bidding network's revenue is reported when its bid wins.
    if (_platform == Tarnwick::Api::Platform::Facebook) return;
    OnMainThread(unitId, [unitId, valueInMicros, currencyCode, jsonExtraParams](BaseAdClient& c) {
        const Tarnwick::Api::AdValue value{valueInMicros, currencyCode};
        ExtraParamsPtr extraParams;
        if (const auto* text = std::get_if<std::string>(&jsonExtraParams); text && !text->empty()) {
            try {
                extraParams = std::make_shared<const ExtraParams>(*text);
            } catch (const std::exception& e) {
                L::W("OnAdPaid => extra parameters are not a JSON object, nothing reported for " + unitId + ": " +
                     e.what());
                return;
            }
        }
        // The ad's own listeners hear of the payment before the mediation-wide event, and still do
        // when the unit mapping in ReportPaid throws.
        c.OnAdPaidImpl(unitId, value, extraParams);
        // Banner kinds report their revenue themselves.
        if (c._adFormat != Tarnwick::Api::AdFormat::Banner) c.ReportPaid(unitId, value, extraParams);
    });
}

// Without extra parameters the event gets an empty optional. The unit id is mapped first, so in
// test mode the revenue goes under the configured placement.
void BaseAdClient::ReportPaid(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                              const ExtraParamsPtr& extraParams) {
    std::optional<Tarnwick::Api::PaidExtraParams> paid;
    if (extraParams) paid = extraParams->ToPaidExtraParams(_platform);
    Tarnwick::Api::VesmerMediation::Instance().AdPaidEvent(MappingSdkUnitId(unitId), _adFormat, _platform, value, paid);
}

void BaseAdClient::OnAdClicked(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) { c.OnAdClickedImpl(unitId); });
}

// The callback brings only a unit id, so the shared reward is passed on, with an empty type and
// amount 0.
void BaseAdClient::OnUserEarnedReward(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) { c.OnUserEarnedRewardImpl(unitId, Reward::KReward()); });
}

void BaseAdClient::OnAdClosed(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) {
        c.OnAdClosedImpl(unitId);
        // Follows the closed notice, so listeners hear of it before the client goes. A times
        // client cannot show again after this; a single client stays usable.
        c.Destroy(unitId);
    });
}

// The detail notices only pass through; neither opening nor closing the detail view destroys the
// client.
void BaseAdClient::OnBannerDetailOpened(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) { c.OnBannerDetailOpenedImpl(unitId); });
}

void BaseAdClient::OnBannerDetailClosed(const std::string& unitId) {
    OnMainThread(unitId, [unitId](BaseAdClient& c) { c.OnBannerDetailClosedImpl(unitId); });
}

}  // namespace Tarnwick::Core
