#pragma once
#include <memory>
#include <vector>

#include "core/io/ILogAdapter.h"
#include "core/io/IPrinter.h"

namespace Plinthar::IO {

// Writes each line to every adapter that takes it, in order: on the
// caller's thread, or, in asynchronous mode, as one action on the shared
// "Logger-Thread".
class LoggerPrinter : public IPrinter {
public:
    LoggerPrinter(std::vector<std::shared_ptr<ILogAdapter>> adapters, bool asyncMode, int loggableLevel = 2);

    void Printf(int priority, const std::string& tag, const std::string& message,
                const std::optional<std::string>& stackTrace) override;
    int LoggableLevel() const override { return loggableLevel_; }
    bool RequiredStacktrace() const override { return requiredStacktrace_; }
    bool AsyncMode() const { return asyncMode_; }
    const std::vector<std::shared_ptr<ILogAdapter>>& Adapters() const { return logAdapters_; }

private:
    std::vector<std::shared_ptr<ILogAdapter>> logAdapters_;
    bool requiredThreadInfo_ = false;
    bool asyncMode_ = false;
    int loggableLevel_ = 2;
    bool requiredStacktrace_ = false;
};

}  // namespace Plinthar::IO
