#include "core/io/LogBuilder.h"

#include <stdexcept>

#include "core/io/LoggerImpl.h"
#include "core/io/LoggerObjects.h"

namespace Plinthar::IO {

std::shared_ptr<LoggerPrinter> LogBuilder::BuildOnly() const {
    auto adapters = builder_ ? builder_() : std::vector<std::shared_ptr<ILogAdapter>>{};
    std::erase(adapters, nullptr);
    if (adapters.empty()) return nullptr;
    return std::make_shared<LoggerPrinter>(std::move(adapters), asyncMode_, logPriority_);
}

void LogBuilder::InstallAsDefault() const {
    if (auto printer = BuildOnly()) LoggerObjects::InstallDefault(printer);
}

std::shared_ptr<ILogger> LogBuilder::BuildLogger() const {
    auto printer = BuildOnly();
    if (!printer) throw std::logic_error("Please configure at least one LogAdapter instance");
    return std::make_shared<LoggerImpl>(printer);
}

}  // namespace Plinthar::IO
