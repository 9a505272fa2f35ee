#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "core/analysis/EventParameter.h"

namespace Tarnwick::Core {

// Finds out that the process ended while a full-screen ad was on screen: a
// note goes to the preferences when the app leaves during an ad, goes away
// when it returns, and a note left at the next launch is reported.
class FullscreenAdKilledHelper {
public:
    static constexpr const char* KeyFullscreenKilledInfo = "lib_zt_fullscreen_ad_killed_info";

    // Every ad analytics event; only a full-screen show event is kept.
    static void OnAdAnalyticsEventSend(Tarnwick::Api::AdFormat adFormat, const std::string& eventName,
                                       const std::vector<Corvelle::Analysis::EventParameter>& parameters);
    // A full-screen ad starts to show: its format and the time, so a note
    // can be written even before a show event's parameters were kept.
    static void OnFullScreenAdShow(Tarnwick::Api::AdFormat adFormat);
    // Once, in the mediation's start-up.
    static void OnApplicationLaunch();
    static void OnApplicationPause();
    static void OnApplicationResume();
    static void SendEvent();
    // Tests: forget the remembered show.
    static void Reset();
};

}  // namespace Tarnwick::Core
