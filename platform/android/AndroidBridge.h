#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaStandIn.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

enum class JavaCallKind {
    Static,       // a static method of a class
    Instance,     // a method of an object
    Constructor,  // a new object
    StaticField,  // a read of a static field
};

// One call the game made into Java, as recorded for tests. `member` is the
// method or field name ("<init>" for a constructor).
struct JavaCall {
    JavaCallKind kind = JavaCallKind::Static;
    std::string className;
    std::string member;
    JavaArgs args;
    bool operator==(const JavaCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const JavaCall& call);

// Where the game's calls into Android classes land: each Java class is a
// JavaStandIn registered under its name. Every call is recorded, answered or
// not; an unknown class, method or field throws AndroidJavaException as Java
// would report it. Safe from any thread; stand-ins run outside the bridge's
// lock, so they may call back into it.
class AndroidBridge {
public:
    // Makes, registers and returns an empty stand-in for the class,
    // replacing any earlier one.
    static std::shared_ptr<JavaStandIn> RegisterClass(const std::string& className);
    static void RegisterClass(std::shared_ptr<JavaStandIn> standIn);
    static void UnregisterClass(std::string_view className);
    static std::shared_ptr<JavaStandIn> FindClass(std::string_view className);

    static std::vector<JavaCall> Calls();
    static void ClearCalls();
    // No classes and no calls (tests).
    static void Reset();

    // The roads of AndroidJavaClass and AndroidJavaObject; `returns` is the
    // descriptor of the result the caller wants ("V": none; empty: any).
    static JavaValue CallStatic(const std::string& className, std::string_view method, JavaArgs args,
                                std::string_view returns);
    static JavaValue CallInstance(const JavaObjectRef& object, std::string_view method, JavaArgs args,
                                  std::string_view returns);
    static JavaObjectRef New(const std::string& className, JavaArgs args);
    static JavaValue GetStatic(const std::string& className, std::string_view field, std::string_view type);
    // Throws ClassNotFoundException unless the class is registered.
    static void RequireClass(const std::string& className);
};

}  // namespace platform::android
