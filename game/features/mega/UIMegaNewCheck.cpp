/*
 * Presents a newly won item and, on collect, hands control back to the mega window for the flight
 * to the cell. Filling the panel arms it for one collect; the effects are started separately, once
 * the opening animation plays.
 */
#include "game/features/mega/UIMegaNewCheck.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigRows.h"
#include "game/features/mega/MegaPictures.h"
#include "game/features/mega/MegaTexts.h"
#include "game/ui/audio/AudioManager.h"

void UIMegaNewCheck::RemapReferences(const engine::CloneMap& map) {
    NameTxt = map.Remap(NameTxt);
    ItemImg = map.Remap(ItemImg);
    for (auto*& t : LevelTxts) t = map.Remap(t);
    for (auto*& o : Levels) o = map.Remap(o);
    for (auto*& o : PSCtrl) o = map.Remap(o);
}

void UIMegaNewCheck::ShowAndSetData(int itemID, int level, const std::shared_ptr<UIMega>& ctrl) {
    // Kept as a weak pointer, so the panel does not hold the window alive.
    _ctrl = ctrl;
    // Makes the panel collectable again; CloseOrCollect sets the flag, so further clicks do
    // nothing until the next item.
    _isClose = false;
    _level = level;
    const auto& row = UIMegaView::ItemRow(itemID);
    const int index = level - 1;
    if (index >= 0 && index < static_cast<int>(LevelTxts.size()) && LevelTxts[static_cast<std::size_t>(index)]) {
        // Level 1 reads text 439, level 3 reads 441.
        LevelTxts[static_cast<std::size_t>(index)]->SetText(MegaText(level + 438));
    }
    if (NameTxt) NameTxt->SetText("- " + MegaText(row.ItemNameKey) + " -");
    LoadMegaItemPicture(ItemImg, UIMegaView::PictureOf(row, level)).Forget();
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (Levels[i]) Levels[i]->SetActive(static_cast<int>(i) + 1 == level);
    }
}

void UIMegaNewCheck::PlayPS() {
    // Entry i belongs to level i + 1, so level 2 activates entry 1 and switches the others off.
    for (std::size_t i = 0; i < PSCtrl.size(); ++i) {
        if (PSCtrl[i]) PSCtrl[i]->SetActive(static_cast<int>(i) + 1 == _level);
    }
}

void UIMegaNewCheck::CloseOrCollect() {
    if (_isClose) return;
    _isClose = true;
    AudioManager::Instance().PlaySound("se_item_fly", true);
    if (auto ctrl = _ctrl.lock()) ctrl->CloseNewItem().Forget();
    for (auto* ps : PSCtrl) {
        if (ps) ps->SetActive(false);
    }
}
