#include <thread>

#include <gtest/gtest.h>

#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/android/AndroidJavaProxy.h"

using namespace platform::android;

namespace {

class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { AndroidBridge::Reset(); }
    void TearDown() override { AndroidBridge::Reset(); }
};

std::string MessageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const AndroidJavaException& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(AndroidBridgeTest, StaticCallsReachTheStandInWithTypedArgumentsAndAreRecorded) {
    bool started = false;
    auto cls = AndroidBridge::RegisterClass("com.target33.compat.CompatHandler");
    cls->Method("startCompat", [&] { started = true; });
    cls->Method("m", [](int a, float b, const std::string& c) { return a + static_cast<int>(b * 2) + static_cast<int>(c.size()); });
    cls->Field("SDK_INT", 33);

    AndroidJavaClass handler("com.target33.compat.CompatHandler");
    handler.CallStatic("startCompat");
    EXPECT_TRUE(started);
    EXPECT_EQ(handler.CallStatic<int>("m", 1, 2.5f, std::string("xy")), 8);
    EXPECT_EQ(handler.GetStatic<int>("SDK_INT"), 33);

    const std::string name = "com.target33.compat.CompatHandler";
    EXPECT_EQ(AndroidBridge::Calls(), (std::vector<JavaCall>{
                                          {JavaCallKind::Static, name, "startCompat", {}},
                                          {JavaCallKind::Static, name, "m", {1, 2.5f, std::string("xy")}},
                                          {JavaCallKind::StaticField, name, "SDK_INT", {}},
                                      }));
    AndroidBridge::ClearCalls();
    EXPECT_TRUE(AndroidBridge::Calls().empty());
}

TEST_F(AndroidBridgeTest, OverloadsAreChosenByTheJavaTypesOfTheArguments) {
    std::string seen;
    auto cls = AndroidBridge::RegisterClass("com.lorvane.vibration.VibrateClient");
    cls->Method("VibratePattern", [&](std::vector<std::int64_t> t, int repeat) {
        seen = "timings " + std::to_string(t.size()) + " repeat " + std::to_string(repeat);
        return true;
    });
    cls->Method("VibratePattern", [&](std::vector<std::int64_t> t, std::vector<int> amps, int repeat) {
        seen = "timings " + std::to_string(t.size()) + " amplitudes " + std::to_string(amps.size()) + " repeat " +
               std::to_string(repeat);
        return true;
    });
    cls->Method("Vibrate", [](std::int64_t ms) { return ms > 0; });
    AndroidJavaClass vibrate("com.lorvane.vibration.VibrateClient");

    EXPECT_TRUE(vibrate.CallStatic<bool>("VibratePattern", std::vector<std::int64_t>{10, 20}, -1));
    EXPECT_EQ(seen, "timings 2 repeat -1");
    EXPECT_TRUE(vibrate.CallStatic<bool>("VibratePattern", std::vector<std::int64_t>{10}, std::vector<int>{255}, 0));
    EXPECT_EQ(seen, "timings 1 amplitudes 1 repeat 0");
    EXPECT_TRUE(vibrate.CallStatic<bool>("Vibrate", std::int64_t{10}));
    EXPECT_TRUE(vibrate.CallStatic<bool>("Vibrate", 10LL));
}

