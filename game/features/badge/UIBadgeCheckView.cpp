/*
 * Shows one place of the collection enlarged and lets the player save its picture or card. SetData
 * must come first: it looks up the texts and starts loading the picture. OnVisible then starts
 * ShowContent, which keeps the view hidden until the picture is there or the wait runs out, fills
 * the controls and starts the opening tweens. The collection underneath is faded out for the stay
 * and faded back in by CloseHandle. Loads and waits hold only weak references, because the window
 * can close before they finish.
 */
#include "game/features/badge/UIBadgeCheckView.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UITweens.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/pictures/CardShotManager.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/window/UIManager.h"

using GameFramework::Config::ConfigTables;

namespace {

// The collection under the place view; none once it has closed.
UINewBadgeView* Collection() {
    // Looked up at each use instead of being kept, since the collection can close while this
    // window is open.
    auto* ui = UI::UIManager::Instance();
    auto window = ui ? ui->GetWindow<UINewBadge>() : nullptr;
    return window ? window->View() : nullptr;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void UIBadgeCheckView::OnButtonClick(const std::string& buttonName) {
    // Clicks arrive at the view but are handled by the window; without a window of this type they
    // are ignored.
    auto* window = dynamic_cast<UIBadgeCheck*>(Window());
    if (!window) return;
    if (buttonName == "btn_Close") window->CloseHandle();
    else if (buttonName == "btn_Photo") window->PhotoOnClick();
    else if (buttonName == "btn_Card") window->CardOnClick();
}

// Grows the body out of startPos while the given group behind it fades out. With the default
// timings the move ends at 0.2 s, the scale at 0.4 s and the fade at 0.5 s.
void UIBadgeCheckView::OpenAnimation(engine::Vector2 startPos, engine::CanvasGroup* cg) {
    if (ButtonCG) ButtonCG->SetAlpha(0);
    if (!Body) return;
    Body->SetPosition({startPos.x, startPos.y, 0});
    if (cg) _fade = engine::UITweens::Fade(cg, 0.0f, 0.3f).SetDelay(BadgeTimeDelay);
    _move = engine::UITweens::LocalMove(Body, {0, 0, 0}, MoveTime).SetEase(MoveCurve);
    _scale = engine::UITweens::Scale(Body, {1, 1, 1}, ScaleTime).SetEase(ScaleCurve).SetDelay(ScaleTimeDelay);
    // The buttons fade in only after the body has its full size, from 0.4 s to 0.7 s with the
    // defaults.
    _scale.OnComplete([this] {
        if (ButtonCG) _fade1 = engine::UITweens::Fade(ButtonCG, 1.0f, 0.3f);
    });
}

void UIBadgeCheckView::OnUnbind() {
    // The scale tween's completion holds a plain this pointer, so the tweens are stopped when the
    // view is unbound.
    for (auto* tween : {&_fade, &_fade1, &_move, &_scale}) tween->Kill(false);
}

void UIBadgeCheckView::UIBadgeCheck::SetData(int id, engine::Vector2 startPos, bool isShadow) {
    _id = id;
    _startPos = startPos;
    _isShadow = isShadow;
    const auto& rows = ConfigTables::Instance().BgSetTableDict();
    auto row = rows.find(id);
    // For an unknown id no picture is requested, so a new window waits out the full
    // PictureWaitSeconds and then opens with empty texts.
    if (row == rows.end()) {
        engine::Debug::LogError("UIBadgeCheck: no place " + std::to_string(id));
        return;
    }
    _bgName = DataCenter::Instance().GetBgPath(id);
    _country = ConfigTables::Instance().StringOf(row->second.CountryKey);
    _description = ConfigTables::Instance().StringOf(row->second.BadgeContentKey);
    _badgeTitle = ConfigTables::Instance().StringOf(row->second.BadgeTitleKey);
    _badge = row->second.BadgeName;
    _offestY = row->second.BgSY;
    // Asked early so that it is at hand when the view shows.
    TextureCache::GetBadgeSprite(_badge, {});
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    // Only stores the texture; ShowContent polls the field. The weak pointer lets the window go
    // before the picture arrives.
    TextureCache::LoadWebpTexture(_bgName, [weak](engine::TexturePtr texture) {
        if (auto self = std::static_pointer_cast<UIBadgeCheck>(weak.lock())) self->_bgImg = std::move(texture);
    });
}

void UIBadgeCheckView::UIBadgeCheck::OnVisible() {
    AdManager::Instance().HideBannerAd();
    ShowContent().Forget();
}

engine::Task<> UIBadgeCheckView::UIBadgeCheck::ShowContent() {
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    // Measured in unscaled time, so a paused or slowed game does not stretch the wait.
    const double limit = engine::Time::UnscaledTime() + PictureWaitSeconds;
    if (auto* view = View()) view->GetGameObject()->SetActive(false);
    // The condition holds no strong reference and also ends when the window is gone, so waiting
    // neither keeps it alive nor runs on for it.
    co_await engine::WaitUntil([weak, limit] {
        auto self = std::static_pointer_cast<UIBadgeCheck>(weak.lock());
        return !self || self->_bgImg || engine::Time::UnscaledTime() >= limit;
    });
    // From here on self keeps the window alive to the end of the function. Until the lock
    // succeeds, no member may be touched after the wait.
    auto self = std::static_pointer_cast<UIBadgeCheck>(weak.lock());
    auto* view = self ? View() : nullptr;
    if (!view) co_return;
    view->GetGameObject()->SetActive(true);
    // After a timeout the texture is still null, and the view opens without a picture.
    if (view->BgImg) view->BgImg->SetTexture(_bgImg);
    if (view->BgRect) view->BgRect->SetLocalPosition({0, _offestY, 0});
    engine::Ref<UIBadgeCheckView> viewRef(view);
    TextureCache::GetBadgeSprite(_badge, [viewRef](engine::SpritePtr sprite) {
        // The sprite may come after the view is gone, so the reference is tested before its images
        // are used.
        if (!viewRef) return;
        for (auto* image : {viewRef->Badge, viewRef->BadgeShadow, viewRef->BadgeWhile}) {
            if (image) image->SetSprite(sprite);
        }
    });
    if (view->BadgeTxt) view->BadgeTxt->SetText(_badgeTitle);
    if (view->CountryTxt) view->CountryTxt->SetText("- " + _country + " -");
    if (view->ContentTxt) view->ContentTxt->SetText(_description);
    // The title has just changed, so its layout is recomputed now, before the opening animation
    // starts.
    if (view->BadgeTxt) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->BadgeTxt->GetRectTransform());
    auto* collection = Collection();
    view->OpenAnimation(_startPos, collection ? collection->CanvasGroup : nullptr);
    if (view->BadgeShadow) SetActive(view->BadgeShadow->GetGameObject(), _isShadow);
    // The shadow badge and FullObj are alternatives: _isShadow picks which of them is shown.
    SetActive(view->FullObj, !_isShadow);
    AudioManager::Instance().PlaySound("se_dialog_show");
}

void UIBadgeCheckView::UIBadgeCheck::CloseHandle() {
    AudioManager::Instance().PlaySound("se_dialog_close");
    if (auto* collection = Collection()) {
        // This tween is not kept in a member, so the fade back to full alpha is not among those
        // OnUnbind kills.
        if (collection->CanvasGroup) engine::UITweens::Fade(collection->CanvasGroup, 1.0f, 0.3f);
        SetActive(collection->ClickMask, false);
    }
    Close();
    AdManager::Instance().ShowBannerAd();
}

void UIBadgeCheckView::UIBadgeCheck::PhotoOnClick() {
    BiReport::Instance().ReportDownloadClick("only_photo", _id, !_isShadow);
    // The result can come after the window has closed, so the callback copies the id and does not
    // capture this.
    const int id = _id;
    CardShotManager::Instance().SaveBgImage(_bgImg, [id](bool ok) {
        if (ok) BiReport::Instance().ReportDownloadSucceed("only_photo", id);
        else BiReport::Instance().ReportDownloadFail("only_photo", id);
    });
}

void UIBadgeCheckView::UIBadgeCheck::CardOnClick() {
    BiReport::Instance().ReportDownloadClick("full_card", _id, !_isShadow);
    auto* view = View();
    // The card uses the picture's position as shown on screen and falls back to the configured
    // offset when the view is missing.
    engine::Vector3 position = view && view->BgRect ? view->BgRect->LocalPosition() : engine::Vector3{0, _offestY, 0};
    engine::SpritePtr badge = view && view->Badge ? view->Badge->GetSprite() : nullptr;
    const int id = _id;
    CardShotManager::Instance().GoCardShot(_bgImg, position, badge, _description, [id](bool ok) {
        if (ok) BiReport::Instance().ReportDownloadSucceed("full_card", id);
        else BiReport::Instance().ReportDownloadFail("full_card", id);
    });
}
