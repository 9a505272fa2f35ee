#include "platform/android/AndroidJavaProxy.h"

#include <atomic>

namespace platform::android {

namespace detail {

// Shared by the proxy and every reference to it; `self` is cleared when the
// proxy goes, so a late call finds nothing rather than freed memory.
struct ProxyCore {
    std::string interfaceName;
    std::atomic<AndroidJavaProxy*> self{nullptr};
};

}  // namespace detail

AndroidJavaProxy::AndroidJavaProxy(std::string javaInterface) : core_(std::make_shared<detail::ProxyCore>()) {
    core_->interfaceName = std::move(javaInterface);
    core_->self = this;
}

AndroidJavaProxy::~AndroidJavaProxy() { core_->self = nullptr; }

const std::string& AndroidJavaProxy::InterfaceName() const { return core_->interfaceName; }

JavaValue AndroidJavaProxy::Invoke(std::string_view method, const JavaArgs& args) {
    if (const auto* o = methods_.Find(method, args, {})) return o->call(args);
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method \"" + std::string(method) +
                               Signature(args, "") + "\" in proxy of " + InterfaceName());
}

const std::string& JavaProxyRef::InterfaceName() const {
    static const std::string none;
    return core_ ? core_->interfaceName : none;
}

bool JavaProxyRef::IsAlive() const { return core_ && core_->self.load() != nullptr; }

JavaValue JavaProxyRef::Invoke(std::string_view method, const JavaArgs& args) const {
    if (!core_) throw AndroidJavaException("java.lang.NullPointerException: call of " + std::string(method) + " on null");
    AndroidJavaProxy* self = core_->self.load();
    if (self == nullptr) {
        throw AndroidJavaException("java.lang.IllegalStateException: the proxy of " + core_->interfaceName +
                                   " was released before its call of " + std::string(method));
    }
    return self->Invoke(method, args);
}

}  // namespace platform::android
