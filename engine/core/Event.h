#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; Remove takes it back. 0 is never handed out.
using EventHandle = std::uint64_t;

// A multicast delegate. Handlers added or removed while the event is being
// raised take effect from the next Invoke; a removed handler is never called
// after Remove returns, even within the running Invoke.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        if (!handler) return 0;
        auto id = ++nextId_;
        entries_->push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Remove(EventHandle id) {
        auto& list = *entries_;
        auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
        if (it == list.end()) return;
        *it->alive = false;
        list.erase(it);
    }

    void Clear() {
        for (auto& e : *entries_) *e.alive = false;
        entries_->clear();
    }

    std::size_t Count() const { return entries_->size(); }
    bool Empty() const { return entries_->empty(); }

    void Invoke(Args... args) const {
        if (entries_->empty()) return;
        auto snapshot = *entries_;  // copies share the alive flags
        for (auto& e : snapshot) {
            if (*e.alive) (*e.handler)(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventHandle id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    EventHandle nextId_ = 0;
};

}  // namespace engine
