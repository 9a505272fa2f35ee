/*
 * Cooperative cancellation: a source and its tokens share one state, the source sets its flag, and
 * code holding a token polls the flag, throws on it or registers a callback. Nothing is
 * interrupted by force, and no member clears the flag again.
 */
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {
struct CancellationState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    // Incremented before use, so the first registration gets 1 and 0 stays the id of an empty one.
    std::uint64_t nextId = 0;
};
}  // namespace detail

class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> s, std::uint64_t id) : state_(std::move(s)), id_(id) {}
    void Dispose();

private:
    // Weak, so a registration kept for long does not prolong the state; once the source and its
    // tokens are gone, Dispose has nothing to remove.
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// A view of a source's cancel flag; a default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    // A default token has no state, so it answers false here and its Register drops the callback.
    bool IsCancellationRequested() const { return state_ && state_->cancelled.load(); }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs `callback` when the source is cancelled (at once if it already is).
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled.load(); }
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
