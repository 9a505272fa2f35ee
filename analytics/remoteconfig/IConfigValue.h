#pragma once
#include <string>

#include "analytics/remoteconfig/RemoteSource.h"

namespace Corvelle::RemoteConfig {

// One configured value with where it came from.
class IConfigValue {
public:
    virtual ~IConfigValue() = default;
    virtual ValueSource Source() const = 0;
    // Throws std::invalid_argument when the text is not a number.
    virtual double DoubleValue() const = 0;
    virtual std::string StringValue() const = 0;
};

}  // namespace Corvelle::RemoteConfig
