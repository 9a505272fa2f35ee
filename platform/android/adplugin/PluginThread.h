#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform::android {

// The ad plug-in's own thread: it runs work when it falls due on the
// engine's real-time clock. The worker never reads the clock itself (the
// manual clock of a headless run belongs to the main thread): the main
// thread publishes the time (Publish), at every frame and every call, and
// the worker runs, in order of due time and then of scheduling, what is
// due by the last time published.
class PluginThread {
public:
    PluginThread() = default;
    ~PluginThread() { Stop(); }
    PluginThread(const PluginThread&) = delete;
    PluginThread& operator=(const PluginThread&) = delete;

    // Main thread: the engine's real time now.
    void Publish(double now);
    double Now() const;

    // Runs `work` on the thread `delaySeconds` after the last published
    // time; returns its ticket.
    std::uint64_t Schedule(double delaySeconds, std::function<void()> work);
    // Blocks until the work of `ticket` has run or was dropped, at most
    // `timeoutSeconds`; false when it timed out.
    bool WaitFor(std::uint64_t ticket, double timeoutSeconds);
    // Blocks until nothing due by the published time is left to run.
    void WaitIdle();
    // The earliest due time waiting; none when nothing waits.
    std::optional<double> NextDue() const;
    bool IsPluginThread() const { return std::this_thread::get_id() == workerId_; }

    // Drops what waits and joins the thread after the work under way.
    void Stop();

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> work_;
    double now_ = 0;
    std::uint64_t nextTicket_ = 1;
    std::uint64_t running_ = 0;  // the ticket being run; 0: none
    bool stopping_ = false;
    std::thread worker_;
    std::thread::id workerId_;
};

}  // namespace platform::android
