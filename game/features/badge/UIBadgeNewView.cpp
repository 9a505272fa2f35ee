/*
 * Presents a newly won badge and, on one collect, flies it into the collection icon and moves the
 * game on. Start fills the panel from the current place; CollectHandle lets a single run of
 * CollectSteps through, which awaits BadgeTweenAnimation and then picks the way out. That sequence
 * closes the settle screen in some branches and may outlive the panel, so it finds its hosts again
 * after each wait and checks a reference before reading its own fields. Destroying the panel
 * cancels the delayed sound and kills the tweens.
 */
#include "game/features/badge/UIBadgeNewView.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/UITweens.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/UserData.h"
#include "game/features/ISettleHost.h"
#include "game/features/badge/UIBgCheckView.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/shell/IBackgroundHost.h"
#include "game/ui/widgets/DTAnimation.h"
#include "game/ui/window/UIManager.h"

using GameFramework::Config::ConfigTables;

namespace {

// Parts that are not wired are skipped, so a layout may leave some of them out.
void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void UIBadgeNewView::Start() {
    _isCollect = false;
    if (CollectBtn) CollectBtn->onClick.AddListener([this] { CollectHandle(); });
    auto& data = DataCenter::Instance();
    BiReport::Instance().ReportBadgeUnlock(data.CurrentBgSetId);
    const auto& rows = ConfigTables::Instance().BgSetTableDict();
    if (auto row = rows.find(data.CurrentBgSetId); row != rows.end()) {
        engine::Ref<UIBadgeNewView> self(this);
        // The panel may be gone when the picture arrives: then it is dropped.
        TextureCache::GetBadgeSprite(row->second.BadgeName, [self](engine::SpritePtr sprite) {
            if (!self) return;
            if (self->Badge) self->Badge->SetSprite(sprite);
            if (self->BadgeShadow) {
                self->BadgeShadow->SetSprite(sprite);
                self->BadgeShadow->SetColor(ShadowColor);
            }
        });
        const auto& strings = ConfigTables::Instance().StringTableDict();
        auto country = strings.find(row->second.CountryKey);
        // A key missing from the string table leaves the name blank between the dashes.
        if (Country) Country->SetText("- " + (country == strings.end() ? std::string() : country->second.Description()) + " -");
    } else {
        // Bad data: the panel shows without its texts, the collect still leads on.
        engine::Debug::LogError("UIBadgeNewView: no place " + std::to_string(data.CurrentBgSetId));
    }
    PlaySound().Forget();
}

void UIBadgeNewView::OnDestroy() {
    // Ends the pending wait in PlaySound, so the button sound does not play after the panel is
    // gone.
    _source.Cancel();
    _sequence.Kill(false);
}

void UIBadgeNewView::PlayButtonShowSound() { PlaySound().Forget(); }

engine::Task<> UIBadgeNewView::PlaySound() {
    co_await engine::WaitForSeconds(2.83, false, _source.Token());
    AudioManager::Instance().PlaySound("se_button_show");
}

void UIBadgeNewView::CollectHandle() {
    if (_isCollect) return;
    // Set before the first step starts, so a second click during the animation cannot run the
    // steps again.
    _isCollect = true;
    CollectSteps().Forget();
}

engine::Task<> UIBadgeNewView::CollectSteps() {
    engine::Ref<UIBadgeNewView> self(this);
    if (auto* bg = IBackgroundHost::Find()) bg->OpenBlur(false, 1.6f);
    if (auto* settle = ISettleHost::Find()) {
        // The settle animator is off while the tweens move the panel's parts; the last-place
        // branch turns it on again to play its clip.
        if (auto* ani = settle->SettleAnimator()) ani->SetEnabled(false);
    }
    co_await BadgeTweenAnimation();
    auto& data = DataCenter::Instance();
    // The test is for equality, so this branch is taken only right at the final badge level.
    if (data.UserData().PassedClassicLevelID == DataCenter::MaxBadgeLevel) {
        // The last place is done: no next place to announce.
        data.CalculateBadgeData();
        if (auto* settle = ISettleHost::Find()) {
            if (auto* ani = settle->SettleAnimator()) {
                ani->SetEnabled(true);
                ani->Play("Badge_gain_r", -1, 0.0f);
            }
        }
        // The settle screen's buttons follow whether or not the panel is still there.
        co_await engine::WaitForSeconds(1.2);
        if (auto* settle = ISettleHost::Find()) settle->LevelButtonAni();
        co_return;
    }
    const int newest = data.GetNewestClassicLevelID();
    if (auto* settle = ISettleHost::Find()) {
        // AlpthTime is a member and may be read only while the panel lives; otherwise the fixed
        // 0.3 s stands in.
        if (auto* group = settle->HostGroup()) co_await engine::UITweens::Fade(group, 0.0f, self ? AlpthTime : 0.3f);
    }
    // Looked up again because the settle screen may have gone during the fade.
    if (auto* settle = ISettleHost::Find()) settle->CloseSettle();
    // No playable level is left when the newest number exceeds the highest one: with a maximum of
    // 500, newest 501 goes home, while 500 opens the next place. Here the badge data is
    // recalculated directly; on the other path UIBgCheck fetches the new badge when it shows.
    if (newest > LevelDataManager::GetMaxClassicLevelID()) {
        data.CalculateBadgeData();
        if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoHome();
    } else if (auto* ui = UI::UIManager::Instance()) {
        ui->OpenWindow<UIBgCheck>();
    }
}

// Builds one sequence and waits for it: the mask fades, the collection icon moves in while the
// glows fade, the badge flies to the icon, and the icon swells and settles back.
engine::Task<> UIBadgeNewView::BadgeTweenAnimation() {
    for (auto* obj : {Title, Title1, TitleBObj, CollectObj}) SetActive(obj, false);
    if (BadgeIconRect) SetActive(BadgeIconRect->GetGameObject(), true);
    if (BadgeObj) SetActive(BadgeObj->GetGameObject(), true);
    SetActive(BadgeOld, false);
    SetActive(RedDotObj, false);

    _sequence = engine::Sequence::Create();
    if (MaskGuang) _sequence.Append(engine::UITweens::Fade(MaskGuang, 0.0f, 0.2f));
    if (BadgeIconRect && BadgeTargetPoint) {
        _sequence.Append(engine::UITweens::AnchorPos(BadgeIconRect, BadgeTargetPoint->AnchoredPosition(), MoveTime));
    }
    // Join starts the glow fades together with the tween appended just before, so they accompany
    // the icon's move and must follow it in this order.
    if (FoGuang) _sequence.Join(engine::UITweens::Fade(FoGuang, 0.0f, BadgeGuangTime));
    if (FoGuangB) _sequence.Join(engine::UITweens::Fade(FoGuangB, 0.0f, BadgeGuangTime));
    _sequence.SetEase(MoveCurve);
    if (BadgeObj && BadgeTargetPoint) {
        const auto end = BadgeTargetPoint->LocalPosition();
        // The helper receives the sequence itself, so the flight becomes part of the timeline
        // being awaited below.
        auto flight = DTAnimation::DOCustomPathAndScale(BadgeObj, &_sequence, true, true, {end.x, end.y},
                                                        {BadgeScale, BadgeScale}, BadgeTime, BadgeTime, BadgePathType,
                                                        BadgePathEase, BadgeScaleEase, 50, 0.5f);
        engine::Ref<UIBadgeNewView> self(this);
        flight.OnComplete([self] {
            if (!self) return;
            // At landing the flying badge disappears and the red dot takes over on the icon.
            if (self->BadgeObj) SetActive(self->BadgeObj->GetGameObject(), false);
            SetActive(self->RedDotObj, true);
        });
    }
    // Placed 0.2 s before the end of what has been added so far. It must come before the scale
    // steps are appended, or the sound would move to the end of those instead of the landing.
    _sequence.InsertCallback(_sequence.Duration() - 0.2f, [] { AudioManager::Instance().PlaySound("se_badge_collect"); });
    if (BadgeIconRect) {
        // A short pulse as the badge arrives: up to 1.2 times in 0.3 s and back to 1 in 0.2 s with
        // the defaults.
        _sequence.Append(engine::UITweens::Scale(BadgeIconRect, {TargetScaleMult, TargetScaleMult, 1}, TargetScaleDaTime));
        _sequence.Append(engine::UITweens::Scale(BadgeIconRect, {1, 1, 1}, TargetcaleXiaoTime));
    }
    engine::Ref<UIBadgeNewView> self(this);
    co_await _sequence;
    // Also covers the case without a target point, where no flight was made and so no callback hid
    // the badge. The reference is tested first because the panel may have been destroyed during
    // the wait.
    if (self && BadgeObj) SetActive(BadgeObj->GetGameObject(), false);
}

// Handles each wired pointer of the class; a pointer field added later needs its own line here, or
// it is left out of the remapping.
void UIBadgeNewView::RemapReferences(const engine::CloneMap& map) {
    Badge = map.Remap(Badge);
    BadgeShadow = map.Remap(BadgeShadow);
    Country = map.Remap(Country);
    BadgeOld = map.Remap(BadgeOld);
    BadgeObj = map.Remap(BadgeObj);
    BadgeIconRect = map.Remap(BadgeIconRect);
    BadgeTargetPoint = map.Remap(BadgeTargetPoint);
    FoGuang = map.Remap(FoGuang);
    FoGuangB = map.Remap(FoGuangB);
    MaskGuang = map.Remap(MaskGuang);
    Title = map.Remap(Title);
    Title1 = map.Remap(Title1);
    TitleBObj = map.Remap(TitleBObj);
    CollectObj = map.Remap(CollectObj);
    RedDotObj = map.Remap(RedDotObj);
    CollectBtn = map.Remap(CollectBtn);
}
