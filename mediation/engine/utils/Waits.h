#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/tasks/Task.h"

namespace Tarnwick::Core {

// A wait the frame loop polls once a frame until KeepWaiting is false.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
    // These waits run once: a restart throws std::logic_error "Not Support Reset".
    virtual void Reset();

    // Runs the wait on the frame loop (main thread); the task completes in
    // the update of the frame whose poll ends it.
    static engine::Task<> Wait(std::shared_ptr<YieldInstruction> instruction);
};

// `seconds` of game time from the first poll, or until cancelled.
class CancellationWaitForSeconds : public YieldInstruction {
public:
    explicit CancellationWaitForSeconds(double seconds) : _seconds(seconds) {}
    bool KeepWaiting() override;
    void Cancel() { _canceled = true; }
    bool Canceled() const { return _canceled; }

private:
    double _seconds;
    std::optional<double> _deadline;
    bool _canceled = false;
};

// `frameCount` frames' worth of real time: each the last unscaled frame
// time, at most 0.05 s.
class WaitForFrames : public YieldInstruction {
public:
    explicit WaitForFrames(int frameCount) : _frameCount(frameCount) {}
    bool KeepWaiting() override;

private:
    int _frameCount;
    std::optional<double> _deadline;
};

// Asks `predicate` at the first poll, then at most once per interval of game
// time, until it holds; `checkAction` hears each answer.
class WaitUntilWithInterval : public YieldInstruction {
public:
    WaitUntilWithInterval(std::function<bool()> predicate, double intervalSeconds,
                          std::function<void(bool)> checkAction = nullptr)
        : _predicate(std::move(predicate)), _interval(intervalSeconds), _checkAction(std::move(checkAction)) {}
    bool KeepWaiting() override;
    bool Completed() const { return _completed; }

private:
    std::function<bool()> _predicate;
    double _interval;
    std::function<void(bool)> _checkAction;
    std::optional<double> _lastCheck;
    bool _completed = false;
};

}  // namespace Tarnwick::Core
