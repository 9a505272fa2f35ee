#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/android/AndroidJavaException.h"

namespace platform::android {

class JavaStandIn;
class JavaProxyRef;

// The Java side of an object: the stand-in that answers its calls.
using JavaObjectRef = std::shared_ptr<JavaStandIn>;

// One argument or result crossing the bridge: null, boolean, int, long, float,
// double, String, String[], int[], long[], a Java object or an interface proxy.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::vector<std::string>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                               JavaObjectRef, JavaProxyRef>;
using JavaArgs = std::vector<JavaValue>;

namespace detail {
struct ProxyCore;
}

// What the Java side holds of a C++ proxy (AndroidJavaProxy). It stays valid
// after the proxy is gone: calling it then throws instead of reaching freed memory.
class JavaProxyRef {
public:
    JavaProxyRef() = default;
    explicit JavaProxyRef(std::shared_ptr<detail::ProxyCore> core) : core_(std::move(core)) {}

    explicit operator bool() const { return core_ != nullptr; }
    // The Java interface name; empty for a null reference.
    const std::string& InterfaceName() const;
    bool IsAlive() const;

    // Calls the proxy's method as the Java side does.
    JavaValue Invoke(std::string_view method, const JavaArgs& args) const;
    template <typename R = void, typename... A>
    R Call(std::string_view method, A&&... args) const;

