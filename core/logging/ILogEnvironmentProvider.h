#pragma once

namespace Plinthar::GameServices {

// A printer that knows whether this build's environment logs at all.
class ILogEnvironmentProvider {
public:
    virtual ~ILogEnvironmentProvider() = default;
    virtual bool IsEnvironmentEnable() = 0;
};

}  // namespace Plinthar::GameServices
