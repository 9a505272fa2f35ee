#pragma once
#include <memory>
#include <string>

#include "core/io/ILogger.h"
#include "core/io/IPrinter.h"

namespace Plinthar::IO {

// The ILogger over one printer: D, I, W, E at priorities 3, 4, 5, 6.
class LoggerImpl : public ILogger {
public:
    explicit LoggerImpl(std::shared_ptr<IPrinter> printer) : printer_(std::move(printer)) {}
    using ILogger::D;
    using ILogger::E;
    using ILogger::I;
    using ILogger::W;
    void D(const std::string& tag, const std::string& message) override;
    void I(const std::string& tag, const std::string& message) override;
    void E(const std::string& tag, const std::string& message) override;
    void W(const std::string& tag, const std::string& message) override;

private:
    std::shared_ptr<IPrinter> printer_;
};

}  // namespace Plinthar::IO
