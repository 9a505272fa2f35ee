#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/threading/MainThreadContext.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaProxy.h"
#include "mediation/bridge/protocol/InitializedCallback.h"

namespace Tarnwick::Plugins2::Android {

// The plug-in's message bridge: every text the plug-in sends to the game
// runs through the command bridge here, on the plug-in's thread. A failing
// command is logged and goes back to the plug-in as a Java exception; it
// never ends the game or the plug-in.
class MessageBridgeCallback : public platform::android::AndroidJavaProxy {
public:
    static constexpr const char* InterfaceName = "com.gamehost3d.ads.plugins.bridge.IMessageBridge";
    MessageBridgeCallback();
    ~MessageBridgeCallback() override { Detach(); }

    std::optional<std::string> SendMessage2Gamehost(const std::string& cmd);
};

// The static bridge class of the plug-in, "com.gamehost3d.ads.plugins.AndroidBridge".
class AndroidAdBridge {
public:
    static constexpr const char* ClassName = "com.gamehost3d.ads.plugins.AndroidBridge";

    // A start callback the plug-in calls back: "com.gamehost3d.ads.plugins.InitializedCallback".
    class InitializedCallback : public platform::android::AndroidJavaProxy, public Protocol::InitializedCallback {
    public:
        static constexpr const char* InterfaceName = "com.gamehost3d.ads.plugins.InitializedCallback";
        InitializedCallback();
        ~InitializedCallback() override { Detach(); }
        bool Answered() const { return _answered.load(); }

    private:
        std::atomic<bool> _answered{false};
    };

    // Made on first use, kept for the process.
    static const platform::android::AndroidJavaClass& SAndroidAdBridgeJClass();
    static MessageBridgeCallback& SMessageBridgeCallback();

    // A call of the plug-in from the main thread; anywhere else it fails
    // before anything reaches the plug-in.
    template <typename R = void, typename... A>
    static R CallStatic(std::string_view method, A&&... args) {
        Plinthar::GameServices::MainThreadContext::CheckMainThread();
        return SAndroidAdBridgeJClass().CallStatic<R>(method, std::forward<A>(args)...);
    }
    // The one call made from any thread (a client may be made off it).
    template <typename R = void, typename... A>
    static R CallStaticFromAnyThread(std::string_view method, A&&... args) {
        return SAndroidAdBridgeJClass().CallStatic<R>(method, std::forward<A>(args)...);
    }

    // A new start callback that passes the plug-in's answer to `callback`.
    // The plug-in holds it only by reference, so it is kept here until it
    // has answered.
    static std::shared_ptr<InitializedCallback> NewInitializedCallback(
        std::shared_ptr<Protocol::IInitializedCallback> callback);

    // Lets go of the start callbacks kept (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Plugins2::Android
