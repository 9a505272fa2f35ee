#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

// The tutorial's swiping hand, as far as tip placement asks it: where the
// swipe starts and ends (in its container's space) and the hand's image.
// Its own swipe animation comes with the tutorial.
class HandCtrl : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Vector2 StartPos;
    engine::Vector2 EndPos;
    engine::Image* Shou = nullptr;
};
