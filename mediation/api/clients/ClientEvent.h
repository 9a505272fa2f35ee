#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Event.h"

namespace Tarnwick::Core {

// An event of a times client: handlers are added and removed from any
// thread (requests and ads subscribe while the plug-in may be answering),
// and raised on the main thread. A handler removed before a raise is not
// called by it; one added during a raise waits for the next.
template <typename... Args>
class ClientEvent {
public:
    using Handler = std::function<void(Args...)>;

    engine::EventHandle Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(_mutex);
        const auto id = ++_nextId;
        _entries.push_back({id, std::make_shared<Handler>(std::move(handler)), std::make_shared<std::atomic<bool>>(true)});
        return id;
    }

    void Remove(engine::EventHandle id) {
        std::lock_guard lock(_mutex);
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _entries.end()) return;
        it->alive->store(false);
        _entries.erase(it);
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        for (auto& entry : _entries) entry.alive->store(false);
        _entries.clear();
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _entries.size();
    }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _entries;
        }
        for (const auto& entry : snapshot) {
            if (entry.alive->load()) (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        engine::EventHandle id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<std::atomic<bool>> alive;
    };

    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    engine::EventHandle _nextId = 0;
};

// Raises one of a pair of outcome events (loaded or failed, say), then
// clears both: a client delivers one outcome of the pair.
template <typename Raised, typename Other, typename... Args>
void RaiseOnce(Raised& raised, Other& other, const Args&... args) {
    raised.Invoke(args...);
    raised.Clear();
    other.Clear();
}

}  // namespace Tarnwick::Core
