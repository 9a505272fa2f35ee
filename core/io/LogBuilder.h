#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/io/ILogAdapter.h"
#include "core/io/ILogger.h"
#include "core/io/LoggerPrinter.h"

namespace Plinthar::IO {

// Builds a printer over the adapters that its source yields.
class LogBuilder {
public:
    using AdapterSource = std::function<std::vector<std::shared_ptr<ILogAdapter>>()>;

    explicit LogBuilder(AdapterSource source) : builder_(std::move(source)) {}

    LogBuilder& SetAsyncLogMode(bool asyncMode) {
        asyncMode_ = asyncMode;
        return *this;
    }
    LogBuilder& SetLogPriority(int priority) {
        logPriority_ = priority;
        return *this;
    }
    bool AsyncMode() const { return asyncMode_; }
    int LogPriority() const { return logPriority_; }

    // Null when the source yields no adapters.
    std::shared_ptr<LoggerPrinter> BuildOnly() const;
    // Installs BuildOnly() as the logger's printer when there is one.
    void InstallAsDefault() const;
    // Throws std::logic_error("Please configure at least one LogAdapter
    // instance") when there are no adapters.
    std::shared_ptr<ILogger> BuildLogger() const;

private:
    AdapterSource builder_;
    bool asyncMode_ = false;
    int logPriority_ = 2;
};

}  // namespace Plinthar::IO
