#pragma once

#include "engine/core/Math.h"
#include "mediation/api/AdPosition.h"
#include "mediation/engine/models/AdSize.h"

namespace Tarnwick::Plugins2::Editor {

// Where the simulated banner sits on the design canvas (1080 x 1920, y
// down from the top): its size from dp, its anchor from the position, and
// the vertical margins stored for its size, in dp as the size is.
class BannerComponent {
public:
    void Configure(const Tarnwick::Core::AdSize& adSize, Tarnwick::Api::AdPosition adPosition, bool padDevice);
    // The banner's rectangle in canvas units.
    const engine::Rect& CanvasRect() const { return _rect; }
    // The same in the debug box's 480 x 960 design space.
    engine::Rect BoxRect() const;

private:
    engine::Rect _rect{};
};

}  // namespace Tarnwick::Plugins2::Editor
