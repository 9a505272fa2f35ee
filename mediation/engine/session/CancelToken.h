#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Tarnwick::Core {

// Cancels once and tells whoever registered, in registration order; a token
// made from parents is cancelled with any of them. Main thread only.
class CancelToken : public std::enable_shared_from_this<CancelToken> {
public:
    static std::shared_ptr<CancelToken> Create(const std::vector<std::shared_ptr<CancelToken>>& parents = {});

    // Runs at once when already cancelled.
    void Register(std::function<void()> action);
    // Once only; an action that throws is logged and the others still run.
    void Cancel();
    bool IsCancelled() const { return _isCancelled; }
    // Drops the registered actions; the state stays.
    void Dispose() { _cancelAction.clear(); }

private:
    CancelToken() = default;
    std::vector<std::function<void()>> _cancelAction;
    bool _isCancelled = false;
};

using CancelTokenPtr = std::shared_ptr<CancelToken>;

}  // namespace Tarnwick::Core
