/*
 * Adds, removes and runs cancellation callbacks on the state that a source shares with its tokens.
 * The mutex guards the list, while the callbacks themselves run outside it.
 */
#include "engine/tasks/Cancellation.h"

#include "engine/core/Debug.h"

namespace engine {

void CancellationRegistration::Dispose() {
    if (auto s = state_.lock()) {
        std::lock_guard lock(s->mutex);
        std::erase_if(s->callbacks, [&](auto& p) { return p.first == id_; });
    }
    state_.reset();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    {
        std::lock_guard lock(state_->mutex);
        // Cancel sets the flag under this same lock, so a callback either joins the list Cancel
        // takes or runs below at once; it cannot fall between the two.
        if (!state_->cancelled.load()) {
            auto id = ++state_->nextId;
            state_->callbacks.emplace_back(id, std::move(callback));
            return CancellationRegistration(state_, id);
        }
    }
    callback();
    return {};
}

void CancellationTokenSource::Cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled.exchange(true)) return;
        // Taking the list out lets a callback call Register or Dispose without locking the mutex
        // twice.
        callbacks.swap(state_->callbacks);
    }
    for (auto& [id, cb] : callbacks) {
        try {
            cb();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
