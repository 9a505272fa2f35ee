/*
 * Runs one endless y tween on the arrow's rectangle: SetData kills the running tween and starts
 * afresh from the current StartPos and EndPos, and disabling ends it.
 */
#include "game/features/guide/JianTouCtrl.h"

#include "engine/anim/Tweens.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

void JianTouCtrl::Start() {
    if (isAutoPlay) SetData();
}

void JianTouCtrl::SetData() {
    auto* rect = GetRectTransform();
    rect->SetAnchoredPosition(StartPos);
    if (_tween) _tween.Kill();
    engine::Ref<engine::RectTransform> ref(rect);
    _tween = engine::Tweens::To([ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
                                [ref](float y) {
                                    // x is read back on each update, so only y is driven and
                                    // EndPos.x has no effect.
                                    if (ref) ref->SetAnchoredPosition({ref->AnchoredPosition().x, y});
                                },
                                EndPos.y, 0.7f)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(rect);
}

void JianTouCtrl::OnDisable() {
    if (_tween) _tween.Kill();
    _tween = {};
}
