#pragma once

namespace Tarnwick::Core {

// A request's time-out timer.
class ITimerSeed {
public:
    virtual ~ITimerSeed() = default;
    virtual void CancelAfter(int milliseconds) = 0;
    virtual bool IsTimeout() const = 0;
    virtual void Dispose() = 0;
};

}  // namespace Tarnwick::Core
