#pragma once
#include "engine/core/Math.h"

// What a badge photo (an app-shell widget) asks of the layers above it: the
// click report and the place view, a feature. Reached through
// Wired<IBadgePhotoHost>; with nothing wired a click does nothing.
class IBadgePhotoHost {
public:
    virtual void ReportDisplayCheckClick(int placeId, bool isBgUnlock, bool isBadgeUnlock) = 0;
    // Opens the place view grown from `startPos` (world x and y).
    virtual void OpenBadgeCheck(int id, engine::Vector2 startPos, bool isShadow) = 0;

protected:
    ~IBadgePhotoHost() = default;
};
