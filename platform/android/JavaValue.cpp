#include "platform/android/JavaValue.h"

#include <ostream>

#include "engine/core/Number.h"
#include "platform/android/AndroidJavaProxy.h"
#include "platform/android/JavaStandIn.h"

namespace platform::android {

namespace {

template <typename T>
std::string Number(T v) {
    return engine::ToString(v);
}

template <typename T>
std::string List(const std::vector<T>& items, std::string (*one)(const T&)) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + one(items[i]);
    return out + "]";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string ClassDescriptor(std::string_view className) {
    std::string out = "L";
    for (char c : className) out += c == '.' ? '/' : c;
    return out + ";";
}

std::string Descriptor(const JavaValue& value) {
    struct {
        std::string operator()(std::monostate) const { return "Ljava/lang/Object;"; }
        std::string operator()(bool) const { return "Z"; }
        std::string operator()(std::int32_t) const { return "I"; }
        std::string operator()(std::int64_t) const { return "J"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(double) const { return "D"; }
        std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
        std::string operator()(const std::vector<std::string>&) const { return "[Ljava/lang/String;"; }
        std::string operator()(const std::vector<std::int32_t>&) const { return "[I"; }
        std::string operator()(const std::vector<std::int64_t>&) const { return "[J"; }
        std::string operator()(const JavaObjectRef& o) const {
            return o ? ClassDescriptor(o->ClassName()) : "Ljava/lang/Object;";
        }
        std::string operator()(const JavaProxyRef& p) const {
            return p ? ClassDescriptor(p.InterfaceName()) : "Ljava/lang/Object;";
        }
    } visitor;
    return std::visit(visitor, value);
}

std::string Signature(const JavaArgs& args, std::string_view returns) {
    std::string out = "(";
    for (const auto& a : args) out += Descriptor(a);
    out += ")";
    out += returns;
    return out;
}

std::string ToString(const JavaValue& value) {
    struct {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t v) const { return Number(v); }
        std::string operator()(std::int64_t v) const { return Number(v) + "L"; }
        std::string operator()(float v) const { return Number(v) + "f"; }
        std::string operator()(double v) const { return Number(v); }
        std::string operator()(const std::string& s) const { return Quoted(s); }
        std::string operator()(const std::vector<std::string>& v) const { return List(v, Quoted); }
        std::string operator()(const std::vector<std::int32_t>& v) const {
            return List<std::int32_t>(v, [](const std::int32_t& i) { return Number(i); });
        }
        std::string operator()(const std::vector<std::int64_t>& v) const {
            return List<std::int64_t>(v, [](const std::int64_t& i) { return Number(i) + "L"; });
        }
        std::string operator()(const JavaObjectRef& o) const { return o ? "<" + o->ClassName() + ">" : "null"; }
        std::string operator()(const JavaProxyRef& p) const { return p ? "<proxy " + p.InterfaceName() + ">" : "null"; }
    } visitor;
    return std::visit(visitor, value);
}

std::ostream& operator<<(std::ostream& out, const JavaValue& value) { return out << ToString(value); }

void ThrowWrongResult(const std::string& what, const JavaValue& result, std::string_view wanted) {
    throw AndroidJavaException("java.lang.ClassCastException: " + what + " gave " + ToString(result) + " (" +
                               Descriptor(result) + "), not " + std::string(wanted));
}

}  // namespace platform::android
