/*
 * Keeps the busy indicator turning from bind to unbind, and does nothing without a spinner.
 */
#include "game/services/UIAdLoadView.h"

#include "engine/anim/Tweens.h"

void UIAdLoadView::OnBind() {
    if (!Spinner) return;
    // A checked reference, since the tween could otherwise reach a destroyed spinner.
    engine::Ref<engine::RectTransform> spinner = Spinner;
    // Unscaled, so a paused game still shows it turning.
    _spin = engine::Tweens::Float(0.0f, -360.0f, 1.2f,
                                  [spinner](float angle) {
                                      if (auto* s = spinner.Get()) s->SetLocalEulerAngles({0.0f, 0.0f, angle});
                                  })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetUpdate(true);
}

// The endless loop has to be stopped by hand.
void UIAdLoadView::OnUnbind() { _spin.Kill(); }
