#pragma once
#include <optional>
#include <string>

#include "core/logging/LogLevel.h"

namespace Plinthar::GameServices {

// Where every package logger's lines go in the end.
class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual void Println(const std::string& tag, const std::optional<std::string>& log,
                         LogLevel level = LogLevel::Info) = 0;
};

}  // namespace Plinthar::GameServices
