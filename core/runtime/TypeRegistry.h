#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Plinthar::GameServices {

// The start-up's lookups of generated code by type and method name, kept as
// an explicit table: generated code registers its public static methods
// here, and a caller that finds no entry goes on without it.
class TypeRegistry {
public:
    struct Method {
        std::function<void()> invoke;
        // Carries the player's start-up hook mark (the player runs it itself).
        bool startupHook = false;
    };

    static void RegisterMethod(const std::string& type, const std::string& method, Method entry);
    static bool HasType(const std::string& type);
    static std::optional<Method> FindMethod(const std::string& type, const std::string& method);
    // An empty table (tests).
    static void Reset();
};

}  // namespace Plinthar::GameServices
