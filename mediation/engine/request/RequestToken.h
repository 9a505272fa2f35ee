#pragma once
#include <functional>
#include <memory>

#include "mediation/engine/session/CancelToken.h"
#include "mediation/engine/session/ITimerSeed.h"

namespace Tarnwick::Core {

// A request's cancellation: cancelled by its group's token, by Cancel or by
// its time-out, whichever comes first. Main thread, except that a long
// time-out fires on a timer thread and is posted back.
class RequestToken {
public:
    // Longer delays than this use the system timer; the frame-loop wait
    // serves up to it.
    static constexpr int MaxCoroutineDelayMs = 1799999;

    explicit RequestToken(CancelTokenPtr outer = nullptr);
    ~RequestToken();
    RequestToken(const RequestToken&) = delete;
    RequestToken& operator=(const RequestToken&) = delete;

    // Runs at once when already cancelled.
    void Register(std::function<void()> action);
    void Cancel();
    // Replaces a running time-out.
    void CancelAfter(int milliseconds);
    bool IsCancelled() const;
    // Whether the time-out fired.
    bool IsTimeout() const;
    // Drops the registered actions and stops the time-out.
    void Dispose();

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace Tarnwick::Core