TEST_F(AndroidBridgeTest, WhatJavaWouldRefuseIsAJavaLikeErrorAndStillRecorded) {
    auto cls = AndroidBridge::RegisterClass("com.lorvane.vibration.VibrateClient");
    cls->Method("Vibrate", [](std::int64_t) { return true; });
    cls->Method("Cancel", [] {});
    cls->Method("loose", [](const JavaArgs&) -> JavaValue { return true; });
    AndroidJavaClass vibrate("com.lorvane.vibration.VibrateClient");
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { AndroidJavaClass("com.missing.Thing"); }, "java.lang.ClassNotFoundException: com.missing.Thing"},
        {[&] { vibrate.CallStatic("Buzz", 1, "x"); },
         "java.lang.NoSuchMethodError: no static method \"Lcom/lorvane/vibration/VibrateClient;.Buzz(ILjava/lang/String;)V\""},
        {[&] { vibrate.CallStatic<bool>("Vibrate", 10); },  // an int where Java takes a long
         "java.lang.NoSuchMethodError: no static method \"Lcom/lorvane/vibration/VibrateClient;.Vibrate(I)Z\""},
        {[&] { vibrate.CallStatic<int>("Vibrate", std::int64_t{1}); },
         "java.lang.NoSuchMethodError: no static method \"Lcom/lorvane/vibration/VibrateClient;.Vibrate(J)I\""},
        {[&] { vibrate.CallStatic("Vibrate", std::int64_t{1}); },  // the result is not optional in Java
         "java.lang.NoSuchMethodError: no static method \"Lcom/lorvane/vibration/VibrateClient;.Vibrate(J)V\""},
        {[&] { vibrate.CallStatic<bool>("Cancel"); },
         "java.lang.NoSuchMethodError: no static method \"Lcom/lorvane/vibration/VibrateClient;.Cancel()Z\""},
        {[&] { vibrate.CallStatic<std::string>("loose"); },
         "java.lang.ClassCastException: com.lorvane.vibration.VibrateClient.loose gave true (Z), not Ljava/lang/String;"},
        {[&] { vibrate.GetStatic<int>("SDK_INT"); },
         "java.lang.NoSuchFieldError: no \"I\" field \"SDK_INT\" in class \"Lcom/lorvane/vibration/VibrateClient;\" or "
         "its superclasses"},
        {[] { AndroidJavaObject("com.lorvane.vibration.VibrateClient", 1); },
         "java.lang.NoSuchMethodError: no non-static method \"Lcom/lorvane/vibration/VibrateClient;.<init>(I)V\""},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.call), c.message);
    auto calls = AndroidBridge::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), (JavaCall{JavaCallKind::Static, "com.lorvane.vibration.VibrateClient", "Buzz", {1, std::string("x")}}));
}

TEST_F(AndroidBridgeTest, JavaNullReadsAsNoneOrEmpty) {
    auto cls = AndroidBridge::RegisterClass("com.gamehost3d.ads.plugins.AndroidBridge");
    cls->Method("Plugin_GetExtraParameter", [](const std::string& group, const std::string& key) -> JavaValue {
        if (group == "g" && key == "k") return std::string("v");
        return {};
    });
    AndroidJavaClass bridge("com.gamehost3d.ads.plugins.AndroidBridge");
    EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>("Plugin_GetExtraParameter", "g", "k"), "v");
    EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>("Plugin_GetExtraParameter", "g", "none"), std::nullopt);
    EXPECT_EQ(bridge.CallStatic<std::string>("Plugin_GetExtraParameter", "g", "none"), "");
    EXPECT_EQ(bridge.CallStatic<std::optional<AndroidJavaObject>>("Plugin_GetExtraParameter", "g", "none"), std::nullopt);
}

// The permission callback as the compatibility handler's caller writes it.
class PermissionCallback : public AndroidJavaProxy {
public:
    PermissionCallback() : AndroidJavaProxy("com.target33.compat.RequestPermissionCallback") {
        Method("OnGranted", [this] { result = "granted"; });
        Method("OnDenied", [this](bool neverRemind) { result = neverRemind ? "never" : "denied"; });
    }
    std::string result;
};

