/*
 * Keeps an object at a fixed local offset from Target and copies its z rotation in LateUpdate;
 * without a Target it stays where it is.
 */
#include "game/ui/widgets/VectorShadow.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"

void UITools::VectorShadow::Start() { _Rect = GetRectTransform(); }

void UITools::VectorShadow::LateUpdate() {
    if (!Target) return;
    auto* own = GetTransform();
    own->SetLocalPosition(Target->LocalPosition() + _Distance);
    own->SetLocalEulerAngles({0, 0, Target->EulerAngles().z});
}

void UITools::VectorShadow::RemapReferences(const engine::CloneMap& map) { Target = map.Remap(Target); }
