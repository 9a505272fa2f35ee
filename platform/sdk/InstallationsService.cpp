#include "platform/sdk/InstallationsService.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform::sdk {

struct InstallationsService::Impl {
    struct Job {
        TokenCallback callback;
        InstallationTokenResult result;
    };

    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::vector<TokenCallback> unanswered;
    bool answering = false;
    bool stopping = false;
    std::thread worker;
    TokenOutcome outcome = TokenOutcome::Token;
    std::string token = TestToken;
    bool lastForceRefresh = false;

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            queued.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping with nothing left
            Job job = std::move(jobs.front());
            jobs.pop_front();
            answering = true;
            lock.unlock();
            // A callback's failure is its own; the client thread goes on.
            try {
                if (job.callback) job.callback(job.result);
            } catch (...) {
            }
            lock.lock();
            answering = false;
            if (jobs.empty()) idle.notify_all();
        }
    }

    // Joins the thread; the jobs already queued are answered first.
    void Stop() {
        std::thread old;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            old = std::move(worker);
        }
        queued.notify_all();
        if (old.joinable()) old.join();
        std::lock_guard lock(mutex);
        stopping = false;
        idle.notify_all();
    }
};

InstallationsService::InstallationsService() : impl_(std::make_unique<Impl>()) {}

InstallationsService::~InstallationsService() { impl_->Stop(); }

InstallationsService& InstallationsService::DefaultInstance() {
    static InstallationsService instance;
    return instance;
}

void InstallationsService::GetTokenAsync(bool forceRefresh, TokenCallback callback) {
    auto& d = *impl_;
    std::lock_guard lock(d.mutex);
    d.lastForceRefresh = forceRefresh;
    InstallationTokenResult result;
    switch (d.outcome) {
        case TokenOutcome::NoCompletion: d.unanswered.push_back(std::move(callback)); return;
        case TokenOutcome::Token:
            result.Status = InstallationTokenStatus::Completed;
            result.Token = d.token;
            break;
        case TokenOutcome::Cancel: result.Status = InstallationTokenStatus::Canceled; break;
        case TokenOutcome::Fault:
            result.Status = InstallationTokenStatus::Faulted;
            result.Error = "installation token unavailable";
            break;
    }
    d.jobs.push_back({std::move(callback), std::move(result)});
    if (!d.worker.joinable()) d.worker = std::thread([&d] { d.Loop(); });
    d.queued.notify_one();
}

void InstallationsService::SetTokenOutcome(TokenOutcome outcome, std::string token) {
    auto& d = *DefaultInstance().impl_;
    std::lock_guard lock(d.mutex);
    d.outcome = outcome;
    d.token = std::move(token);
}

void InstallationsService::WaitIdle() {
    auto& d = *DefaultInstance().impl_;
    std::unique_lock lock(d.mutex);
    d.idle.wait(lock, [&] { return d.jobs.empty() && !d.answering; });
}

bool InstallationsService::LastForceRefresh() {
    auto& d = *DefaultInstance().impl_;
    std::lock_guard lock(d.mutex);
    return d.lastForceRefresh;
}

void InstallationsService::Reset() {
    auto& d = *DefaultInstance().impl_;
    d.Stop();
    std::vector<TokenCallback> dropped;
    {
        std::lock_guard lock(d.mutex);
        dropped = std::move(d.unanswered);
        d.unanswered.clear();
        d.outcome = TokenOutcome::Token;
        d.token = TestToken;
        d.lastForceRefresh = false;
    }
}

}  // namespace platform::sdk