TEST_F(AndroidBridgeTest, JavaCallsBackThroughProxiesByMethodName) {
    JavaProxyRef kept;
    AndroidBridge::RegisterClass("com.target33.compat.CompatHandler")
        ->Method("requestPermission", [&](const std::string& permission, JavaProxyRef callback) {
            kept = callback;
            if (permission == "POST_NOTIFICATIONS") {
                callback.Call("OnDenied", true);
            } else {
                callback.Call("OnGranted");
            }
        });
    AndroidJavaClass handler("com.target33.compat.CompatHandler");
    {
        PermissionCallback callback;
        handler.CallStatic("requestPermission", "CAMERA", callback);
        EXPECT_EQ(callback.result, "granted");
        handler.CallStatic("requestPermission", "POST_NOTIFICATIONS", &callback);
        EXPECT_EQ(callback.result, "never");
        EXPECT_EQ(kept.InterfaceName(), "com.target33.compat.RequestPermissionCallback");
        EXPECT_EQ(AndroidBridge::Calls().back().args[1], JavaValue(callback.Ref()));
        EXPECT_EQ(MessageOf([&] { kept.Call("OnDenied", 1); }),
                  "java.lang.NoSuchMethodError: no method \"OnDenied(I)\" in proxy of "
                  "com.target33.compat.RequestPermissionCallback");
    }
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_EQ(MessageOf([&] { kept.Call("OnGranted"); }),
              "java.lang.IllegalStateException: the proxy of com.target33.compat.RequestPermissionCallback was "
              "released before its call of OnGranted");
}

// A panel whose Java side keeps the callback and reports back later.
class WebCallback : public AndroidJavaProxy {
public:
    WebCallback() : AndroidJavaProxy("com.web.IWebCallback") {
        Method("OnWebClose", [this] { closed = true; });
    }
    bool closed = false;
};

TEST_F(AndroidBridgeTest, ObjectsAreMadeCalledPassedAndDisposed) {
    JavaProxyRef panelCallback;
    std::string loaded;
    AndroidBridge::RegisterClass("com.web.WebPanel")->Constructor([&] {
        auto panel = std::make_shared<JavaStandIn>("com.web.WebPanel");
        panel->Method("Init", [&](int, int, int, JavaProxyRef cb) { panelCallback = cb; });
        panel->Method("LoadURL", [&](const std::string& url) { loaded = url; });
        panel->Method("Destroy", [&] { panelCallback.Call("OnWebClose"); });
        return panel;
    });
    std::weak_ptr<JavaStandIn> madeByFactory;
    AndroidBridge::RegisterClass("com.game.util.firebase.referrer.Manager")
        ->Method("getInstance", [&]() -> JavaObjectRef {
            auto made = std::make_shared<JavaStandIn>("com.game.util.firebase.referrer.Manager");
            made->Method("same", [w = std::weak_ptr<JavaStandIn>(made)](JavaObjectRef other) { return other == w.lock(); });
            madeByFactory = made;
            return made;
        });

    WebCallback callback;
    AndroidJavaObject panel("com.web.WebPanel");
    panel.Call("Init", 2, 100, 50, callback);
    panel.Call("LoadURL", "https://example.org/privacy");
    panel.Call("Destroy");
    EXPECT_EQ(loaded, "https://example.org/privacy");
    EXPECT_TRUE(callback.closed);

    auto calls = AndroidBridge::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (JavaCall{JavaCallKind::Constructor, "com.web.WebPanel", "<init>", {}}));
    EXPECT_EQ(calls[1], (JavaCall{JavaCallKind::Instance, "com.web.WebPanel", "Init", {2, 100, 50, callback.Ref()}}));

    auto manager = AndroidJavaClass("com.game.util.firebase.referrer.Manager").CallStatic<AndroidJavaObject>("getInstance");
    EXPECT_EQ(manager.ClassName(), "com.game.util.firebase.referrer.Manager");
    EXPECT_TRUE(manager.Call<bool>("same", manager));

    panel.Dispose();
    EXPECT_EQ(MessageOf([&] { panel.Call("LoadURL", "x"); }),
              "java.lang.NullPointerException: call of LoadURL on a disposed object of com.web.WebPanel");
}

TEST_F(AndroidBridgeTest, CallsFromManyThreadsAreAllAnsweredAndRecorded) {
    std::atomic<int> answered{0};
    AndroidBridge::RegisterClass("com.corvelle.bi.NetworkMonitor")->Method("ping", [&](int) { ++answered; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            AndroidJavaClass monitor("com.corvelle.bi.NetworkMonitor");
            for (int i = 0; i < 100; ++i) monitor.CallStatic("ping", t);
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(answered.load(), 400);
    EXPECT_EQ(AndroidBridge::Calls().size(), 400u);
}

}  // namespace
