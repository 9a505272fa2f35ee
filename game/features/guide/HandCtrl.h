#pragma once
#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

// The tutorial's swiping hand: fades in at StartPos, moves to EndPos and
// fades out, over and over; hidden while the finger is on the hole.
class HandCtrl : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Vector2 StartPos;
    engine::Vector2 EndPos;
    engine::Image* Shou = nullptr;

    void OpenShou();
    void CloseShou();
    bool IsMoving() const { return _tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Sequence _tween;
    engine::Tween _delay;
};
