/*
 * Keeps the start handlers in an immutable list behind an atomic pointer. Adding or removing
 * copies the list, changes the copy and swaps it in, while raising walks whichever list it loaded.
 * No lock is held, so a handler may itself add or remove handlers while it runs.
 */
#include "mediation/bridge/protocol/InitializedCallback.h"

#include <algorithm>

namespace Tarnwick::Plugins2::Protocol {

engine::EventHandle InitializedCallback::AddInitializeEvent(Handler handler) {
    // Handles start at 1, so 0 is free to mean that nothing was added.
    if (!handler) return 0;
    const auto handle = ++_nextHandle;
    auto added = std::make_shared<const Handler>(std::move(handler));
    auto current = _handlers.load();
    for (;;) {
        auto next = std::make_shared<Handlers>(*current);
        next->emplace_back(handle, added);
        // When another thread swapped first, the exchange reloads current and the loop copies that
        // newer list, so neither change is lost.
        if (_handlers.compare_exchange_weak(current, std::shared_ptr<const Handlers>(std::move(next)))) return handle;
    }
}

void InitializedCallback::RemoveInitializeEvent(engine::EventHandle handle) {
    auto current = _handlers.load();
    for (;;) {
        auto next = std::make_shared<Handlers>(*current);
        auto it = std::find_if(next->begin(), next->end(), [&](const auto& entry) { return entry.first == handle; });
        if (it == next->end()) return;
        next->erase(it);
        if (_handlers.compare_exchange_weak(current, std::shared_ptr<const Handlers>(std::move(next)))) return;
    }
}

void InitializedCallback::OnInitialized(bool succeed) {
    // The snapshot keeps the list alive during the loop; a handler removed meanwhile is still
    // called this time.
    const auto handlers = _handlers.load();
    for (const auto& [handle, handler] : *handlers) (*handler)(succeed);
}

}  // namespace Tarnwick::Plugins2::Protocol
