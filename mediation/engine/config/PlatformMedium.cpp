/*
 * Orders, copies and prints a placement's network units. The printed extras depend on the monitor
 * mode at the moment of the call, so the same unit can give two different texts.
 */
#include "mediation/engine/config/PlatformMedium.h"

#include "engine/core/Format.h"
#include "mediation/api/debugger/AdMonitorHelper.h"

namespace Tarnwick::Core {

std::string MediumExtras::ToString() const {
    if (!Debugger::AdMonitorHelper::IsMonitorAdOn()) return engine::Format("{0}: {1}", "ecpm", ecpm);
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}, {12}: {13}", "ecpm", ecpm,
                          "biddingLoadTime", biddingLoadTime, "biddingMonitorSuccess", biddingMonitorSuccess,
                          "loadTime", loadTime, "monitorSuccess", monitorSuccess, "returnECpm", returnECpm,
                          "showSuccess", showSuccess);
}

int PlatformMedium::CompareTo(const PlatformMedium& other) const {
    // An eCPM of 2.0 against another's 1.5 gives -1, which puts this unit first; 1.5 against 2.0
    // gives 1, and equal values give 0.
    const float mine = extra_data.ecpm;
    const float theirs = other.extra_data.ecpm;
    return theirs < mine ? -1 : (mine < theirs ? 1 : 0);
}

PlatformMedium PlatformMedium::Clone2Adx() const {
    // Both placement ids and the eCPM carry over; what follows changes only the copy.
    PlatformMedium clone = *this;
    clone.SetPlatform(Tarnwick::Api::Platform::Adx);
    clone.Index = 0;
    if (Debugger::AdMonitorHelper::IsMonitorAdOn()) clone.extra_data.monitorSuccess = false;
    return clone;
}

std::string PlatformMedium::ToString() const {
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "platform_id", platform_id, "placement_app_id",
                          placement_app_id, "placement_id", placement_id, "extra_data", extra_data.ToString());
}

}  // namespace Tarnwick::Core
