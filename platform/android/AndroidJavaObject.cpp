/*
 * Guards the wrapper against null Java objects at its three entries: wrapping one, calling through
 * it and passing it back to Java.
 */
#include "platform/android/AndroidJavaObject.h"

namespace platform::android {

AndroidJavaObject::AndroidJavaObject(JavaObjectRef object) : object_(std::move(object)) {
    if (!object_) throw AndroidJavaException("java.lang.NullPointerException: no Java object to wrap");
    // The wrapper keeps its own name, so errors can still name the class after Dispose has dropped
    // the object.
    className_ = object_->ClassName();
}

const JavaObjectRef& AndroidJavaObject::Live(std::string_view method) const {
    if (!object_) {
        throw AndroidJavaException("java.lang.NullPointerException: call of " + std::string(method) +
                                   " on a disposed object of " + className_);
    }
    return object_;
}

JavaValue JavaConvert<AndroidJavaObject>::To(const AndroidJavaObject& v) {
    // Without this check the null reference of a disposed object would go to Java as an argument.
    if (v.IsDisposed()) {
        throw AndroidJavaException("java.lang.NullPointerException: a disposed object of " + v.ClassName() +
                                   " passed to Java");
    }
    return JavaValue(v.Ref());
}

}  // namespace platform::android
