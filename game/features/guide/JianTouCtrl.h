#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The tutorial's arrow: bobs between StartPos and EndPos until disabled.
class JianTouCtrl : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr engine::Vector2 Move{0, 18};

    engine::Vector2 StartPos;
    engine::Vector2 EndPos;
    engine::Vector2 Offest;
    bool isAutoPlay = false;

    // From StartPos, the anchored y to EndPos.y and back, 0.7 s each way.
    void SetData();
    const engine::Tween& CurrentTween() const { return _tween; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Tween _tween;
};
