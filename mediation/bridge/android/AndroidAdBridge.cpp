/*
 * Joins the game and the plug-in's Java side: commands from Java run through the command bridge,
 * with failures turned into Java exceptions, and start callbacks are wrapped in proxies that Java
 * can call. The proxies are kept in a mutex-guarded list, and those already answered are cleared
 * out when the next one is made.
 */
#include "mediation/bridge/android/AndroidAdBridge.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "mediation/bridge/protocol/CommandBridge.h"
#include "mediation/engine/log/L.h"
#include "platform/android/AndroidJavaException.h"

namespace Tarnwick::Plugins2::Android {
namespace {

// Holds the strong references that keep start callbacks alive while Java knows them only by
// reference.
struct Kept {
    std::mutex mutex;
    std::vector<std::shared_ptr<AndroidAdBridge::InitializedCallback>> callbacks;
};

Kept& K() {
    static Kept kept;
    return kept;
}

}  // namespace

MessageBridgeCallback::MessageBridgeCallback() : AndroidJavaProxy(InterfaceName) {
    Method("SendMessage2Gamehost", [this](const std::string& cmd) { return SendMessage2Gamehost(cmd); });
}

std::optional<std::string> MessageBridgeCallback::SendMessage2Gamehost(const std::string& cmd) {
    try {
        return Protocol::CommandBridge::ExecuteCmdFromNative(cmd);
    } catch (const std::exception& e) {
        // The same shortened text goes to the log and into the Java exception.
        const std::string message = Protocol::CommandBridge::CutForLog(e.what());
        Tarnwick::Core::L::E("CommandBridge -> command failed: " + message);
        throw platform::android::AndroidJavaException("java.lang.RuntimeException: " + message);
    }
}

AndroidAdBridge::InitializedCallback::InitializedCallback() : AndroidJavaProxy(InterfaceName) {
    Method("OnInitialized", [this](bool succeed) {
        // Marked before the listeners run, so the proxy counts as answered even if one of them
        // throws.
        _answered.store(true);
        OnInitialized(succeed);
    });
}

const platform::android::AndroidJavaClass& AndroidAdBridge::SAndroidAdBridgeJClass() {
    static const platform::android::AndroidJavaClass jclass(ClassName);
    return jclass;
}

MessageBridgeCallback& AndroidAdBridge::SMessageBridgeCallback() {
    static MessageBridgeCallback callback;
    return callback;
}

std::shared_ptr<AndroidAdBridge::InitializedCallback> AndroidAdBridge::NewInitializedCallback(
    std::shared_ptr<Protocol::IInitializedCallback> callback) {
    auto proxy = std::make_shared<InitializedCallback>();
    // Without a callback the proxy has no listener from here, but it is still kept until it is
    // answered.
    if (callback) proxy->AddInitializeEvent([callback](bool succeed) { callback->OnInitialized(succeed); });
    std::vector<std::shared_ptr<InitializedCallback>> answered;  // let go outside the lock
    std::lock_guard lock(K().mutex);
    auto& kept = K().callbacks;
    // Moves the waiting callbacks to the front in their old order. With A answered, B waiting and
    // C answered, B stays, A and C leave, and the new proxy makes the list B, new.
    auto done = std::stable_partition(kept.begin(), kept.end(), [](const auto& c) { return !c->Answered(); });
    answered.assign(std::make_move_iterator(done), std::make_move_iterator(kept.end()));
    kept.erase(done, kept.end());
    kept.push_back(proxy);
    return proxy;
}

void AndroidAdBridge::Reset() {
    // Declared before the lock and therefore destroyed after it is released, so the proxies'
    // destructors run without the mutex held.
    std::vector<std::shared_ptr<InitializedCallback>> gone;
    std::lock_guard lock(K().mutex);
    gone.swap(K().callbacks);
}

}  // namespace Tarnwick::Plugins2::Android
