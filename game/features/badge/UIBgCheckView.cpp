/*
 * Announces the next place after a badge is collected, changes the background to it and offers to
 * play on. OnVisible takes the new badge, fills the texts and starts ChangeBgAni, which waits for
 * the background change before it reveals the animated part. When the daily task has something to
 * show, _hasDailyTask blocks the Go button until that window has been opened. The waits hold only
 * a weak pointer to the window, so it can close at any point.
 */
#include "game/features/badge/UIBgCheckView.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Layout.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/features/ActivityManager.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/shell/IBackgroundHost.h"
#include "game/ui/window/UIManager.h"

using GameFramework::Config::ConfigTables;

void UIBgCheckView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIBgCheck*>(Window());
    // Without a window of the expected type the click does nothing.
    if (window && buttonName == "btn_Go") window->GoToMainLevel();
}

engine::Task<> UIBgCheckView::PlaySound() {
    co_await engine::WaitForSeconds(1.2, false, _source.Token());
    AudioManager::Instance().PlaySound("se_button_show");
}

// Adds 255 to the text width and keeps the box within 300 to 1080: a width of 400 gives 655, 20
// gives 300 and 900 gives 1080.
float UIBgCheckView::UIBgCheck::TitleBoxWidth(float titleWidth) { return std::clamp(titleWidth + 255.0f, 300.0f, 1080.0f); }

// A place ends one level before the next one starts: if the next row begins at level 31, the
// answer is 30. The last place, or one whose next row is missing, ends at MaxBadgeLevel.
int UIBgCheckView::UIBgCheck::LastLevelOf(int bgSetId) {
    const auto& tables = ConfigTables::Instance();
    if (bgSetId < static_cast<int>(tables.BgSetTable().size())) {
        const auto& rows = tables.BgSetTableDict();
        if (auto next = rows.find(bgSetId + 1); next != rows.end()) return next->second.levelID - 1;
    }
    return DataCenter::MaxBadgeLevel;
}

void UIBgCheckView::UIBgCheck::GoToMainLevel() {
    // Ignored while the daily-task window is still due, so the player cannot leave before it
    // opens.
    if (_hasDailyTask) return;
    BiReport::Instance().ReportClassicPlayClick("classic_success");
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
    Close();
}

void UIBgCheckView::UIBgCheck::OnVisible() {
    auto& data = DataCenter::Instance();
    data.GetNewBadge();
    auto& activities = ActivityManager::Instance();
    // The null test must precede NewPlaceUnlockShow, which is called only on an active, existing
    // task. The flag has to be set before ChangeBgAni reads it.
    if (activities.IsDailyTaskActive() && activities.DailyTask() && activities.DailyTask()->NewPlaceUnlockShow()) {
        _hasDailyTask = true;
    }
    AudioManager::Instance().PlaySound("se_bg_unlock");
    ChangeBgAni().Forget();
    const int id = data.CurrentBgSetId;
    BiReport::Instance().ReportBgUnlock(id);
    auto* view = View();
    if (!view) return;
    const auto& rows = ConfigTables::Instance().BgSetTableDict();
    auto row = rows.find(id);
    if (row == rows.end()) {
        // Bad data: the window shows without its texts; Go still plays on.
        engine::Debug::LogError("UIBgCheck: no place " + std::to_string(id));
    } else {
        if (view->TitleTxt) view->TitleTxt->SetText(ConfigTables::Instance().StringOf(row->second.BadgeTitleKey));
        if (view->CountryTxt) view->CountryTxt->SetText("- " + ConfigTables::Instance().StringOf(row->second.CountryKey) + " -");
        if (view->ContentTxt) view->ContentTxt->SetText(ConfigTables::Instance().StringOf(row->second.BadgeContentKey));
    }
    // The tip string is a format pattern that takes the last level of this place as its argument.
    if (view->BadgeTipTxt) {
        const std::string tip = ConfigTables::Instance().StringOf(TipStringId);
        try {
            view->BadgeTipTxt->SetText(engine::Format(tip, LastLevelOf(id)));
        } catch (const std::invalid_argument& e) {
            // A broken string-table entry shows as written rather than ending the game.
            engine::Debug::LogError(std::string("UIBgCheck: string ") + std::to_string(TipStringId) + ", " + e.what());
            view->BadgeTipTxt->SetText(tip);
        }
    }
    if (view->PaiObj) view->PaiObj->SetActive(true);
    if (row != rows.end()) {
        engine::Ref<UIBgCheckView> ref(view);
        TextureCache::GetSmallBadgeSprite(row->second.BadgeName, [ref](engine::SpritePtr sprite) {
            // The sprite may arrive after the view has gone; both badge images share it.
            if (!ref) return;
            if (ref->BadgeImg) ref->BadgeImg->SetSprite(sprite);
            if (ref->BadgeImg1) ref->BadgeImg1->SetSprite(sprite);
        });
    }
    if (view->TitleTxt && view->TitleObj) {
        // The preferred size is read only after the new text has been laid out; the box is then
        // resized to it and laid out in turn.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->TitleTxt->GetRectTransform());
        view->TitleObj->SetSizeDelta({TitleBoxWidth(view->TitleTxt->PreferredWidth()), view->TitleTxt->PreferredHeight()});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->TitleObj);
    }
    // Hidden while the background changes; ChangeBgAni switches it on afterwards.
    if (view->Ani) view->Ani->GetGameObject()->SetActive(false);
}

engine::Task<> UIBgCheckView::UIBgCheck::ChangeBgAni() {
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    const int id = DataCenter::Instance().CurrentBgSetId;
    // Taken before the first wait, because _source belongs to the window and must not be reached
    // once that is gone.
    const auto token = _source.Token();
    if (auto* bg = IBackgroundHost::Find()) co_await bg->PlayChangeBackground(id);
    // The window may have closed during the background change, so it is locked again before any
    // member or the view is used.
    auto self = std::static_pointer_cast<UIBgCheck>(weak.lock());
    auto* view = self ? View() : nullptr;
    if (!view) co_return;
    if (view->Ani) {
        view->Ani->GetGameObject()->SetActive(true);
        view->Ani->SetEnabled(true);
    }
    view->PlayButtonShowSound();
    // Dropped before the wait so that this task does not keep a closed window alive; it is locked
    // again afterwards.
    self.reset();
    co_await engine::WaitForSeconds(1.6, false, token);
    self = std::static_pointer_cast<UIBgCheck>(weak.lock());
    if (!self || !_hasDailyTask) co_return;
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDailyTask>();
    BiReport::Instance().ReportDailyTasksPv("classic_success");
    // The daily task is being opened right now, so its red dot is cleared.
    DataCenter::Instance().ActivitySaveData().SetHasRedDotForDailyTask(false);
    self.reset();
    co_await engine::WaitForSeconds(0.5, false, token);
    // Go works again half a second after the daily-task window was asked to open, provided this
    // window still exists.
    if (auto alive = std::static_pointer_cast<UIBgCheck>(weak.lock())) alive->_hasDailyTask = false;
}
