/*
 * Links one ad client to its counterpart in the plug-in, in both directions. Calls from the game
 * go out as static Java calls that carry the client's unique id, and callbacks from Java arrive by
 * method name and are passed to the client. The client is held weakly, so a callback that comes
 * after its end is logged and dropped. Apart from the creation call, outgoing calls go through the
 * main-thread check.
 */
#include "mediation/bridge/android/AndroidAdClientBridge.h"

#include <stdexcept>

#include "mediation/bridge/android/AndroidAdBridge.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Plugins2::Android {
namespace {

using platform::android::JavaValue;

// What the plug-in hands over for an ad or an error: its JSON text, or null.
Protocol::NativeObject ToNativeObject(const JavaValue& value) {
    // Anything that is not a string, null included, becomes the empty alternative, so the client
    // gets either a text or nothing.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::monostate{};
}

}  // namespace

// The Java callback interface depends on the ad format, and the base class needs its name at
// construction. A format without one throws here, before the plug-in is asked to create a client.
const char* AndroidAdClientBridge::CallbackProxyClassName(Tarnwick::Api::AdFormat adFormat) {
    switch (adFormat) {
        case Tarnwick::Api::AdFormat::Banner: return BannerCallbackProxyClassName;
        case Tarnwick::Api::AdFormat::Interstitial: return InterstitialCallbackProxyClassName;
        case Tarnwick::Api::AdFormat::Reward: return RewardCallbackProxyClassName;
        default: break;
    }
    throw std::logic_error("Do not support " + Tarnwick::Api::ToString(adFormat));
}

// The client must not be null, as its format is read before anything else. All callbacks are
// registered before the creation call at the end, because that call hands this proxy to Java,
// which may call back from then on. The id is copied, so outgoing calls do not need the client to
// be alive.
AndroidAdClientBridge::AndroidAdClientBridge(const std::shared_ptr<Protocol::IBridgedAdClient>& adClient)
    : AndroidJavaProxy(CallbackProxyClassName(adClient->AdFormat())),
      _adClient(adClient),
      _uniqueId(adClient->UniqueId()) {
    using Protocol::NativeObject;
    // The handlers below share one pattern: take a strong reference for the length of the call,
    // then forward. The reference keeps the client from being destroyed in the middle of its own
    // callback.
    Method("OnAdBiddingSuccess", [this](const std::string& unitId, const JavaValue& ad) {
        if (auto client = Target("OnAdBiddingSuccess")) client->OnAdBiddingSuccess(unitId, ToNativeObject(ad));
    });
    Method("OnAdBiddingFailure", [this](const std::string& unitId, const JavaValue& error) {
        if (auto client = Target("OnAdBiddingFailure")) client->OnAdBiddingFailure(unitId, ToNativeObject(error));
    });
    Method("OnAdLoaded", [this](const std::string& unitId, const JavaValue& ad) {
        if (auto client = Target("OnAdLoaded")) client->OnAdLoaded(unitId, ToNativeObject(ad));
    });
    Method("OnAdFailedToLoad", [this](const std::string& unitId, const JavaValue& error) {
        if (auto client = Target("OnAdFailedToLoad")) client->OnAdFailedToLoad(unitId, ToNativeObject(error));
    });
    Method("OnAdFailedToShow", [this](const std::string& unitId, const JavaValue& error) {
        if (auto client = Target("OnAdFailedToShow")) client->OnAdFailedToShow(unitId, ToNativeObject(error));
    });
    Method("OnAdImpression", [this](const std::string& unitId) {
        if (auto client = Target("OnAdImpression")) client->OnAdImpression(unitId);
    });
    // The amount is in millionths of the currency unit and is passed on unconverted: 2500000 with
    // "USD" stands for 2.50 dollars.
    Method("OnAdPaid", [this](const std::string& unitId, std::int64_t valueInMicros, const std::string& currencyCode,
                              const JavaValue& extras) {
        if (auto client = Target("OnAdPaid")) client->OnAdPaid(unitId, valueInMicros, currencyCode, ToNativeObject(extras));
    });
    Method("OnAdClicked", [this](const std::string& unitId) {
        if (auto client = Target("OnAdClicked")) client->OnAdClicked(unitId);
    });
    Method("OnUserEarnedReward", [this](const std::string& unitId) {
        if (auto client = Target("OnUserEarnedReward")) client->OnUserEarnedReward(unitId);
    });
    Method("OnAdClosed", [this](const std::string& unitId) {
        if (auto client = Target("OnAdClosed")) client->OnAdClosed(unitId);
    });
    Method("OnBannerDetailOpened", [this](const std::string& unitId) {
        if (auto client = Target("OnBannerDetailOpened")) client->OnBannerDetailOpened(unitId);
    });
    Method("OnBannerDetailClosed", [this](const std::string& unitId) {
        if (auto client = Target("OnBannerDetailClosed")) client->OnBannerDetailClosed(unitId);
    });
    // The one call that may come from any thread.
    _adClientCreated = AndroidAdBridge::CallStaticFromAnyThread<bool>(
        "Platform_CreateClient", _uniqueId, static_cast<std::int32_t>(adClient->Platform()),
        static_cast<std::int32_t>(adClient->AdFormat()), *this);
}