    bool operator==(const JavaProxyRef& other) const { return core_ == other.core_; }

private:
    std::shared_ptr<detail::ProxyCore> core_;
};

// JNI type descriptors ("I", "Ljava/lang/String;") and readable forms of
// values, for messages and test output.
std::string Descriptor(const JavaValue& value);
std::string Signature(const JavaArgs& args, std::string_view returns);
std::string ToString(const JavaValue& value);
std::ostream& operator<<(std::ostream& out, const JavaValue& value);
// "com.example.Name" as "Lcom/example/Name;".
std::string ClassDescriptor(std::string_view className);

namespace detail {
template <typename T>
constexpr bool kAlwaysFalse = false;
}

// How a C++ type crosses the bridge: Matches says whether a JavaValue reads
// as it, From reads it, To packs it, Descriptor names its Java type (empty
// when any type will do). Java's null reads as "" or an empty array, and as
// nullopt or a null reference where the type can say none.
template <typename T, typename = void>
struct JavaConvert {
    static_assert(detail::kAlwaysFalse<T>,
                  "this type cannot cross the Android bridge: use bool, int, std::int64_t, float, double, "
                  "std::string, a vector of strings, ints or longs, a Java object or a proxy; enums go as "
                  "their integer");
};

template <typename T>
struct JavaConvertExact {
    static bool Matches(const JavaValue& v) { return std::holds_alternative<T>(v); }
    static T From(const JavaValue& v) { return std::get<T>(v); }
    static JavaValue To(const T& v) { return JavaValue(std::in_place_type<T>, v); }
};

template <> struct JavaConvert<JavaValue> {
    static bool Matches(const JavaValue&) { return true; }
    static JavaValue From(const JavaValue& v) { return v; }
    static JavaValue To(const JavaValue& v) { return v; }
    static std::string Descriptor() { return {}; }
};
template <> struct JavaConvert<bool> : JavaConvertExact<bool> {
    static std::string Descriptor() { return "Z"; }
};
template <> struct JavaConvert<std::int32_t> : JavaConvertExact<std::int32_t> {
    static std::string Descriptor() { return "I"; }
};
template <> struct JavaConvert<std::int64_t> : JavaConvertExact<std::int64_t> {
    static std::string Descriptor() { return "J"; }
};
// long long is a second 64-bit type beside std::int64_t (long) here.
template <typename T>
struct JavaConvert<T, std::enable_if_t<std::is_same_v<T, long long> && !std::is_same_v<T, std::int64_t>>>
    : JavaConvert<std::int64_t> {
    static T From(const JavaValue& v) { return std::get<std::int64_t>(v); }
    static JavaValue To(T v) { return JavaValue(static_cast<std::int64_t>(v)); }
};
template <> struct JavaConvert<float> : JavaConvertExact<float> {
    static std::string Descriptor() { return "F"; }
};
template <> struct JavaConvert<double> : JavaConvertExact<double> {
    static std::string Descriptor() { return "D"; }
};

template <typename T>
struct JavaConvertNullable {
    static bool Matches(const JavaValue& v) { return std::holds_alternative<T>(v) || v.index() == 0; }
    static T From(const JavaValue& v) { return v.index() == 0 ? T{} : std::get<T>(v); }
    static JavaValue To(const T& v) { return JavaValue(std::in_place_type<T>, v); }
};
template <> struct JavaConvert<std::string> : JavaConvertNullable<std::string> {
    static std::string Descriptor() { return "Ljava/lang/String;"; }
};
template <> struct JavaConvert<std::vector<std::string>> : JavaConvertNullable<std::vector<std::string>> {
    static std::string Descriptor() { return "[Ljava/lang/String;"; }
};
template <> struct JavaConvert<std::vector<std::int32_t>> : JavaConvertNullable<std::vector<std::int32_t>> {
    static std::string Descriptor() { return "[I"; }
};
template <> struct JavaConvert<std::vector<std::int64_t>> : JavaConvertNullable<std::vector<std::int64_t>> {
    static std::string Descriptor() { return "[J"; }
};
template <> struct JavaConvert<std::optional<std::string>> {
    static bool Matches(const JavaValue& v) { return JavaConvert<std::string>::Matches(v); }
    static std::optional<std::string> From(const JavaValue& v) {
        if (v.index() == 0) return std::nullopt;
        return std::get<std::string>(v);
    }
    static JavaValue To(const std::optional<std::string>& v) { return v ? JavaValue(*v) : JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/String;"; }
};
template <> struct JavaConvert<const char*> {
    static JavaValue To(const char* v) { return v ? JavaValue(std::string(v)) : JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/String;"; }
};
template <> struct JavaConvert<std::string_view> {
    static JavaValue To(std::string_view v) { return JavaValue(std::string(v)); }
    static std::string Descriptor() { return "Ljava/lang/String;"; }
};
template <> struct JavaConvert<std::nullptr_t> {
    static JavaValue To(std::nullptr_t) { return JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};
template <> struct JavaConvert<JavaObjectRef> {
    static bool Matches(const JavaValue& v) { return std::holds_alternative<JavaObjectRef>(v) || v.index() == 0; }
    static JavaObjectRef From(const JavaValue& v) { return v.index() == 0 ? nullptr : std::get<JavaObjectRef>(v); }
    static JavaValue To(const JavaObjectRef& v) { return v ? JavaValue(v) : JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};
template <> struct JavaConvert<JavaProxyRef> {
    static bool Matches(const JavaValue& v) { return std::holds_alternative<JavaProxyRef>(v) || v.index() == 0; }
    static JavaProxyRef From(const JavaValue& v) { return v.index() == 0 ? JavaProxyRef() : std::get<JavaProxyRef>(v); }
    static JavaValue To(const JavaProxyRef& v) { return v ? JavaValue(v) : JavaValue(); }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};

// The descriptor a caller asks of a result: "V" for none.
template <typename R>
std::string ReturnDescriptor() {
    if constexpr (std::is_void_v<R>) {
        return "V";
    } else {
        return JavaConvert<std::decay_t<R>>::Descriptor();
    }
}

template <typename... A>
JavaArgs PackArgs(A&&... args) {
    return JavaArgs{JavaConvert<std::decay_t<A>>::To(args)...};
}

[[noreturn]] void ThrowWrongResult(const std::string& what, const JavaValue& result, std::string_view wanted);

// Reads a result as R, or throws naming `what` (the method that answered).
template <typename R>
R ReadResult(const std::string& what, const JavaValue& result) {
    if constexpr (std::is_void_v<R>) {
        (void)what;
        (void)result;
    } else {
        if (!JavaConvert<R>::Matches(result)) ThrowWrongResult(what, result, JavaConvert<R>::Descriptor());
        return JavaConvert<R>::From(result);
    }
}

template <typename R, typename... A>
R JavaProxyRef::Call(std::string_view method, A&&... args) const {
    JavaValue result = Invoke(method, PackArgs(std::forward<A>(args)...));
    return ReadResult<R>(InterfaceName() + "." + std::string(method), result);
}

}  // namespace platform::android
