#pragma once
#include <memory>

#include "core/logging/ILogger.h"

namespace Plinthar::GameServices {

// A package that supplies its own logger instead of a tagged default one.
class ILoggerProvider {
public:
    virtual ~ILoggerProvider() = default;
    virtual std::shared_ptr<ILogger> Provider() = 0;
};

}  // namespace Plinthar::GameServices
