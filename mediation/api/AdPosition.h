#pragma once

namespace Tarnwick::Api {

// Where a banner sits on the screen.
enum class AdPosition { Top = 0, Bottom = 1, Center = 6 };

// Options of one full-screen trigger.
struct TriggerParams {
    bool IgnoreBackgroundTriggerCheck = false;
};

}  // namespace Tarnwick::Api
