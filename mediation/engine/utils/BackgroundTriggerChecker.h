#pragma once

namespace Tarnwick::Core {

class TriggerData;

// Refuses an interstitial that would show too soon after the app came back
// to the foreground: the user did not ask for it, the return did.
class BackgroundTriggerChecker {
public:
    static constexpr int TriggerTimeThresholdFromBackground = 5;  // seconds

    static bool CanTrigger(const TriggerData& triggerData);
};

}  // namespace Tarnwick::Core
