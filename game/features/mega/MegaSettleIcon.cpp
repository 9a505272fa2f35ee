/*
 * Shows the key progress on the settle screen and animates the keys won in the level into it. The
 * first data pass shows the count without those keys and remembers the final numbers. The flight
 * then moves the key object, fills the bar and writes the final count. Start and the flight may
 * come in either order, so both go through a one-time setup. The flight waits on tweens and checks
 * after them that the icon still exists.
 */
#include "game/features/mega/MegaSettleIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animation.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/puzzle/session/LevelManager.h"

namespace {

// Returns zero for a target of zero instead of dividing by it. The result is not capped: 3 of 12
// gives 0.25, 15 of 12 gives 1.25.
float Ratio(int a, int b) { return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.0f; }

// Waits out a tween, or the icon's end. A plain function: the tween handle
// stays out of any coroutine frame.
engine::Task<> Outlive(const engine::Tween& tween, const engine::Ref<MegaSettleIcon>& self) {
    // The icon is tested first, so the wait also ends when it is destroyed while the tween is
    // still running.
    return engine::WaitUntil([tween, self] { return !self || !tween.IsActive() || tween.IsComplete(); });
}

}  // namespace

void MegaSettleIcon::RemapReferences(const engine::CloneMap& map) {
    _countObj = map.Remap(_countObj);
    _lockObj = map.Remap(_lockObj);
    _redRecord = map.Remap(_redRecord);
    _sliderObj = map.Remap(_sliderObj);
    _keyObj = map.Remap(_keyObj);
    for (auto*& o : _dianObjs) o = map.Remap(o);
    _slider = map.Remap(_slider);
    for (auto*& i : _icons) i = map.Remap(i);
    _lockLevel = map.Remap(_lockLevel);
    _countDown = map.Remap(_countDown);
    _KeyTxt = map.Remap(_KeyTxt);
    _ani = map.Remap(_ani);
}

void MegaSettleIcon::Start() { FirstSetData(); }

// Runs once, for whichever of Start and FlyKeys comes first. The flag is set before the navigator
// check, so a first call with no game running is not repeated later.
void MegaSettleIcon::FirstSetData() {
    if (_started) return;
    _started = true;
    if (_keyObj) _keyObj->SetActive(false);
    if (!Wired<ILevelNavigator>::Get()) return;  // no game running
    SetData(false);
}

void MegaSettleIcon::ShowCount(int keys, int target) {
    if (_countDown) _countDown->SetText(engine::Format("{0}/{1}", keys, target));
    _isCanOpenBox = keys >= target;
    if (_redRecord) _redRecord->SetActive(_isCanOpenBox);
    if (_ani) {
        if (_isCanOpenBox) _ani->Play();
        else _ani->Stop();
    }
}

