#pragma once
#include <memory>
#include <string>

namespace Tarnwick::Core {

// An error record: what failed, as a code and a message.
class IAdErrorClient {
public:
    virtual ~IAdErrorClient() = default;
    virtual int GetCode() const = 0;
    virtual std::string GetMessage() const = 0;
    virtual std::string ToString() const = 0;
};

using AdErrorPtr = std::shared_ptr<const IAdErrorClient>;

}  // namespace Tarnwick::Core
