#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android/JavaMethods.h"

namespace platform::android {

// The C++ stand-in for a Java class or object. Registered for a class
// (AndroidBridge::RegisterClass), its methods are the class's static methods,
// its fields the static fields, and its constructor makes the objects; as an
// object, its methods are the object's own.
//
//     auto cls = AndroidBridge::RegisterClass("com.lorvane.vibration.VibrateClient");
//     cls->Method("CheckVibrator", [] { return true; });
//     cls->Field("SDK_INT", 33);
//     cls->Constructor([] { return std::make_shared<JavaStandIn>("com.lorvane.vibration.VibrateClient"); });
//
// Set a stand-in up before the game calls it. Its methods must not hold a
// shared_ptr to the stand-in itself (that would never be freed).
class JavaStandIn {
public:
    explicit JavaStandIn(std::string className) : className_(std::move(className)) {}

    const std::string& ClassName() const { return className_; }

    template <typename F>
    JavaStandIn& Method(std::string name, F f) {
        methods_.Add(std::move(name), std::move(f));
        return *this;
    }
    // `f` makes a new object (a JavaObjectRef) from the constructor's arguments.
    template <typename F>
    JavaStandIn& Constructor(F f) {
        methods_.Add("<init>", std::move(f));
        return *this;
    }
    template <typename V>
    JavaStandIn& Field(const std::string& name, V value) {
        SetField(name, JavaConvert<std::decay_t<V>>::To(value));
        return *this;
    }

    void SetField(const std::string& name, JavaValue value);
    std::optional<JavaValue> GetField(std::string_view name) const;
    const JavaMethods& Methods() const { return methods_; }

private:
    std::string className_;
    JavaMethods methods_;
    mutable std::mutex fieldsMutex_;  // the Java side may change a field while the game reads it
    std::map<std::string, JavaValue, std::less<>> fields_;
};

}  // namespace platform::android
