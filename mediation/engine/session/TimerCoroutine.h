#pragma once
#include <functional>
#include <memory>

#include "mediation/engine/session/ITimerSeed.h"

namespace Tarnwick::Core {

// A time-out as a wait on the frame loop, in real time (not scaled game
// time; the manual clock when headless). Arming it again replaces the wait,
// so it fires once for the last arming. Main thread only.
class TimerCoroutine : public ITimerSeed {
public:
    explicit TimerCoroutine(std::function<void()> action);
    ~TimerCoroutine() override;
    TimerCoroutine(const TimerCoroutine&) = delete;
    TimerCoroutine& operator=(const TimerCoroutine&) = delete;

    void CancelAfter(int milliseconds) override;
    bool IsTimeout() const override;
    void SetIsTimeout(bool timeout);
    // Stops a running wait.
    void Dispose() override;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Tarnwick::Core
