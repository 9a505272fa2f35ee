#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaProxy.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

// A Java object, made by its class's constructor or handed out by a Java call.
// Copies refer to the same object. After Dispose every call throws.
//
//     AndroidJavaObject panel("com.web.WebPanel");
//     panel.Call("Init", 2, top, bottom, callback);
class AndroidJavaObject {
public:
    template <typename... A>
    explicit AndroidJavaObject(std::string className, A&&... args)
        : className_(std::move(className)),
          object_(AndroidBridge::New(className_, PackArgs(std::forward<A>(args)...))) {}

    // Wraps an object the Java side gave; a null one throws.
    explicit AndroidJavaObject(JavaObjectRef object);

    const std::string& ClassName() const { return className_; }

    template <typename R = void, typename... A>
    R Call(std::string_view method, A&&... args) const {
        JavaValue result = AndroidBridge::CallInstance(Live(method), method, PackArgs(std::forward<A>(args)...),
                                                       ReturnDescriptor<R>());
        return ReadResult<R>(className_ + "." + std::string(method), result);
    }

    // A static method of the object's class.
    template <typename R = void, typename... A>
    R CallStatic(std::string_view method, A&&... args) const {
        JavaValue result =
            AndroidBridge::CallStatic(className_, method, PackArgs(std::forward<A>(args)...), ReturnDescriptor<R>());
        return ReadResult<R>(className_ + "." + std::string(method), result);
    }

    // Releases the Java object (as the engine's Dispose does).
    void Dispose() { object_.reset(); }
    bool IsDisposed() const { return object_ == nullptr; }

    // The Java side of the object; null once disposed.
    const JavaObjectRef& Ref() const { return object_; }

private:
    const JavaObjectRef& Live(std::string_view method) const;
    std::string className_;
    JavaObjectRef object_;
};

template <> struct JavaConvert<AndroidJavaObject> {
    static bool Matches(const JavaValue& v) {
        auto* o = std::get_if<JavaObjectRef>(&v);
        return o != nullptr && *o != nullptr;
    }
    static AndroidJavaObject From(const JavaValue& v) { return AndroidJavaObject(std::get<JavaObjectRef>(v)); }
    static JavaValue To(const AndroidJavaObject& v);
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};
template <> struct JavaConvert<std::optional<AndroidJavaObject>> {
    static bool Matches(const JavaValue& v) { return v.index() == 0 || JavaConvert<AndroidJavaObject>::Matches(v); }
    static std::optional<AndroidJavaObject> From(const JavaValue& v) {
        if (v.index() == 0) return std::nullopt;
        return AndroidJavaObject(std::get<JavaObjectRef>(v));
    }
    static JavaValue To(const std::optional<AndroidJavaObject>& v) {
        return v ? JavaConvert<AndroidJavaObject>::To(*v) : JavaValue();
    }
    static std::string Descriptor() { return "Ljava/lang/Object;"; }
};

}  // namespace platform::android
