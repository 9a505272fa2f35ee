#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace Tarnwick::Plugins2::Protocol {

// Told once when a native start (the plug-in's or a network's) has ended.
// Handlers may be added and removed from any thread.
class IInitializedCallback {
public:
    using Handler = std::function<void(bool succeed)>;
    virtual ~IInitializedCallback() = default;
    virtual engine::EventHandle AddInitializeEvent(Handler handler) = 0;
    virtual void RemoveInitializeEvent(engine::EventHandle handle) = 0;
    // Raises the event when it has handlers.
    virtual void OnInitialized(bool succeed) = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
