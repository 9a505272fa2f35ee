/*
 * Copies one unit's simulated load and show outcome out of its extras, provided the ad monitor is
 * switched on.
 */
#include "mediation/bridge/editor/SingleMediumLoadMonitor.h"

#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Plugins2::Editor {

SingleMediumLoadMonitor SingleMediumLoadMonitor::From(const Tarnwick::Core::Api::RequestParameter&,
                                                      const Tarnwick::Core::Api::AdParameter& adParam) {
    SingleMediumLoadMonitor monitor;
    if (!Tarnwick::Core::Mediation::IsMonitorAdOn()) return monitor;
    const auto& extras = adParam.Medium.ExtraData();
    // The values are copied, so a monitor already made does not follow later changes to the
    // extras.
    monitor.BiddingLoadTime = extras.biddingLoadTime;
    monitor.BiddingSuccess = extras.biddingMonitorSuccess;
    monitor.Success = extras.monitorSuccess;
    monitor.LoadTime = extras.loadTime;
    monitor.ECpm = extras.returnECpm;
    monitor.ShowSuccess = extras.showSuccess;
    return monitor;
}

}  // namespace Tarnwick::Plugins2::Editor