// With endAni true the final count appears at once; with false the level's keys are held back for
// FlyKeys to add.
void MegaSettleIcon::SetData(bool endAni) {
    auto& data = DataCenter::Instance();
    const int newest = data.GetNewestClassicLevelID();
    const auto& user = data.UserData();
    const int won = user.TotalTravelKeys;
    auto* level = LevelManager::Instance();
    const int k = level ? level->GetTravelKeyCountInLevel() : 0;
    // With the full number of keys won the icon hides, unless this level still brought keys that
    // have to fly in. Being past the last classic level hides it in either case.
    if ((won >= GameConfig::MegaTravelKeyCount && k == 0) || newest > LevelDataManager::GetMaxClassicLevelID()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Opens one level after the unlock level: with an unlock level of 20, newest 20 is still
    // locked and 21 is not.
    if (newest < GameConfig::MegaUnlockLevel + 1) {
        if (_slider) _slider->SetFillAmount(0.0f);
        if (_lockObj) _lockObj->SetActive(true);
        if (_countObj) _countObj->SetActive(false);
        if (_sliderObj) _sliderObj->SetActive(false);
        if (_redRecord) _redRecord->SetActive(false);
        if (_lockLevel) _lockLevel->SetText(engine::Format("Lv.{0}", GameConfig::MegaUnlockLevel));
        for (auto* icon : _icons) {
            if (icon) icon->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        }
        return;
    }
    if (_lockObj) _lockObj->SetActive(false);
    if (_countObj) _countObj->SetActive(true);
    const int a = won - user.TotalTravelKeysExpend;
    const int c = GameConfig::GetTargetNeedKeyCount(user.TotalTravelKeysExpend);
    // With 30 won, 20 spent and 3 from this level, the balance is 10; the icon shows 7 first and
    // 10 after the flight.
    const int shown = k <= 0 || endAni ? a : a - k;
    ShowCount(shown, c);
    if (_slider) _slider->SetFillAmount(Ratio(shown, c));
    if (k > 0 && !endAni) {
        _hasAni = true;
        _target = c;
        _keys = a;
        if (_KeyTxt) _KeyTxt->SetText(engine::Format("+{0}", k));
    }
    const bool filled = _slider && _slider->FillAmount() != 0.0f;
    // The dots follow the bar: an empty bar shows none of them.
    for (auto* dian : _dianObjs) {
        if (dian) dian->SetActive(filled);
    }
}

engine::Task<> MegaSettleIcon::FlyKeys(engine::RectTransform* start) {
    // The settle screen may ask in the frame it shows, before this icon's
    // first frame has set the count.
    FirstSetData();
    if (!_hasAni) co_return;
    engine::Ref<MegaSettleIcon> self(this);
    engine::Ref<engine::GameObject> key(_keyObj);
    if (key && _ani && start) {
        auto* frame = _ani->GetTransform();
        // The start point is converted to the frame's local space, because the path below ends at
        // that space's zero point.
        const engine::Vector3 from = frame->InverseTransformPoint(start->Position());
        auto* keyTransform = _keyObj->GetTransform();
        _keyObj->SetActive(true);
        keyTransform->SetLocalScale({0, 0, 0});
        keyTransform->SetLocalPosition(from);
        const float h = ActivityManager::Instance().IsDailyTaskActive() ? _height : _heightA;
        engine::Ref<engine::Transform> moved(keyTransform);
        // A straight line to zero plus a sine arc that is nil at both ends. From y = -200 with h =
        // 10, the halfway point is -100 + 10 = -90.
        auto place = [moved, from, h](float t) {
            auto* transform = moved.Get();
            if (!transform) return;
            const float u = std::clamp(t, 0.0f, 1.0f);
            transform->SetLocalPosition({from.x * (1.0f - u), from.y * (1.0f - u) + std::sin(std::numbers::pi_v<float> * t) * h,
                                         from.z * (1.0f - u)});
        };
        // The second scale is joined to the flight, so the key shrinks while it moves. With the
        // default times this takes 1.0 + 0.5 + 0.2 + 0.5 = 2.2 seconds.
        auto sequence = engine::Sequence::Create();
        sequence.AppendInterval(_moveTimeDelay);
        sequence.Append(engine::UITweens::Scale(keyTransform, {1, 1, 1}, _scaleTime).SetEase(engine::Ease::Linear));
        sequence.AppendInterval(_interDelay);
        sequence.Append(engine::Tweens::Float(0.0f, 1.0f, _moveTime, place).SetEase(engine::Ease::Linear));
        sequence.Join(engine::UITweens::Scale(keyTransform, {0, 0, 0}, _scale2Time).SetEase(engine::Ease::Linear));
        co_await Outlive(sequence, self);
        // Past this wait the icon may be destroyed, and its fields must not be touched then.
        if (!self) co_return;
    }
    // Also reached when the flight was skipped for want of a start or a frame; the bar and the
    // count are still brought up to date.
    if (!key) co_return;
    _keyObj->SetActive(false);
    if (_slider && _slider->FillAmount() < 1.0f) {
        const bool some = Ratio(_keys, _target) != 0.0f;
        for (auto* dian : _dianObjs) {
            if (dian) dian->SetActive(some);
        }
        co_await Outlive(engine::UITweens::Fill(_slider, Ratio(_keys, _target), _flyTime), self);
        if (!self) co_return;
    }
    // Written last, so the red mark and the box animation react only once the bar has filled.
    ShowCount(_keys, _target);
}
