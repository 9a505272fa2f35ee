#pragma once
#include <string>
#include <string_view>

#include "core/io/LogBuilder.h"
#include "core/io/LoggerObjects.h"
#include "engine/core/Format.h"

namespace Plinthar::IO {

// The logger's static face: one call a line, by Android log priority
// (V 2, D 3, I 4, W 5, E 6, Wtf 7). With arguments the message is a
// composite format; without, it is written as it stands.
class Log {
public:
    template <typename... A>
    static void V(const std::string& tag, std::string_view message, const A&... args) {
        Echo(2, tag, message, args...);
    }
    template <typename... A>
    static void D(const std::string& tag, std::string_view message, const A&... args) {
        Echo(3, tag, message, args...);
    }
    template <typename... A>
    static void I(const std::string& tag, std::string_view message, const A&... args) {
        Echo(4, tag, message, args...);
    }
    template <typename... A>
    static void W(const std::string& tag, std::string_view message, const A&... args) {
        Echo(5, tag, message, args...);
    }
    template <typename... A>
    static void E(const std::string& tag, std::string_view message, const A&... args) {
        Echo(6, tag, message, args...);
    }
    template <typename... A>
    static void Wtf(const std::string& tag, std::string_view message, const A&... args) {
        Echo(7, tag, message, args...);
    }

    static LogBuilder Builder(LogBuilder::AdapterSource source) { return LogBuilder(std::move(source)); }

private:
    template <typename... A>
    static void Echo(int priority, const std::string& tag, std::string_view message, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            LoggerObjects::Echo(LoggerObjects::Default(), priority, tag, std::string(message));
        } else {
            LoggerObjects::Echo(LoggerObjects::Default(), priority, tag, engine::Format(message, args...));
        }
    }
};

}  // namespace Plinthar::IO
