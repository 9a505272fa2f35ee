/*
 * Waits in a detached task, then moves its own rectangle by the reverse of the notch shift in
 * UIAdapter::Adapting.
 */
#include "game/ui/window/CovertAdapt.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "game/ui/window/UIAdapter.h"

void CovertAdapt::Start() { Undo(engine::Ref<CovertAdapt>(this)).Forget(); }

engine::Task<> CovertAdapt::Undo(engine::Ref<CovertAdapt> self) {
    engine::Task<> wait = engine::Delay(90);
    co_await wait;
    // The object may be destroyed during the wait, so the reference is tested before its rectangle
    // is touched.
    if (!self) co_return;
    auto* rect = self->GetRectTransform();
    if (rect->AnchorMax().y > rect->AnchorMin().y) {
        auto max = rect->OffsetMax();
        rect->SetOffsetMax({max.x, max.y + UIAdapter::AdapterNotch});
    } else {
        rect->SetAnchoredPosition(rect->AnchoredPosition() - UIAdapter::AdapterNotchVec2);
    }
}
