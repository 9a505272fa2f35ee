/*
 * Drives the process frame by frame: Run paces the loop, RunFrame moves time on and raises the
 * phase events, and Step runs one frame with a chosen time step. They share one clock, and
 * switching it restarts Time. Code that needs another frame says so through RequestFrameIn, and
 * Run uses the earliest such deadline to choose between idling and keeping the frame rate. Quit
 * only sets a flag, which RunFrame turns into OnQuit once its frame is over.
 */
#include "engine/core/Player.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/HeapReturn.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/RuntimeInitialize.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

Player& Player::Instance() {
    static Player p;
    return p;
}

// Binds the thread that first calls Instance as the main thread, so that call belongs on the
// thread that runs the frames.
Player::Player() : clock_(std::make_unique<RealClock>()) {
    MainThreadDispatcher::Instance().BindToCurrentThread();
    Time::Reset(clock_->Now());
}

void Player::UseRealClock() {
    clock_ = std::make_unique<RealClock>();
    manual_ = nullptr;
    fixedStep_ = 0.0;
    Time::Reset(clock_->Now());
}

void Player::UseManualClock(double fixedStep) {
    auto manual = std::make_unique<ManualClock>();
    // A plain view of the clock that clock_ owns, so the two must change together.
    manual_ = manual.get();
    clock_ = std::move(manual);
    fixedStep_ = fixedStep;
    Time::Reset(0.0);
}

namespace {
// Logs what escapes Invoke, so a throw in one phase does not stop the phases after it.
template <typename E>
void Raise(const E& e) {
    try {
        e.Invoke();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}
}  // namespace

void Player::RunStartupHooks() { RuntimeInitialize::RunAll(); }

void Player::RunFrame() {
    if (!started_) RunStartupHooks();
    if (manual_ && fixedStep_ > 0.0) manual_->Advance(fixedStep_);
    inFrame_ = true;
    // Cleared before the phases, so that the requests made during this frame time the next one.
    frameDue_ = std::numeric_limits<double>::infinity();
    Time::BeginFrame(clock_->Now(), manual_ == nullptr);
    Raise(OnBeginFrame);
    if (!started_) {
        started_ = true;
        Raise(OnFirstFrame);
    }
    MainThreadDispatcher::Instance().Drain();
    TaskScheduler::Instance().Tick();
    Raise(OnUpdate);
    Raise(OnLateUpdate);
    Raise(OnWillRenderCanvases);
    Raise(OnRender);
    Raise(OnEndOfFrame);
    HeapReturn::AfterFrame();
    inFrame_ = false;
    if (quitRequested_) SendQuit();
}

void Player::Step(double seconds) {
    if (manual_) manual_->Advance(seconds);
    // RunFrame would add the fixed step on top: with a step of 0.02, Step(0.5) moves the clock by
    // 0.5, not 0.52.
    auto step = fixedStep_;
    fixedStep_ = 0.0;
    RunFrame();
    fixedStep_ = step;
}

int Player::Run(int maxFrames) {
    int frames = 0;
    using clock = std::chrono::steady_clock;
    // Frames are paced against a schedule, not each from its own start: a
    // sleep that overruns is made up by the next frame, so a busy screen
    // keeps the target rate instead of losing a little every frame.
    clock::time_point due = clock::now();
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        if (QuitSignals::Received()) {
            QuitAsAPhoneDoes();
            break;
        }
        auto begin = clock::now();
        RunFrame();
        ++frames;
        if (manual_ || quitRequested_) continue;
        const double budget = targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0;
        if (idleWait_ && MainThreadDispatcher::Instance().Pending() == 0) {
            // Idle: no earlier than the frame rate allows, no later than
            // asked for, and never so long that the clamped frame time
            // would lose time.
            double spent = std::chrono::duration<double>(clock::now() - begin).count();
            double wait = std::min({NextFrameIn(), MaxIdle, Time::MaximumDeltaTime()});
            // At 60 fps with 4 ms spent, about 12.7 ms of the budget are left: a wait of 100 ms
            // idles, while a requested frame (wait 0) goes to the pacing below.
            if (wait > budget - spent && wait > 0.0) idleWait_(wait);
        }
        if (budget > 0.0) {
            const auto want = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(budget));
            const auto now = clock::now();
            // At 60 fps a first frame of 20 ms passes its due time of 16.7 and does not sleep; the
            // next one is still due at 33.3.
            due += want;
            // A frame more than one late (a long one, an idle wait) starts the schedule afresh.
            if (due + want < now) due = now;
            if (due > now) std::this_thread::sleep_until(due);
        }
    }
    return frames;
}

void Player::RequestFrameIn(double seconds) {
    double due = clock_->Now() + std::max(0.0, seconds);
    if (due < frameDue_) frameDue_ = due;
}

double Player::NextFrameIn() const { return std::max(0.0, frameDue_ - clock_->Now()); }

void Player::SetIdleWait(std::function<void(double)> wait, std::function<void()> wake) {
    const bool waits = static_cast<bool>(wait);
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        idleWait_ = std::move(wait);
        idleWake_ = std::move(wake);
    }
    if (waits) {
        MainThreadDispatcher::Instance().SetWakeHook([this] { Wake(); });
    } else {
        MainThreadDispatcher::Instance().SetWakeHook({});
    }
}

// The callback runs under the lock, so SetIdleWait cannot replace it midway; it must not call back
// into either method.
void Player::Wake() {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    if (idleWake_) idleWake_();
}

void Player::Quit() { quitRequested_ = true; }

void Player::QuitAsAPhoneDoes() {
    if (focused_) SendFocus(false);
    if (!paused_) SendPause(true);
    Quit();
}

void Player::SendPause(bool paused) {
    paused_ = paused;
    OnPause.Invoke(paused);
}

void Player::SendFocus(bool focused) {
    focused_ = focused;
    OnFocus.Invoke(focused);
}

void Player::SendQuit() {
    quitRequested_ = true;
    if (quitSent_) return;
    // Set before the handlers run, so a handler that calls SendQuit does not raise OnQuit again.
    quitSent_ = true;
    Raise(OnQuit);
}

void Player::Reset() {
    OnBeginFrame.Clear();
    OnFirstFrame.Clear();
    OnUpdate.Clear();
    OnLateUpdate.Clear();
    OnWillRenderCanvases.Clear();
    OnRender.Clear();
    OnEndOfFrame.Clear();
    OnPause.Clear();
    OnFocus.Clear();
    OnQuit.Clear();
    RuntimeInitialize::Reset();
    TaskScheduler::Instance().Clear();
    MainThreadDispatcher::Instance().Clear();
    MainThreadDispatcher::Instance().BindToCurrentThread();
    quitRequested_ = quitSent_ = started_ = paused_ = false;
    frameDue_ = std::numeric_limits<double>::infinity();
    SetIdleWait({}, {});
    focused_ = true;
    targetFrameRate_ = 60;
    Time::SetTimeScale(1.0);
    // Leaves a manual clock with no step: time stands still until Step or the clock itself
    // advances it.
    UseManualClock(0.0);
}

}  // namespace engine
