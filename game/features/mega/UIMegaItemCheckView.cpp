/*
 * Shows one travel item in the texts and objects that belong to its level, and closes after its
 * animation. The window holds the item and level; the view holds the widgets they are written to.
 */
#include "game/features/mega/UIMegaItemCheckView.h"

#include <exception>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigRows.h"
#include "game/features/mega/MegaPictures.h"
#include "game/features/mega/MegaTexts.h"
#include "game/features/mega/UIMegaView.h"
#include "game/ui/audio/AudioManager.h"

void UIMegaItemCheckView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Close") Close();
}

void UIMegaItemCheckView::Close() {
    auto* window = Window();
    if (!window) return;
    AudioManager::Instance().PlaySound("se_dialog_close", true);
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    // Without an animator, or without a clip after Play, there is no animation end to wait for, so
    // the window closes at once.
    if (!Ani) {
        close();
        return;
    }
    Ani->Play("UISetting_close", -1, 0.0f);
    if (!Ani->CurrentClip(0)) {
        close();
        return;
    }
    WaitForCloseAnimationEnd(Ani, close).Forget();
}

void UIMegaItemCheckView::UIMegaItemCheck::OnVisible() {
    auto* view = View();
    if (!view) return;
    AudioManager::Instance().PlaySound("se_dialog_show", true);
    // A missing item row throws; it is logged and the window stays open.
    try {
        const auto& row = UIMegaView::ItemRow(_itemID);
        // Level 0 would wrap to a huge index, which is why the level is tested as well as the list
        // size.
        const auto index = static_cast<std::size_t>(_level - 1);
        if (_level >= 1 && index < view->LevelTxts.size() && view->LevelTxts[index]) {
            // Levels 1, 2 and 3 read texts 439, 440 and 441.
            view->LevelTxts[index]->SetText(MegaText(_level + 438));
        }
        if (_level >= 1 && index < view->NameTxts.size() && view->NameTxts[index]) {
            view->NameTxts[index]->SetText("- " + MegaText(row.ItemNameKey) + " -");
        }
        LoadMegaItemPicture(view->ItemImg, UIMegaView::PictureOf(row, _level)).Forget();
        for (std::size_t i = 0; i < view->LevelObjs.size(); ++i) {
            if (view->LevelObjs[i]) view->LevelObjs[i]->SetActive(static_cast<int>(i) + 1 == _level);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}
