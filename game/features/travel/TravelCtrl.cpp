/*
 * Animates a fill ring and a number, and loads a skin picture to place under a parent. The two
 * animations are separate tweens, each kept in a field so that it can be stopped when the object
 * is destroyed. The skin comes from a coroutine that can outlast the object, so a shared flag,
 * cleared in OnDestroy, tells it whether the object may still be touched.
 */
#include "game/features/travel/TravelCtrl.h"

#include <cmath>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewTemplate.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/EffectManager.h"
#include "game/services/BiReport.h"
#include "game/ui/pictures/SkinnedMgr.h"
#include "game/ui/shell/ToastManager.h"

void TravelCtrl::Start() {
    _animation = GetGameObject()->GetComponent<engine::Animator>();
    // A tap on the widget tells how travel points come; the button lives
    // and dies with this object.
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { ShowToast(); });
    ShowOrChangeSkin();
}

void TravelCtrl::OnDestroy() {
    *_alive = false;
    // The fill tween writes through a plain pointer to the ring image, so it must not run on after
    // the widget.
    if (_fillAni && _fillAni->IsActive()) _fillAni->Kill(false);
    // The count writes into the widget's text, which goes with it.
    if (_pointsAni && _pointsAni->IsActive()) _pointsAni->Kill(false);
    if (_handle.IsValid()) _handle.Release();
}

void TravelCtrl::SetColors() {
    try {
        if (_Travel) _Travel->SetColor(SkinnedMgr::GetHomeTitleColor());
        if (_TitleTxt) _TitleTxt->SetColor(SkinnedMgr::GetHomeTPTitleColor());
    } catch (const std::exception&) {
        // No place chosen yet (the background view picks it): the template's colours stay.
    }
}

// Without a ring image the result is empty too, so an empty result does not prove that the value
// was set.
std::optional<engine::Tween> TravelCtrl::Play(float startValue, float endValue, float duration) {
    if (duration <= 0.0f) {
        if (_Plan) _Plan->SetFillAmount(endValue);
        SetColors();
        return std::nullopt;
    }
    if (!_Plan) return std::nullopt;
    _Plan->SetFillAmount(startValue);
    auto* plan = _Plan;
    _fillAni = engine::Tweens::To([plan] { return plan->FillAmount(); }, [plan](float v) { plan->SetFillAmount(v); }, endValue, duration)
                   .SetEase(EffectManager::Instance().Profile().Settle_AircraftFlyCurve)
                   .SetTarget(plan);
    return _fillAni;
}

void TravelCtrl::PlayTravelPoints(int startValue, int endValue, float duration) {
    auto* text = _Travel;
    if (!text) return;
    text->SetText(std::to_string(startValue));
    // An earlier count would go on writing into the same text.
    if (_pointsAni && _pointsAni->IsActive()) _pointsAni->Kill(false);
    _pointsAni = engine::Tweens::Float(static_cast<float>(startValue), static_cast<float>(endValue), duration,
                                       [text](float v) { text->SetText(std::to_string(static_cast<int>(std::nearbyint(v)))); })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(text);
}

void TravelCtrl::SetTravelPoints(int value) {
    if (_Travel) _Travel->SetText(std::to_string(value));
    SetColors();
}

void TravelCtrl::ShowOrHideBag(bool isActive) {
    if (_BagObj) _BagObj->SetActive(isActive);
}

void TravelCtrl::ShowToast() {
    // Reported before the check below, so a tap while the ring fills is counted although it shows
    // nothing.
    BiReport::Instance().ReportTravelPointsClick(_parentName == "UIHome" ? "home" : "classic_success");
    if (_fillAni && _fillAni->IsPlaying()) return;
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    // Without this entry only the toast is skipped; the animation still plays.
    if (auto it = strings.find(34); it != strings.end()) ToastManager::Instance().ShowToast(it->second.description);
    if (_animation) {
        _animation->Play("traval_win", -1, 0.0f);
        _animation->Play("traval_no", -1, 0.0f);
    }
}

void TravelCtrl::ShowOrChangeSkin() {
    // The old picture goes before the load begins, so the place stays empty until the new one
    // arrives, or for good if the load fails.
    if (_currentSkinObj) {
        engine::Object::Destroy(_currentSkinObj);
        _currentSkinObj = nullptr;
    }
    // The coroutine takes its values as parameters, which are copied into its frame. Captures
    // would live in the lambda object, which is gone after this statement while the coroutine may
    // still be waiting.
    [](TravelCtrl* self, std::shared_ptr<bool> alive) -> engine::Task<> {
        auto prefab = co_await self->GetSkinPrefab();
        // Read through the coroutine's own share of the flag, before anything behind self is
        // touched.
        if (!*alive) co_return;
        if (prefab && self->_SkinParent) {
            auto* copy = prefab->Instantiate(self->_SkinParent);
            auto* t = copy->GetTransform();
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalEulerAngles({0, 0, 0});
            t->SetLocalScale({1, 1, 1});
            self->_currentSkinObj = copy;
        }
        // The copy keeps what it needs; the template's load is let go.
        if (self->_handle.IsValid() || self->_handle.IsDone()) self->_handle.Release();
    }(this, _alive)
                 .Forget();
}

engine::Task<std::shared_ptr<engine::ViewTemplate>> TravelCtrl::GetSkinPrefab() {
    std::string address = "Skin/";
    try {
        address += std::to_string(SkinnedMgr::GetCurrentSkinId());
        _handle = engine::AssetCatalog::Instance().Load<engine::ViewTemplate>(address);
        // A local copy, because the field may be released or the widget destroyed during the wait;
        // nothing after the wait uses a member.
        auto handle = _handle;
        auto prefab = co_await handle.GetTask();
        if (handle.Status() == engine::LoadStatus::Succeeded && prefab) co_return prefab;
    } catch (...) {
    }
    // Reached by a failed load and by any exception. If the skin id lookup throws, the logged
    // address is just "Skin/".
    engine::Debug::LogError("Failed to load sprite at path: " + address);
    co_return nullptr;
}
