#include "analytics/events/MediationAdEvents.h"

#include <exception>

#include "engine/core/Debug.h"

namespace Corvelle::Analysis {

engine::EventHandle AdInfoEvent::Add(Handler handler) {
    if (!handler) return 0;
    return event_.Add([handler = std::move(handler)](const Tarnwick::Api::AdInfo* info) {
        try {
            handler(info);
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    });
}

void AdInfoEvent::Remove(engine::EventHandle handle) { event_.Remove(handle); }

void AdInfoEvent::Invoke(const Tarnwick::Api::AdInfo* info) const { event_.Invoke(info); }

MediationAdEvents& MediationAdEvents::Instance() {
    static MediationAdEvents instance;
    return instance;
}

}  // namespace Corvelle::Analysis
