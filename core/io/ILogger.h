#pragma once
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace Plinthar::IO {

// The logger package's own logger over one of its printers (not the package
// loggers' tagged ILogger of core/logging): debug, info, error and warn lines. With
// arguments the message is a composite format ("{0}"); without, it is
// written as it stands.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void D(const std::string& tag, const std::string& message) = 0;
    virtual void I(const std::string& tag, const std::string& message) = 0;
    virtual void E(const std::string& tag, const std::string& message) = 0;
    virtual void W(const std::string& tag, const std::string& message) = 0;

    template <typename A, typename... More>
    void D(const std::string& tag, std::string_view format, const A& arg, const More&... more) {
        D(tag, engine::Format(format, arg, more...));
    }
    template <typename A, typename... More>
    void I(const std::string& tag, std::string_view format, const A& arg, const More&... more) {
        I(tag, engine::Format(format, arg, more...));
    }
    template <typename A, typename... More>
    void E(const std::string& tag, std::string_view format, const A& arg, const More&... more) {
        E(tag, engine::Format(format, arg, more...));
    }
    template <typename A, typename... More>
    void W(const std::string& tag, std::string_view format, const A& arg, const More&... more) {
        W(tag, engine::Format(format, arg, more...));
    }
};

}  // namespace Plinthar::IO
