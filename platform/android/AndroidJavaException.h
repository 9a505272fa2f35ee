#pragma once
#include <stdexcept>
#include <string>

namespace platform::android {

// A Java exception surfacing through the bridge. The message reads as Java
// prints one: "java.lang.ClassNotFoundException: com.example.Name".
class AndroidJavaException : public std::runtime_error {
public:
    explicit AndroidJavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::android
