/*
 * Shows the words gained in a level flying into the icon, then raises the icon's fill.
 * PlayProgressAni goes step by step: the key grows at the start point, a doubled score slides
 * GunRct into place, the key arcs to the icon while shrinking, and the fill climbs to the target.
 * The manager keeps what was last shown as LastScore; it is brought up to Score at the end, so a
 * second call finds nothing to fly.
 */
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "game/features/WordBrainMgr.h"
#include "game/features/wordbrain/WBTween.h"

engine::Task<> WordBrainSettleIconCtrl::PlayProgressAni(engine::RectTransform* start) {
    auto* mgr = Mgr();
    if (!mgr || mgr->LastScore() >= mgr->Score() || !KeyObj) co_return;
    engine::Ref<WordBrainSettleIconCtrl> self(this);
    _flying = true;
    // The icon holds the old progress during the flight, so the gain shows only when the key
    // arrives.
    SetFill(mgr->GetLastProgress());
    const bool doubled = mgr->HasDoubleScore();
    if (doubled) {
        // The words the level counted, each worth two now.
        if (KeyTxt1) KeyTxt1->SetText(engine::Format("+{0}", mgr->CacheScore));
        if (GunRct) GunRct->SetAnchoredPosition({0.0f, -40.0f});
    } else if (GunRct) {
        GunRct->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (KeyTxt) KeyTxt->SetText(engine::Format("+{0}", mgr->Score() - mgr->LastScore()));

    auto* key = KeyObj->GetTransform();
    auto* icon = GetTransform();
    // Both ends are in the icon's local space, where the icon is the origin; without a start the
    // key grows and lands at that same point.
    const engine::Vector3 from = start ? icon->InverseTransformPoint(start->Position()) : engine::Vector3{};
    const engine::Vector3 to{0.0f, 0.0f, from.z};
    // The key flies in the icon's space whatever its own parent.
    auto place = [key, icon](engine::Vector3 local) { key->SetPosition(icon->TransformPoint(local)); };
    KeyObj->SetActive(true);
    place(from);
    key->SetLocalScale({0, 0, 1});

    co_await engine::WaitForSeconds(MoveTimeDelay);
    if (!self) co_return;
    engine::Ref<engine::Transform> keyRef(key);
    const std::function<bool(float)> step1 = [&](float t) {
        if (!keyRef) return false;
        const float s = ScaleCurve.Evaluate(t);
        key->SetLocalScale({s, s, 1});
        return true;
    };
    co_await wordbrain::Over(ScaleTime, step1);
    if (!self) co_return;
    if (doubled && GunRct) {
        engine::Ref<engine::RectTransform> gun(GunRct);
        const std::function<bool(float)> step2 = [&](float t) {
            if (!gun) return false;
            // Slides up from -40 to 0: a curve value of 0.5 puts it at -20.
            GunRct->SetAnchoredPosition({0.0f, -40.0f + 40.0f * GunCurve.Evaluate(t)});
            return true;
        };
        co_await wordbrain::Over(GunTime, step2);
        if (!self) co_return;
    }
    co_await engine::WaitForSeconds(InterDelay);
    if (!self) co_return;
    // One tween serves two clocks. With 0.6 s of movement and 0.65 s of shrinking it lasts 0.65 s,
    // and m stays at 1 while the key shrinks through the last 0.05 s.
    const float total = std::max(MoveTime, Scale2Time);
    const std::function<bool(float)> step3 = [&](float t) {
        if (!keyRef) return false;
        const float seconds = t * total;
        const float m = MoveTime > 0 ? std::min(1.0f, seconds / MoveTime) : 1.0f;
        const float k = Scale2Time > 0 ? std::min(1.0f, seconds / Scale2Time) : 1.0f;
        engine::Vector3 p{from.x + (to.x - from.x) * m, from.y + (to.y - from.y) * m, from.z};
        // Bends the straight path into an arch: nothing at either end, the full Height at m = 0.5.
        p.y += std::sin(m * std::numbers::pi_v<float>) * Height;
        place(p);
        const float s = 1.0f - Scale2Curve.Evaluate(k);
        key->SetLocalScale({s, s, 1});
        return true;
    };
    co_await wordbrain::Over(total, step3);
    if (!self) co_return;
    KeyObj->SetActive(false);
    // An icon that was already full skips the climb; one that fills up here is set up afresh
    // through SetData.
    if (Fill() < 1.0f) {
        const float begin = Fill();
        const float end = mgr->GetTargetProgress();
        const std::function<bool(float)> step4 = [&](float t) {
            if (!self) return false;
            SetFill(begin + (end - begin) * t);
            return true;
        };
        co_await wordbrain::Over(FlyTime, step4);
        if (!self) co_return;
        if (Fill() >= 1.0f) SetData(false);
    }
    // Reached only with a live icon. A flight cut short by its destruction leaves LastScore alone,
    // so the same gain can still be flown.
    if (auto* now = Mgr()) now->SetLastScore(now->Score());
    _flying = false;
}

void WordBrainSettleIconCtrl::RemapReferences(const engine::CloneMap& map) {
    WordBrainIconCtrl::RemapReferences(map);
    KeyObj = map.Remap(KeyObj);
    KeyTxt = map.Remap(KeyTxt);
    KeyTxt1 = map.Remap(KeyTxt1);
    GunRct = map.Remap(GunRct);
}
