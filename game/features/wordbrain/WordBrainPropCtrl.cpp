/*
 * Takes one rung through its states and shows its rewards being paid. SetData comes first: it
 * stores the row and fills _props, which PlayReward later walks. FillTo moves the bar,
 * PlayCompleted turns the highlight into the completed mark, and PlayReward pays through the
 * manager and animates the items one by one. The animations are coroutines that last many frames,
 * so they hold the rung and the view through engine::Ref and test them again after a wait.
 */
#include "game/features/wordbrain/WordBrainPropCtrl.h"

#include <functional>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/WordBrainMgr.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/features/wordbrain/WBDoubleCtrl.h"
#include "game/features/wordbrain/WBTween.h"
#include "game/features/wordbrain/WordBrainProp.h"
#include "game/ui/audio/AudioManager.h"

namespace {

using Type = WordBrainRewardType;

void Show(engine::GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

void Sound(const std::string& name) { AudioManager::Instance().PlaySound(name, false); }

}  // namespace

void WordBrainPropCtrl::SetData(const WordBrainRow& row, const SpriteMap& sprites, int minScore) {
    _data = row;
    _minScore = minScore;
    // The old copies are destroyed before new ones are made, and _props is emptied with them
    // because it may point at their components.
    for (auto* copy : _copies) engine::Object::Destroy(copy);
    _copies.clear();
    _props.clear();
    GetGameObject()->SetActive(true);
    if (!Prop) return;
    // The shorter list decides: three types with two counts give two rewards, and neither list is
    // read past its end.
    const std::size_t pairs = std::min(row.RewardTypes.size(), row.RewardCount.size());
    // A type without a picture gets an empty sprite, which makes WordBrainProp::SetData skip the
    // coin resizing.
    auto spriteOf = [&sprites](Type t) {
        auto it = sprites.find(t);
        return it != sprites.end() ? it->second : engine::SpritePtr{};
    };
    if (!IsBig) {
        Prop->GetGameObject()->SetActive(pairs > 0);
        if (pairs > 0) {
            const Type t = static_cast<Type>(row.RewardTypes[0]);
            Prop->SetData(t, row.RewardCount[0], spriteOf(t));
            _props.push_back(Prop);
        }
        return;
    }
    // A big rung shows every reward, each on its own copy of the item.
    Prop->GetGameObject()->SetActive(false);
    auto* parent = Prop->GetTransform()->Parent();
    for (std::size_t j = 0; j < pairs; ++j) {
        // Prop now serves as a switched-off template, so the copy is switched on by hand. _props
        // lists the items to play, _copies the objects to destroy at the next SetData.
        auto* item = engine::Instantiate(Prop, parent);
        if (!item) continue;
        item->GetGameObject()->SetActive(true);
        const Type t = static_cast<Type>(row.RewardTypes[j]);
        item->SetData(t, row.RewardCount[j], spriteOf(t));
        _props.push_back(item);
        _copies.push_back(item->GetGameObject());
    }
}

// The common base of the other two states: SetCompleted and SetCompleting clear the marks here,
// then show just their own.
void WordBrainPropCtrl::SetNormal() {
    Show(MaskObj, false);
    Show(LingtObj, false);
    Show(CompletedObj, false);
    if (SaoEft) SaoEft->GetGameObject()->SetActive(false);
}

void WordBrainPropCtrl::SetCompleted() {
    SetNormal();
    Show(CompletedObj, true);
}

void WordBrainPropCtrl::SetCompleting() {
    SetNormal();
    Show(LingtObj, true);
}

// The bar's height is the only record of the progress, and Progress reads it back: 0.5 makes 125
// on a big rung and 113 on a small one.
void WordBrainPropCtrl::SetProgress(float progress) {
    if (ProgressRct) ProgressRct->SetSizeDelta({ProgressRct->SizeDelta().x, progress * FullHeight()});
}

float WordBrainPropCtrl::Progress() const {
    return ProgressRct ? ProgressRct->SizeDelta().y / FullHeight() : 0.0f;
}

engine::Task<> WordBrainPropCtrl::FillTo(float progress) {
    if (!ProgressRct) co_return;
    Sound("se_brain_increase");
    engine::Ref<WordBrainPropCtrl> self(this);
    // Starts from where the bar stands, not from zero: going from 0.2 to 0.6, half the time gives
    // 0.4.
    const float from = Progress();
    const std::function<bool(float)> step = [&self, from, progress](float t) {
        auto* live = self.Get();
        if (!live) return false;
        live->SetProgress(from + (progress - from) * t);
        return true;
    };
    co_await wordbrain::Over(ProgressTime, step);
}

engine::Task<> WordBrainPropCtrl::PlayReward(UIWordBrainView& view) {
    auto* window = dynamic_cast<UIWordBrainView::UIWordBrain*>(view.Window());
    auto* mgr = window ? window->Mgr() : nullptr;
    if (!mgr) co_return;
    engine::Ref<WordBrainPropCtrl> self(this);
    engine::Ref<UIWordBrainView> viewRef(&view);
    // Paid before the first wait, so closing the window during the show cannot lose the reward.
    mgr->SetReward();
    try {
        co_await engine::NextFrame();
        // self is tested before _props is touched, as the list dies with the rung. The size is
        // read anew each turn because SetData can rebuild the list during a wait.
        for (std::size_t i = 0; self && viewRef && i < _props.size(); ++i) {
            auto* prop = _props[i];
            if (!prop) continue;
            switch (prop->Type()) {
                case Type::Coin:
                    if (auto* w = dynamic_cast<UIWordBrainView::UIWordBrain*>(view.Window())) co_await w->FlyCoins(*prop, prop->Count());
                    break;
                case Type::DoubleScroe: co_await PlayDouble(view, *prop); break;
                default: co_await prop->PlayScale(); break;
            }
        }
    } catch (...) {
        // A paid rung is passed even when its show is cut short, or the
        // next opening would pay it again.
        mgr->RewardLevelUp();
        throw;
    }
    // Also reached when the rung or the view vanished and ended the loop early, since SetReward
    // has already paid by then.
    mgr->RewardLevelUp();
}

// Flies a copy of the double token from the item to the view's badge place, then shows the badge.
// The item's own token stays where it is; without one the flight is skipped but the badge still
// appears.
engine::Task<> WordBrainPropCtrl::PlayDouble(UIWordBrainView& view, WordBrainProp& prop) {
    engine::Ref<UIWordBrainView> viewRef(&view);
    if (prop.DoubleObj) {
        auto* token = engine::Instantiate(prop.DoubleObj, prop.GetTransform());
        engine::Ref<engine::GameObject> copy(token);
        auto* t = token->GetTransform();
        t->SetPosition(prop.DoubleObj->GetTransform()->Position());
        t->SetLocalScale({0, 0, 1});
        token->SetActive(true);
        // t is a bare pointer into the copy, so copy is tested before t is used.
        const std::function<bool(float)> grow = [&](float k) {
            if (!copy) return false;
            const float s = DoubleScaleCurve.Evaluate(k);
            t->SetLocalScale({s, s, 1});
            return true;
        };
        co_await wordbrain::Over(DoubleScaleTime, grow);
        if (copy && viewRef && view.DoublePos) {
            const engine::Vector3 from = t->Position();
            const engine::Vector3 to = view.DoublePos->Position();
            const std::function<bool(float)> move = [&](float k) {
                if (!copy || !viewRef) return false;
                // The curve sets how far along the straight path the token is, and z stays put: a
                // value of 0.5 between x 100 and 300 gives 200.
                const float m = DoubleMoveCurve.Evaluate(k);
                t->SetPosition({from.x + (to.x - from.x) * m, from.y + (to.y - from.y) * m, from.z});
                return true;
            };
            co_await wordbrain::Over(DoubleMoveTime, move);
        }
        if (auto* live = copy.Get()) engine::Object::Destroy(live);
    }
    if (!viewRef || !view.DoubleObj) co_return;
    view.DoubleObj->SetActive(true);
    if (auto* badge = view.DoubleObj->GetComponent<WBDoubleCtrl>()) {
        badge->Refresh();
        badge->PlayEffect();
    }
}

engine::Task<> WordBrainPropCtrl::PlayCompleted(UIWordBrainView& view) {
    engine::Ref<WordBrainPropCtrl> self(this);
    engine::Ref<UIWordBrainView> viewRef(&view);
    if (SaoEft) {
        SaoEft->GetGameObject()->SetActive(true);
        SaoEft->SetFillAmount(0.0f);
        engine::Ref<engine::Image> sweep(SaoEft);
        const std::function<bool(float)> step = [&sweep](float t) {
            if (!sweep) return false;
            sweep.Get()->SetFillAmount(t);
            return true;
        };
        co_await wordbrain::Over(SaoTime, step);
    }
    if (!self) co_return;
    // Keeps the mark at about 0.6 s after the start: a sweep of 0.5 s leaves 0.1 s, no sweep
    // leaves the full 0.6 s, and a sweep longer than that leaves no further wait.
    co_await engine::WaitForSeconds(std::max(0.0f, 0.6f - (SaoEft ? SaoTime : 0.0f)));
    if (!self) co_return;
    if (SaoEft) SaoEft->GetGameObject()->SetActive(false);
    Show(LingtObj, false);
    Show(CompletedObj, true);
    Sound("se_brain_get");
    if (CompAni) CompAni->Play("eff_ani_gou");
    co_await engine::WaitForSeconds(0.62);
    // Small rungs end here; the glow on the view belongs to big ones.
    if (!self || !viewRef || !IsBig) co_return;
    if (view.Ani) view.Ani->Pause();
    if (view.Animate) view.Animate->Play("eff_ani_brain_glow");
    Sound("se_brain_fire");
    co_await engine::WaitForSeconds(1.45);
    // Tests the view alone: the pause was made on the view, so it has to be lifted even when the
    // rung is gone by now.
    if (viewRef && view.Ani) view.Ani->Resume();
}

// Prop is remapped too, so a copied rung fills its own item instead of the source's.
void WordBrainPropCtrl::RemapReferences(const engine::CloneMap& map) {
    MaskObj = map.Remap(MaskObj);
    LingtObj = map.Remap(LingtObj);
    CompletedObj = map.Remap(CompletedObj);
    ProgressRct = map.Remap(ProgressRct);
    CompAni = map.Remap(CompAni);
    Prop = map.Remap(Prop);
    SaoEft = map.Remap(SaoEft);
}
