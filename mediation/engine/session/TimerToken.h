#pragma once
#include <functional>
#include <memory>

#include "mediation/engine/session/ITimerSeed.h"

namespace Tarnwick::Core {

// A time-out on a timer thread (for delays too long for a frame-loop wait):
// when it fires, its action is posted to the main thread. Nothing runs after
// Dispose, nor when the timer fires while it is being disposed.
class TimerToken : public ITimerSeed {
public:
    explicit TimerToken(std::function<void()> action);
    ~TimerToken() override;
    TimerToken(const TimerToken&) = delete;
    TimerToken& operator=(const TimerToken&) = delete;

    // From any thread; nothing after Dispose. A later call moves the time.
    void CancelAfter(int milliseconds) override;
    bool IsTimeout() const override;
    void Dispose() override;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Tarnwick::Core
