#pragma once

namespace Tarnwick::Core::Api {

// Tells tablets from phones (banner sizes differ).
class IDeviceRecognizer {
public:
    virtual ~IDeviceRecognizer() = default;
    virtual bool IsPadDevice() = 0;
};

}  // namespace Tarnwick::Core::Api
