#include "platform/android/AndroidJavaProxy.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform::android {

namespace detail {

// Shared by the proxy and every reference to it; `self` is cleared when the
// proxy goes, so a late call finds nothing rather than freed memory. Calls in
// flight are counted, so the proxy waits for them before it is freed.
struct ProxyCore {
    std::string interfaceName;
    std::mutex mutex;
    std::condition_variable idle;
    AndroidJavaProxy* self = nullptr;
    int inFlight = 0;
};

}  // namespace detail

namespace {

// The proxies whose methods this thread is running, innermost last: a proxy
// released from inside one of its own calls must not wait for that call.
thread_local std::vector<const detail::ProxyCore*> tCalls;

}  // namespace

AndroidJavaProxy::AndroidJavaProxy(std::string javaInterface) : core_(std::make_shared<detail::ProxyCore>()) {
    core_->interfaceName = std::move(javaInterface);
    core_->self = this;
}

AndroidJavaProxy::~AndroidJavaProxy() { Detach(); }

void AndroidJavaProxy::Detach() {
    const auto own = static_cast<int>(std::count(tCalls.begin(), tCalls.end(), core_.get()));
    std::unique_lock lock(core_->mutex);
    core_->self = nullptr;
    core_->idle.wait(lock, [&] { return core_->inFlight <= own; });
}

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

bool JavaProxyRef::IsAlive() const {
    if (!core_) return false;
    std::lock_guard lock(core_->mutex);
    return core_->self != nullptr;
}

JavaValue JavaProxyRef::Invoke(std::string_view method, const JavaArgs& args) const {
    if (!core_) throw AndroidJavaException("java.lang.NullPointerException: call of " + std::string(method) + " on null");
    AndroidJavaProxy* self = nullptr;
    {
        std::lock_guard lock(core_->mutex);
        self = core_->self;
        if (self != nullptr) ++core_->inFlight;
    }
    if (self == nullptr) {
        throw AndroidJavaException("java.lang.IllegalStateException: the proxy of " + core_->interfaceName +
                                   " was released before its call of " + std::string(method));
    }
    struct InFlight {
        detail::ProxyCore& core;
        explicit InFlight(detail::ProxyCore& c) : core(c) { tCalls.push_back(&core); }
        ~InFlight() {
            tCalls.pop_back();
            std::lock_guard lock(core.mutex);
            --core.inFlight;
            core.idle.notify_all();
        }
    } inFlight(*core_);
    return self->Invoke(method, args);
}

}  // namespace platform::android