// Returns null once the client is gone; the callback name is used only for the log line that tells
// which call was dropped.
std::shared_ptr<Protocol::IBridgedAdClient> AndroidAdClientBridge::Target(const char* callback) const {
    auto client = _adClient.lock();
    if (!client) Tarnwick::Core::L::D(std::string("AndroidAdClientBridge -> ") + callback + " dropped: the client is gone");
    return client;
}

// Uses the same Java method name as the overload without a size; the argument list tells the two
// apart. Size and position are cast to 32-bit integers so that they match Java's int.
void AndroidAdClientBridge::LoadAd(const std::string& unitId, const Tarnwick::Core::AdSize& adSize,
                                   Tarnwick::Api::AdPosition adPosition) {
    AndroidAdBridge::CallStatic("Client_Load", _uniqueId, unitId, static_cast<std::int32_t>(adSize.Width()),
                                static_cast<std::int32_t>(adSize.Height()), static_cast<std::int32_t>(adPosition));
}

void AndroidAdClientBridge::LoadAd(const std::string& unitId) { AndroidAdBridge::CallStatic("Client_Load", _uniqueId, unitId); }

void AndroidAdClientBridge::SetExtraParameter(const std::string& unitId, const std::string& key,
                                              const std::string& value) {
    AndroidAdBridge::CallStatic("Client_SetExtraParameter", _uniqueId, unitId, key, value);
}

// Asks the plug-in on each call and keeps no answer here, so like the other calls it works only on
// the main thread.
bool AndroidAdClientBridge::IsReady(const std::string& unitId) {
    return AndroidAdBridge::CallStatic<bool>("Client_IsReady", _uniqueId, unitId);
}

void AndroidAdClientBridge::Show(const std::string& unitId) { AndroidAdBridge::CallStatic("Client_Show", _uniqueId, unitId); }
void AndroidAdClientBridge::Hide(const std::string& unitId) { AndroidAdBridge::CallStatic("Client_Hide", _uniqueId, unitId); }
// Only tells the plug-in. It leaves this object and its callbacks in place, and it does not change
// what IsDestroyed reports by itself.
void AndroidAdClientBridge::Destroy(const std::string& unitId) {
    AndroidAdBridge::CallStatic("Client_Destroy", _uniqueId, unitId);
}

// Answered from the client without a Java call. A client that no longer exists counts as
// destroyed.
bool AndroidAdClientBridge::IsDestroyed() const {
    auto client = _adClient.lock();
    return !client || client->IsDestroyed();
}

// Win and loss share one Java method; the last argument is true for a win and false for a loss.
void AndroidAdClientBridge::NotifyWin(const std::string& unitId) {
    AndroidAdBridge::CallStatic("Client_NotifyWinOrLoss", _uniqueId, unitId, true);
}

void AndroidAdClientBridge::NotifyLoss(const std::string& unitId) {
    AndroidAdBridge::CallStatic("Client_NotifyWinOrLoss", _uniqueId, unitId, false);
}

void AndroidAdClientBridge::SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) {
    AndroidAdBridge::CallStatic("Client_SetInterceptAdCreativeRequest", _uniqueId, unitId, isIntercept);
}

// Reads the setting back from the plug-in, as no copy of it is kept on this side.
bool AndroidAdClientBridge::IsInterceptAdCreativeRequest(const std::string& unitId) {
    return AndroidAdBridge::CallStatic<bool>("Client_IsInterceptAdCreativeRequest", _uniqueId, unitId);
}

// This and the next method also share one Java method: true lets the creative load, false tells
// the plug-in not to load it.
void AndroidAdClientBridge::NotifyLoadAdCreative(const std::string& unitId) {
    AndroidAdBridge::CallStatic("Client_NotifyLoadAdCreativeOrNot", _uniqueId, unitId, true);
}

void AndroidAdClientBridge::NotifyNotLoadAdCreative(const std::string& unitId) {
    AndroidAdBridge::CallStatic("Client_NotifyLoadAdCreativeOrNot", _uniqueId, unitId, false);
}

}  // namespace Tarnwick::Plugins2::Android
