#pragma once
#include <string>

#include "core/logging/ILogger.h"

namespace Plinthar::GameServices {

// The plain tagged logger: writes the levels of its mask through LogUtils.
class Logger : public ILogger {
public:
    Logger(std::string tag, GameServices::LogLevel level) : tag_(std::move(tag)), level_(level) {}

    const std::string& Tag() const { return tag_; }
    GameServices::LogLevel LogLevel() const override { return level_; }
    void Log(const std::optional<std::string>& log, GameServices::LogLevel level = LogLevel::Info) override;

private:
    std::string tag_;
    GameServices::LogLevel level_;
};

}  // namespace Plinthar::GameServices
