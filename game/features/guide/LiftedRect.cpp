/*
 * Records a rectangle's placement at construction and writes it back in Restore, which drops its
 * reference first so that a second call does nothing.
 */
#include "game/features/guide/LiftedRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

LiftedRect::LiftedRect(engine::RectTransform* rect) : _rect(rect) {
    if (!rect) return;
    _parent = engine::Ref<engine::Transform>(rect->Parent());
    _siblingIndex = rect->GetSiblingIndex();
    _anchorMin = rect->AnchorMin();
    _anchorMax = rect->AnchorMax();
    _pivot = rect->Pivot();
    _anchoredPosition = rect->AnchoredPosition();
    _sizeDelta = rect->SizeDelta();
    _z = rect->LocalPosition().z;
    _euler = rect->LocalEulerAngles();
    _scale = rect->LocalScale();
    _active = rect->GetGameObject()->ActiveSelf();
}

void LiftedRect::Restore() {
    auto* rect = _rect.Get();
    _rect = {};
    auto* parent = _parent.Get();
    if (!rect || !parent) return;
    // Parent and sibling place come first, because the anchors and the anchored position are
    // measured against the parent.
    rect->SetParent(parent, false);
    rect->SetSiblingIndex(_siblingIndex);
    rect->SetAnchorMin(_anchorMin);
    rect->SetAnchorMax(_anchorMax);
    rect->SetPivot(_pivot);
    rect->SetSizeDelta(_sizeDelta);
    rect->SetAnchoredPosition(_anchoredPosition);
    // The anchored position gives x and y only, so the recorded z is written over the local
    // position just worked out from it.
    const engine::Vector3 local = rect->LocalPosition();
    rect->SetLocalPosition({local.x, local.y, _z});
    rect->SetLocalEulerAngles(_euler);
    rect->SetLocalScale(_scale);
    rect->GetGameObject()->SetActive(_active);
}
