/*
 * Drives the badge collection window from opening to either of its two exits. Opening fills the
 * arc list from DataCenter, clears the new-badge flag and subscribes to the list's over-drag
 * event, which slides the coming-soon panel. The return button goes back to the settle screen or
 * home, the play button starts the newest classic level. Both exits close the window, and OnClose
 * undoes the subscription and stops the slide.
 */
#include "game/features/badge/UINewBadgeView.h"

#include "engine/ui/UITweens.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/records/UserData.h"
#include "game/features/ISettleHost.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/pictures/CardShotManager.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/shell/IBackgroundHost.h"
#include "game/ui/window/UIManager.h"

void UINewBadgeView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UINewBadge*>(Window());
    if (!window) return;
    if (buttonName == "btn_Return") window->CloseHandle();
    else if (buttonName == "btn_Play") window->Play();
}

void UINewBadgeView::UINewBadge::OnVisible() {
    AdManager::Instance().ShowBannerAd();
    auto& data = DataCenter::Instance();
    auto* view = View();
    if (view && view->ArcScrollList) {
        view->ArcScrollList->SetData(static_cast<int>(data.BadgeDatas.size()), data.BadgeTargetIndex);
    }
    data.UserData().SetNewBadge(false);
    BiReport::Instance().ReportTravelDisplayPv(data.CurrentBgSetId);
    // A non-zero handle means already subscribed, so a repeated OnVisible adds no second handler.
    // The handler holds the window weakly and does nothing once it is gone.
    if (view && view->ArcScrollList && _overDragHandle == 0) {
        std::weak_ptr<UI::UIWindow> weak = weak_from_this();
        _overDragHandle = view->ArcScrollList->OnOverDrag.Add([weak](bool isShow) {
            if (auto self = std::static_pointer_cast<UINewBadge>(weak.lock())) self->OverDrag(isShow);
        });
    }
}

void UINewBadgeView::UINewBadge::OverDrag(bool isShow) {
    // A slide still running is killed first, or two tweens would pull the panel at once. Only x
    // moves, between -97 and 97.
    cs.Kill(false);
    auto* view = View();
    if (!view || !view->ComingSoonRct) return;
    auto pos = view->ComingSoonRct->AnchoredPosition();
    pos.x = isShow ? 97.0f : -97.0f;
    cs = engine::UITweens::AnchorPos(view->ComingSoonRct, pos, 0.2f);
}

void UINewBadgeView::UINewBadge::CloseHandle() {
    auto* view = View();
    if (view && view->ClickMask) view->ClickMask->SetActive(true);
    // With a settle screen present its parent is brought to the front; the navigator goes home
    // only when there is none.
    if (auto* settle = ISettleHost::Find()) {
        AdManager::Instance().HideBannerAd();
        if (auto* obj = settle->HostObject(); obj && obj->GetTransform()->Parent()) {
            obj->GetTransform()->Parent()->SetAsLastSibling();
        }
        if (ABTestManager::Instance().IsAndroid()) {
            if (auto* bg = IBackgroundHost::Find()) bg->OpenBlur(true, 1.6f);
        }
    } else if (auto* nav = Wired<ILevelNavigator>::Get()) {
        nav->GotoHome();
    }
    Close();
    TextureCache::ReleaseBg();
}

void UINewBadgeView::UINewBadge::Play() {
    auto* view = View();
    if (view && view->ClickMask) view->ClickMask->SetActive(true);
    Close();
    BiReport::Instance().ReportClassicPlayClick("travel_display");
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
    if (auto* settle = ISettleHost::Find()) settle->CloseSettle();
}

void UINewBadgeView::UINewBadge::OnClose() {
    cs.Kill(false);
    if (auto* view = View(); view && view->ArcScrollList && _overDragHandle != 0) {
        view->ArcScrollList->OnOverDrag.Remove(_overDragHandle);
    }
    // Zero lets the next OnVisible subscribe again.
    _overDragHandle = 0;
    CardShotManager::Instance().Destory();
}
