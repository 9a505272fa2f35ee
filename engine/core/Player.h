#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"

namespace engine {

// The frame loop. One per process; everything that runs per frame hangs on
// its phase events. Phases of one frame, in order: begin frame (the
// platform's events are read), first frame (once), update (posted callbacks, then resumed waits, then update handlers),
// late update, will-render-canvases, render, end of frame.
class Player {
public:
    static Player& Instance();

    // Clock and stepping. In manual mode each RunFrame first advances the
    // manual clock by the fixed step (if the step is positive).
    void UseRealClock();
    void UseManualClock(double fixedStep);
    const Clock& GetClock() const { return *clock_; }
    ManualClock* Manual() { return manual_; }
    bool IsManual() const { return manual_ != nullptr; }
    double FixedStep() const { return fixedStep_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Runs the start-up hooks (RuntimeInitialize) that have not run yet; the
    // first frame does so itself if the app did not.
    void RunStartupHooks();
    // Runs one frame.
    void RunFrame();
    // Advances the manual clock by `seconds` and runs one frame (tests).
    void Step(double seconds);
    // Runs frames until Quit is requested or `maxFrames` ran (negative: no
    // limit); a quit signal (QuitSignals) between frames leaves as
    // QuitAsAPhoneDoes. With the real clock, sleeps to keep the target frame rate;
    // after a frame that asked for no next one (nothing moved, nothing
    // waits on frames) it waits for input or the earliest deadline asked
    // for, at most MaxIdle, instead. Time still follows the clock: no idle
    // wait is longer than the longest frame time counts.
    int Run(int maxFrames = -1);

    // Idle waiting. During a frame, whatever moves or polls asks for the
    // next frame; whatever waits for a time asks for a frame by then
    // (seconds of real time from now). Both are forgotten at each frame.
    static constexpr double MaxIdle = 0.1;
    void RequestFrame() { RequestFrameIn(0.0); }
    void RequestFrameIn(double seconds);
    // Seconds of real time until the frame asked for soonest; infinite when
    // none was.
    double NextFrameIn() const;
    // How Run waits when idle: `wait` blocks for up to its seconds or until
    // input or `wake` (callable from any thread) ends it. The screen's back
    // end sets these; without them Run keeps the frame rate.
    void SetIdleWait(std::function<void(double)> wait, std::function<void()> wake);
    // Ends an idle wait early; any thread (work posted to the main thread).
    void Wake();

    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // As a phone's app is left for good: focus goes, the app goes to the
    // background (where the game saves), then the player quits.
    void QuitAsAPhoneDoes();
    bool IsRunningFrame() const { return inFrame_; }

    // App events, as the platform reports them.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    bool IsPaused() const { return paused_; }
    bool HasFocus() const { return focused_; }
    bool HasStarted() const { return started_; }

    Event<> OnBeginFrame;
    Event<> OnFirstFrame;
    Event<> OnUpdate;
    Event<> OnLateUpdate;
    Event<> OnWillRenderCanvases;
    Event<> OnRender;
    Event<> OnEndOfFrame;
    Event<bool> OnPause;
    Event<bool> OnFocus;
    Event<> OnQuit;

    // Back to a fresh process state (tests): clears handlers, start-up hooks,
    // posted work, pending waits and time, and binds the calling thread as
    // main thread.
    void Reset();

private:
    Player();
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    double fixedStep_ = 0.0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool inFrame_ = false;
    double frameDue_ = std::numeric_limits<double>::infinity();  // clock time
    std::function<void(double)> idleWait_;
    std::function<void()> idleWake_;
    std::mutex wakeMutex_;
};

}  // namespace engine
