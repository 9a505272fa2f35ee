#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/logging/GameServiceLogger.h"
#include "core/logging/ILogger.h"
#include "core/logging/ILoggerProvider.h"
#include "core/logging/IPrinter.h"
#include "core/runtime/PackageApi.h"
#include "core/runtime/TypeName.h"

namespace Plinthar::GameServices {

// The one road of every package logger's lines: to the installed printer,
// or to the engine console until the logger package installs one. Safe from
// any thread.
class LogUtils {
public:
    static void Log(const std::string& tag, const std::optional<std::string>& log, LogLevel level);

    // Installs the process-wide printer; a printer that knows its
    // environment decides CurrentEnvironmentLogEnable.
    static void InstallDefaultPrinter(std::shared_ptr<IPrinter> printer);
    static bool CurrentEnvironmentLogEnable();

    // A logger tagged "[" + tag + "]" with the given mask.
    static std::shared_ptr<ILogger> Provide(const std::string& tag, LogLevel level);

    // The logger of `sender`: the registry's own for none, a provider's own,
    // one tagged with a package's Id, else one tagged with the type's name.
    template <typename T>
    static std::shared_ptr<ILogger> ProvideLogger(T* sender, LogLevel level) {
        if (!sender) return GameServiceLogger::Default();
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* provider = dynamic_cast<ILoggerProvider*>(sender)) return provider->Provider();
            if (auto* api = dynamic_cast<IPackageAPI*>(sender)) {
                auto id = api->Id();
                if (!id.empty()) return Provide(id, level);
            }
            return Provide(ShortTypeName(typeid(*sender)), level);
        } else {
            return Provide(TypeName<T>(), level);
        }
    }
    static std::shared_ptr<ILogger> ProvideLogger(std::nullptr_t, LogLevel) { return GameServiceLogger::Default(); }

    // A service's tag as it appears in its module's lines.
    static std::string ServiceTagWrapper(const std::string& tag) { return tag; }

    // No printer, environment enabled (tests).
    static void Reset();
};

// Until a printer is installed: lines go to the engine console with their tag.
class DefaultPrinter {
public:
    static void Println(const std::string& tag, const std::optional<std::string>& log, LogLevel level);
};

}  // namespace Plinthar::GameServices
