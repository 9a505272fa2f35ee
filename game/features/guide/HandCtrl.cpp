/*
 * Loops a swipe hint by fading and moving one image with a tween sequence. OnEnable starts it
 * after a short delay through OpenShou, and LateUpdate hides it while the pointer is held on the
 * guide's hole and brings it back on release. The delay and the sequence are both killed on
 * disable and on destroy, so neither goes on acting on a hidden hand.
 */
#include "game/features/guide/HandCtrl.h"

#include "engine/anim/Tweens.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "game/features/guide/GuideMgr.h"

namespace {

// The first finger, or the mouse: held now, and let go this frame.
bool PointerHeld() {
    // With touch support only the first finger counts and the mouse is never read. An ended or
    // cancelled touch is still listed for that frame, so its phase decides.
    if (engine::Input::TouchSupported()) {
        if (engine::Input::TouchCount() == 0) return false;
        const auto phase = engine::Input::GetTouch(0).phase;
        return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
    }
    return engine::Input::GetMouseButton(0);
}

bool PointerReleased() {
    if (engine::Input::TouchSupported()) {
        if (engine::Input::TouchCount() == 0) return false;
        const auto phase = engine::Input::GetTouch(0).phase;
        return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
    }
    return engine::Input::GetMouseButtonUp(0);
}

}  // namespace

void HandCtrl::OnEnable() {
    Shou = GetGameObject()->GetComponent<engine::Image>();
    engine::Ref<HandCtrl> self(this);
    // A delay left from an earlier enable is dropped, so only one opening is ever waiting.
    _delay.Kill();
    _delay = engine::Tweens::DelayedCall(0.2f, [self] {
        if (self) self->OpenShou();
    }, false);
}

void HandCtrl::OpenShou() {
    // The guide may have ended during the delay, in which case the hand stays hidden.
    if (!GuideMgr::Instance().IsGuiding() || !Shou) return;
    _tween.Kill();
    Shou->SetEnabled(true);
    auto* rect = GetRectTransform();
    rect->SetAnchoredPosition(StartPos);
    Shou->SetColor({Shou->GetColor().r, Shou->GetColor().g, Shou->GetColor().b, 0});
    engine::Ref<engine::Image> image(Shou);
    engine::Ref<engine::RectTransform> ref(rect);
    auto alpha = [image](float a) {
        if (auto* i = image.Get()) i->SetColor({i->GetColor().r, i->GetColor().g, i->GetColor().b, a});
    };
    // The start point is copied here, so a later change to StartPos shows only after the next
    // OpenShou.
    const engine::Vector2 start = StartPos;
    _tween = engine::Sequence::Create();
    // Each round begins by putting the hand back at the start, fully transparent. With the delay,
    // a round lasts 0.3 + 0.4 + 1.0 + 0.3 = 2.0 seconds.
    _tween.AppendCallback([ref, alpha, start] {
        if (ref) ref->SetAnchoredPosition(start);
        alpha(0);
    });
    _tween.Append(engine::Tweens::Float(0, 1, 0.4f, alpha).SetDelay(0.3f));
    _tween.Append(engine::Tweens::To([ref] { return ref ? ref->AnchoredPosition() : engine::Vector2{}; },
                                     [ref](engine::Vector2 p) {
                                         if (ref) ref->SetAnchoredPosition(p);
                                     },
                                     EndPos, 1.0f)
                      .SetEase(engine::Ease::InOutQuad));
    _tween.Append(engine::Tweens::Float(1, 0, 0.3f, alpha));
    _tween.SetLoops(-1, engine::LoopType::Restart).SetTarget(this);
}

void HandCtrl::CloseShou() {
    if (Shou) Shou->SetEnabled(false);
    _tween.Kill();
}

void HandCtrl::LateUpdate() {
    if (PointerHeld() && GuideMgr::Instance().MouseDonk()) {
        if (Shou && Shou->Enabled()) CloseShou();
    } else if (PointerReleased() && Shou && !Shou->Enabled()) {
        OpenShou();
    }
}

void HandCtrl::OnDisable() {
    _delay.Kill();
    CloseShou();
}

void HandCtrl::OnDestroy() {
    _delay.Kill();
    CloseShou();
}
