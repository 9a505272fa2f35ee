#include "platform/android/ReferrerClasses.h"

#include <mutex>
#include <thread>

#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaStandIn.h"

namespace platform::android {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::string> campaign;
    std::string path;
    std::string userAgent;
    JavaProxyRef callback;
    bool hasCallback = false;
};

State& S() {
    static State state;
    return state;
}

// Copies the callback under the lock but runs f after releasing it. The mutex is not recursive, so
// a callback that asks for the campaign or the path while it was still held would deadlock.
template <typename F>
void FromPluginThread(F f) {
    JavaProxyRef callback;
    {
        std::lock_guard lock(S().mutex);
        if (!S().hasCallback) return;
        callback = S().callback;
    }
    // Capturing by reference works because join() keeps f and callback alive until the thread has
    // finished.
    std::thread([&] { f(callback); }).join();
}

}  // namespace

void ReferrerClasses::Install() {
    if (!AndroidBridge::FindClass(MetaInstallReferrer)) {
        AndroidBridge::RegisterClass(MetaInstallReferrer)->Method("getInstallReferrer", [](std::string) {});
    }
    if (!AndroidBridge::FindClass(Manager)) {
        AndroidBridge::RegisterClass(Manager)
            ->Constructor([] { return std::make_shared<JavaStandIn>(Manager); })
            .Method("getReferrer", [](JavaProxyRef callback) {
                std::lock_guard lock(S().mutex);
                // A later getReferrer replaces the earlier callback. Answering does not use it up,
                // so one callback can be answered several times until Reset.
                S().callback = callback;
                S().hasCallback = true;
            });
    }
    if (!AndroidBridge::FindClass(CampaignClient)) {
        AndroidBridge::RegisterClass(CampaignClient)->Method("getCampaign", [] {
            std::lock_guard lock(S().mutex);
            return S().campaign;
        });
    }
    if (!AndroidBridge::FindClass(ConversionHelper)) {
        AndroidBridge::RegisterClass(ConversionHelper)
            ->Method("getPath",
                     [] {
                         std::lock_guard lock(S().mutex);
                         return S().path;
                     })
            .Method("getUserAgent", [] {
                std::lock_guard lock(S().mutex);
                return S().userAgent;
            });
    }
}

void ReferrerClasses::SetCampaign(std::optional<std::string> campaign) {
    std::lock_guard lock(S().mutex);
    S().campaign = std::move(campaign);
}

void ReferrerClasses::SetPath(std::string path) {
    std::lock_guard lock(S().mutex);
    S().path = std::move(path);
}

void ReferrerClasses::SetUserAgent(std::string userAgent) {
    std::lock_guard lock(S().mutex);
    S().userAgent = std::move(userAgent);
}

bool ReferrerClasses::HasCallback() {
    std::lock_guard lock(S().mutex);
    return S().hasCallback;
}

void ReferrerClasses::AnswerSuccess(const std::optional<std::string>& referrer) {
    FromPluginThread([&](const JavaProxyRef& callback) { callback.Call<void>("onSuccess", referrer); });
}

void ReferrerClasses::AnswerError(const std::string& message) {
    FromPluginThread([&](const JavaProxyRef& callback) { callback.Call<void>("onError", message); });
}

// The classes stay registered, so no new Install is needed afterwards.
void ReferrerClasses::Reset() {
    std::lock_guard lock(S().mutex);
    S().campaign.reset();
    S().path.clear();
    S().userAgent.clear();
    S().callback = {};
    S().hasCallback = false;
}

}  // namespace platform::android
