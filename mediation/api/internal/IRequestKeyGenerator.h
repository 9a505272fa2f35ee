#pragma once
#include <string>

namespace Tarnwick::Core::Api {

// Gives every placement load a key of its own, which its fill records carry.
class IRequestKeyGenerator {
public:
    virtual ~IRequestKeyGenerator() = default;
    virtual std::string GenerateRequestKey() = 0;
};

}  // namespace Tarnwick::Core::Api
