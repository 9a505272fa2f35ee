#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/android/AndroidJavaObject.h"

namespace platform::android {

// A Java class by name, for its static methods and fields:
//     AndroidJavaClass("com.target33.compat.CompatHandler").CallStatic("startCompat");
//     int code = AndroidJavaClass(name).CallStatic<int>("getAppVersionCode");
// Opening an unregistered class throws ClassNotFoundException, as Java does.
// Each call finds the class's stand-in anew, so a handle kept for the
// process follows a stand-in registered again.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {
        AndroidBridge::RequireClass(className_);
    }

    const std::string& ClassName() const { return className_; }

    template <typename R = void, typename... A>
    R CallStatic(std::string_view method, A&&... args) const {
        JavaValue result =
            AndroidBridge::CallStatic(className_, method, PackArgs(std::forward<A>(args)...), ReturnDescriptor<R>());
        return ReadResult<R>(className_ + "." + std::string(method), result);
    }

    template <typename R>
    R GetStatic(std::string_view field) const {
        JavaValue value = AndroidBridge::GetStatic(className_, field, ReturnDescriptor<R>());
        return ReadResult<R>(className_ + "." + std::string(field), value);
    }

private:
    std::string className_;
};

}  // namespace platform::android
