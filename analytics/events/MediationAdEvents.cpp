/*
 * Relays ad notifications from the mediation to the analytics listeners through one shared
 * MediationAdEvents object. Handlers are wrapped when they are added, so Invoke needs no error
 * handling of its own for them.
 */
#include "analytics/events/MediationAdEvents.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace Tarnwick::Api {

std::string ToString(AdFormat format) {
    switch (format) {
        case AdFormat::UnKnown: return "UnKnown";
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Reward: return "Reward";
    }
    return std::to_string(static_cast<int>(format));
}

std::string AdValue::ToString() const { return engine::Format("{0}: {1}, {2}: {3}", "Value", Value, "CurrencyCode", CurrencyCode); }

}  // namespace Tarnwick::Api

namespace Corvelle::Analysis {

engine::EventHandle AdInfoEvent::Add(Handler handler) {
    // An empty handler is refused with handle 0, since calling it would throw
    // std::bad_function_call on each notification.
    if (!handler) return 0;
    return event_.Add([handler = std::move(handler)](const Tarnwick::Api::AdInfo* info) {
        try {
            handler(info);
        } catch (...) {
            // The catch-all also covers thrown types not derived from std::exception, so the
            // remaining handlers still run.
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
