#include "core/io/LoggerImpl.h"

#include "core/io/LoggerObjects.h"

namespace Plinthar::IO {

void LoggerImpl::D(const std::string& tag, const std::string& message) { LoggerObjects::Echo(printer_, 3, tag, message); }
void LoggerImpl::I(const std::string& tag, const std::string& message) { LoggerObjects::Echo(printer_, 4, tag, message); }
void LoggerImpl::W(const std::string& tag, const std::string& message) { LoggerObjects::Echo(printer_, 5, tag, message); }
void LoggerImpl::E(const std::string& tag, const std::string& message) { LoggerObjects::Echo(printer_, 6, tag, message); }

}  // namespace Plinthar::IO
