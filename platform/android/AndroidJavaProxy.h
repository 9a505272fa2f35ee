#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/android/JavaMethods.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

// A C++ object implementing a Java interface: passed as an argument, it lets
// the Java side call back by method name.
//
//     class RequestPermissionCallback : public AndroidJavaProxy {
//     public:
//         RequestPermissionCallback() : AndroidJavaProxy("com.target33.compat.RequestPermissionCallback") {
//             Method("OnGranted", [this] { ... });
//             Method("OnDenied", [this](bool neverRemind) { ... });
//         }
//     };
//
// Java may call from any thread; a method posts to the main thread itself
// when it touches game state. A call that comes after the proxy is released
// throws; releasing it waits for the calls in flight (but one of its own
// that releases it). A subclass whose methods use its own members calls
// Detach() first in its destructor, before those members go.
class AndroidJavaProxy {
public:
    explicit AndroidJavaProxy(std::string javaInterface);
    virtual ~AndroidJavaProxy();
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& InterfaceName() const;

    // What the Java side calls; by default the methods added with Method.
    virtual JavaValue Invoke(std::string_view method, const JavaArgs& args);

    // The reference that crosses the bridge.
    JavaProxyRef Ref() const { return JavaProxyRef(core_); }

protected:
    // Refuses later calls and waits for those under way; idempotent.
    void Detach();

    template <typename F>
    void Method(std::string name, F f) {
        methods_.Add(std::move(name), std::move(f));
    }

private:
    JavaMethods methods_;
    std::shared_ptr<detail::ProxyCore> core_;
};

// A proxy, by reference, pointer or shared pointer, goes as its JavaProxyRef.
template <typename T>
struct JavaConvert<T, std::enable_if_t<std::is_base_of_v<AndroidJavaProxy, T>>> {
    static JavaValue To(const T& proxy) { return JavaValue(proxy.Ref()); }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};
template <typename T>
struct JavaConvert<T*, std::enable_if_t<std::is_base_of_v<AndroidJavaProxy, T>>> {
    static JavaValue To(const T* proxy) { return proxy ? JavaValue(proxy->Ref()) : JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};
template <typename T>
struct JavaConvert<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<AndroidJavaProxy, T>>> {
    static JavaValue To(const std::shared_ptr<T>& proxy) { return proxy ? JavaValue(proxy->Ref()) : JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};

}  // namespace platform::android
