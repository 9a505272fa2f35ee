#pragma once

namespace Tarnwick::Core::Debugger {

// Whether test ads are simulated in the game or requested for real.
enum class AdMonitorMode { None = 0, PrefabAd = 1, NormalAd = 2 };

}  // namespace Tarnwick::Core::Debugger
