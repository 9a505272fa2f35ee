/*
 * Answers token and id requests from a queue that one worker thread empties in order. A request
 * reads its scripted outcome under the lock and queues a job, and Loop runs that job with the lock
 * released. A request scripted never to end is parked in a separate list instead. The thread
 * starts with the first job, ends in Stop and is started again by the next job. The id file has a
 * lock of its own, shared by the worker and KeptId.
 */
#include "platform/sdk/InstallationsService.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/Guid.h"

namespace platform::sdk {
namespace {

std::filesystem::path IdPath() {
    return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "firebase" / "installation_id";
}

std::mutex& IdMutex() {
    static std::mutex mutex;
    return mutex;
}

// A Firebase installation id: 22 characters of URL-safe base64 over 128
// random bits, whose first four bits are 0111 (so it starts with c to f).
std::string NewInstallationId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    auto bytes = engine::Guid::NewGuid().Bytes();
    bytes[0] = static_cast<std::uint8_t>(0x70 | (bytes[0] & 0x0F));
    std::string id;
    unsigned buffer = 0;
    int bits = 0;
    // Sixteen bytes give 21 whole characters and leave 2 bits over. Old bits shifted off the top
    // of the buffer don't matter, since the mask takes just six low bits.
    for (auto b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            id += kAlphabet[(buffer >> bits) & 0x3F];
        }
    }
    // The 2 bits left are padded with four zeros: binary 10 becomes 100000, index 32, the letter
    // g.
    if (bits > 0) id += kAlphabet[(buffer << (6 - bits)) & 0x3F];
    return id.substr(0, 22);
}

std::string ReadKeptId() {
    std::error_code ec;
    const auto path = IdPath();
    if (!std::filesystem::exists(path, ec)) return {};
    return engine::File::ReadAllText(path);
}

// The lock covers the read and the write together, so two first requests can't each make an id. An
// empty file counts as no id and is written anew.
std::string MadeOrKeptId() {
    std::lock_guard lock(IdMutex());
    auto id = ReadKeptId();
    if (!id.empty()) return id;
    id = NewInstallationId();
    std::error_code ec;
    std::filesystem::create_directories(IdPath().parent_path(), ec);
    engine::File::WriteAtomic(IdPath(), id);
    return id;
}

}  // namespace

// The mutex guards the fields below it; queued wakes the worker and idle wakes WaitIdle.
struct InstallationsService::Impl {
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::vector<std::function<void()>> unanswered;
    bool answering = false;
    bool stopping = false;
    std::thread worker;
    TokenOutcome outcome = TokenOutcome::Token;
    TokenOutcome idOutcome = TokenOutcome::Token;
    std::string token = TestToken;
    bool lastForceRefresh = false;

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Stopping alone doesn't end the loop: with two jobs still queued both are run, and
            // the next pass finds the queue empty and returns.
            queued.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping with nothing left
            auto job = std::move(jobs.front());
            jobs.pop_front();
            // Set before the lock is released: the last job has already left the queue, so without
            // this flag WaitIdle could return while its callback still runs.
            answering = true;
            // A callback may make a new request, which takes this same non-recursive mutex.
            lock.unlock();
            // A callback's failure is its own; the client thread goes on.
            try {
                job();
            } catch (...) {
            }
            lock.lock();
            answering = false;
            if (jobs.empty()) idle.notify_all();
        }
    }

    // Under the lock.
    void Queue(std::function<void()> job) {
        jobs.push_back(std::move(job));
        // Stop moves the thread out of worker, so the first job after a stop starts a new one.
        if (!worker.joinable()) worker = std::thread([this] { Loop(); });
        queued.notify_one();
    }

    // Joins the thread; the jobs already queued are answered first.
    void Stop() {
        // Joined through a local with the lock released, because Loop needs the lock to finish.
        // Not to be called from a callback: the worker can't join itself.
        std::thread old;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            old = std::move(worker);
        }
        queued.notify_all();
        if (old.joinable()) old.join();
        std::lock_guard lock(mutex);
        // Cleared so that a thread started later waits for more jobs instead of ending once its
        // queue is empty.
        stopping = false;
        idle.notify_all();
    }
};

InstallationsService::InstallationsService() : impl_(std::make_unique<Impl>()) {}

// The thread uses Impl's fields, and destroying a joinable std::thread ends the program, so it is
// joined first.
InstallationsService::~InstallationsService() { impl_->Stop(); }

InstallationsService& InstallationsService::DefaultInstance() {
    static InstallationsService instance;
    return instance;
}

// The answer is fixed here and not when the job runs, so a later SetTokenOutcome leaves requests
// already queued as they were.
void InstallationsService::GetTokenAsync(bool forceRefresh, TokenCallback callback) {
    auto& d = *impl_;
    std::lock_guard lock(d.mutex);
    d.lastForceRefresh = forceRefresh;
    InstallationTokenResult result;
    switch (d.outcome) {
        case TokenOutcome::NoCompletion:
            // The callback is held by a function that does nothing, which keeps what it owns alive
            // until the list is dropped.
            d.unanswered.push_back([callback = std::move(callback)] {});
            return;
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
    d.Queue([callback = std::move(callback), result = std::move(result)] {
        if (callback) callback(result);
    });
}

void InstallationsService::GetIdAsync(IdCallback callback) {
    auto& d = *impl_;
    std::lock_guard lock(d.mutex);
    const TokenOutcome outcome = d.idOutcome;
    if (outcome == TokenOutcome::NoCompletion) {
        d.unanswered.push_back([callback = std::move(callback)] {});
        return;
    }
    // The id is made, or read, on the client's thread, as the vendor's is.
    d.Queue([callback = std::move(callback), outcome] {
        InstallationIdResult result;
        switch (outcome) {
            case TokenOutcome::Token:
                result.Status = InstallationTokenStatus::Completed;
                result.Id = MadeOrKeptId();
                break;
            case TokenOutcome::Cancel: result.Status = InstallationTokenStatus::Canceled; break;
            // Fault ends here; NoCompletion has already returned above.
            default:
                result.Status = InstallationTokenStatus::Faulted;
                result.Error = "installation id unavailable";
                break;
        }
        if (callback) callback(result);
    });
}

std::string InstallationsService::KeptId() {
    std::lock_guard lock(IdMutex());
    return ReadKeptId();
}

void InstallationsService::SetTokenOutcome(TokenOutcome outcome, std::string token) {
    auto& d = *DefaultInstance().impl_;
    std::lock_guard lock(d.mutex);
    d.outcome = outcome;
    d.token = std::move(token);
}

void InstallationsService::SetIdOutcome(TokenOutcome outcome) {
    auto& d = *DefaultInstance().impl_;
    std::lock_guard lock(d.mutex);
    d.idOutcome = outcome;
}

// Parked requests don't hold this up. Called from a callback it would wait for ever, since
// answering stays true until that callback returns.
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
    // Stopped first, so that queued callbacks finish before the outcomes change. The kept id file
    // stays as it is.
    d.Stop();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(d.mutex);
        // Moved out so that the callbacks are destroyed after the lock is released; destroying
        // what they captured may run code that calls back in.
        dropped = std::move(d.unanswered);
        d.unanswered.clear();
        d.outcome = TokenOutcome::Token;
        d.idOutcome = TokenOutcome::Token;
        d.token = TestToken;
        d.lastForceRefresh = false;
    }
}

}  // namespace platform::sdk
