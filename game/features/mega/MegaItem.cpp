/*
 * Fills one cell of the board and passes its click up to the mega view that contains it. The level
 * decides the stars, the background and whether the cell can be clicked. Both picture loads run
 * detached through one helper, so a cell may be gone before its picture arrives.
 */
#include "game/features/mega/MegaItem.h"

#include "engine/core/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "game/features/mega/MegaPictures.h"
#include "game/features/mega/UIMegaView.h"
#include "game/ui/window/UIManager.h"

namespace {

// Puts the picture on the image if both still exist; a failed load leaves
// the previous picture.
engine::Task<> LoadInto(engine::Ref<engine::Image> image, std::string address, bool isHas) {
    engine::SpritePtr sprite = co_await LoadMegaSprite(std::move(address));
    auto* target = image.Get();
    if (!sprite || !target) co_return;
    target->SetSprite(sprite);
    // An owned item loses the material and tint the image had; one not owned keeps them.
    if (isHas) {
        target->SetMaterial(engine::UIMaterial::Default);
        target->SetColor(engine::Color(1, 1, 1, 1));
    }
}

}  // namespace

void MegaItem::Awake() {
    if (Button) Button->onClick.AddListener([this] { ShowItem(); });
}

void MegaItem::RemapReferences(const engine::CloneMap& map) {
    BgImg = map.Remap(BgImg);
    ItemImg = map.Remap(ItemImg);
    for (auto*& star : Stars) star = map.Remap(star);
    Button = map.Remap(Button);
}

void MegaItem::SetLevel(int level) {
    _level = level;
    if (Button) Button->SetInteractable(level > 0);
    // Stars are switched on here and not off, so going from level 1 to 2 adds the second star. A
    // level above the number of stars stops at the last one.
    for (int i = 0; i < level && i < static_cast<int>(Stars.size()); ++i) {
        if (Stars[static_cast<std::size_t>(i)]) Stars[static_cast<std::size_t>(i)]->SetActive(true);
    }
    LoadBgSprite(level);
}

void MegaItem::LoadBgSprite(int level) {
    LoadInto(engine::Ref<engine::Image>(BgImg), engine::Format("MegaBg/{0}.png", level), false).Forget();
}

void MegaItem::LoadSprite(const std::string& name, bool isHas) {
    LoadInto(engine::Ref<engine::Image>(ItemImg), "TravelItems/" + name + ".png", isHas).Forget();
}

void MegaItem::ShowItem() {
    auto* view = GetComponentInParent<UIMegaView>(true);
    if (view) view->ShowItem(this);
}

void MegaItem::HideItemAni() {
    // Changes the picture's alpha over 0.2 seconds; the object itself stays active.
    if (ItemImg) engine::UITweens::Fade(ItemImg, 0.0f, 0.2f);
}
