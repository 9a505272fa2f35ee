/*
 * Passes a cancellation from parent tokens to their children: a child registers a weak callback
 * with its parents, and Cancel runs what Register collected.
 */
#include "mediation/engine/session/CancelToken.h"

#include <exception>

#include "engine/core/Debug.h"

namespace Tarnwick::Core {

// With a parent already cancelled, Register runs the callback at once and the child is returned
// cancelled.
std::shared_ptr<CancelToken> CancelToken::Create(const std::vector<std::shared_ptr<CancelToken>>& parents) {
    std::shared_ptr<CancelToken> token(new CancelToken());
    for (const auto& parent : parents) {
        if (!parent) continue;
        // Weakly: a parent outlives many short-lived children.
        parent->Register([child = std::weak_ptr<CancelToken>(token)] {
            if (auto alive = child.lock()) alive->Cancel();
        });
    }
    return token;
}

void CancelToken::Register(std::function<void()> action) {
    if (!action) return;
    if (_isCancelled) {
        action();
        return;
    }
    _cancelAction.push_back(std::move(action));
}

void CancelToken::Cancel() {
    if (_isCancelled) return;
    // Set before the actions run, so a nested Cancel returns and a nested Register runs its action
    // at once.
    _isCancelled = true;
    // Moved out, so an action that calls Dispose cannot change the list being walked.
    auto actions = std::move(_cancelAction);
    _cancelAction.clear();
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace Tarnwick::Core
