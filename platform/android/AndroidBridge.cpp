#include "platform/android/AndroidBridge.h"

#include <map>
#include <mutex>
#include <ostream>
#include <sstream>

namespace platform::android {

namespace {

struct State {
    std::mutex mutex;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::shared_ptr<JavaStandIn>, std::less<>> classes;
    std::vector<JavaCall> calls;
};

State& S() {
    static State s;
    return s;
}

void Record(JavaCallKind kind, const std::string& className, std::string_view member, const JavaArgs& args) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.calls.push_back({kind, className, std::string(member), args});
}

std::shared_ptr<JavaStandIn> ClassOrThrow(const std::string& className) {
    auto found = AndroidBridge::FindClass(className);
    if (!found) throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    return found;
}

// An empty `returns` means the caller takes any result; the message then names Object as the
// return type.
[[noreturn]] void NoSuchMethod(bool isStatic, const std::string& className, std::string_view method,
                               const JavaArgs& args, std::string_view returns) {
    throw AndroidJavaException(std::string("java.lang.NoSuchMethodError: no ") + (isStatic ? "static" : "non-static") +
                               " method \"" + ClassDescriptor(className) + "." + std::string(method) +
                               Signature(args, returns.empty() ? "Ljava/lang/Object;" : returns) + "\"");
}

JavaValue Dispatch(const JavaStandIn& standIn, bool isStatic, const std::string& className, std::string_view method,
                   const JavaArgs& args, std::string_view returns) {
    const auto* overload = standIn.Methods().Find(method, args, returns);
    if (overload == nullptr) NoSuchMethod(isStatic, className, method, args, returns);
    return overload->call(args);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const JavaCall& call) {
    // Indexed by the value of JavaCallKind, so the order must match the enumeration.
    static const char* kinds[] = {"static", "instance", "new", "static field"};
    out << kinds[static_cast<int>(call.kind)] << ' ' << call.className << '.' << call.member;
    // A field read has no argument list: it prints as "static field a.B.X", while a call without
    // arguments prints as "static a.B.f()".
    if (call.kind != JavaCallKind::StaticField) {
        out << '(';
        for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << ToString(call.args[i]);
        out << ')';
    }
    return out;
}

std::shared_ptr<JavaStandIn> AndroidBridge::RegisterClass(const std::string& className) {
    auto standIn = std::make_shared<JavaStandIn>(className);
    RegisterClass(standIn);
    return standIn;
}

void AndroidBridge::RegisterClass(std::shared_ptr<JavaStandIn> standIn) {
    if (!standIn) throw std::invalid_argument("AndroidBridge::RegisterClass needs a stand-in");
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto name = standIn->ClassName();
    s.classes.insert_or_assign(std::move(name), std::move(standIn));
}

void AndroidBridge::UnregisterClass(std::string_view className) {
    auto& s = S();
    std::shared_ptr<JavaStandIn> gone;  // freed outside the lock: its methods may own proxies that call back
    std::lock_guard lock(s.mutex);
    if (auto it = s.classes.find(className); it != s.classes.end()) {
        gone = std::move(it->second);
        s.classes.erase(it);
    }
}

std::shared_ptr<JavaStandIn> AndroidBridge::FindClass(std::string_view className) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(className);
    return it == s.classes.end() ? nullptr : it->second;
}

std::vector<JavaCall> AndroidBridge::Calls() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

void AndroidBridge::ClearCalls() {
    auto& s = S();
    // Declared before the lock, so it is destroyed after the lock is released: logged arguments
    // may hold Java objects whose destruction runs other code.
    std::vector<JavaCall> gone;
    std::lock_guard lock(s.mutex);
    gone.swap(s.calls);
}

void AndroidBridge::Reset() {
    auto& s = S();
    decltype(s.classes) classes;
    std::vector<JavaCall> calls;
    {
        std::lock_guard lock(s.mutex);
        classes.swap(s.classes);
        calls.swap(s.calls);
    }
}

void AndroidBridge::RequireClass(const std::string& className) { ClassOrThrow(className); }

JavaValue AndroidBridge::CallStatic(const std::string& className, std::string_view method, JavaArgs args,
                                    std::string_view returns) {
    Record(JavaCallKind::Static, className, method, args);
    auto standIn = ClassOrThrow(className);
    return Dispatch(*standIn, true, className, method, args, returns);
}

JavaValue AndroidBridge::CallInstance(const JavaObjectRef& object, std::string_view method, JavaArgs args,
                                      std::string_view returns) {
    // `object` must not be null, which AndroidJavaObject ensures through Live. No class lookup
    // follows, so an object still answers after its class was unregistered.
    Record(JavaCallKind::Instance, object->ClassName(), method, args);
    return Dispatch(*object, false, object->ClassName(), method, args, returns);
}

JavaObjectRef AndroidBridge::New(const std::string& className, JavaArgs args) {
    Record(JavaCallKind::Constructor, className, "<init>", args);
    auto standIn = ClassOrThrow(className);
    // Constructors are kept as ordinary methods named "<init>", with no particular result type
    // asked for.
    const auto* ctor = standIn->Methods().Find("<init>", args, {});
    if (ctor == nullptr) NoSuchMethod(false, className, "<init>", args, "V");
    JavaValue made = ctor->call(args);
    auto* object = std::get_if<JavaObjectRef>(&made);
    if (object == nullptr || !*object) {
        throw AndroidJavaException("java.lang.InstantiationException: the stand-in of " + className +
                                   " made no object");
    }
    return *object;
}

JavaValue AndroidBridge::GetStatic(const std::string& className, std::string_view field, std::string_view type) {
    // Fields take no arguments, so the log entry has an empty list.
    Record(JavaCallKind::StaticField, className, field, {});
    auto standIn = ClassOrThrow(className);
    auto value = standIn->GetField(field);
    // `type` only words this error. A value of another type is returned as it is, and
    // AndroidJavaClass passes it on to ReadResult.
    if (!value) {
        throw AndroidJavaException("java.lang.NoSuchFieldError: no \"" +
                                   std::string(type.empty() ? "Ljava/lang/Object;" : type) + "\" field \"" +
                                   std::string(field) + "\" in class \"" + ClassDescriptor(className) +
                                   "\" or its superclasses");
    }
    return *value;
}

}  // namespace platform::android
