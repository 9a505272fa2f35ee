/*
 * Fills one badge slot from its record and answers clicks on it. SetData leaves two flags for
 * OpenBadgeCheck: _isBadgeLock is true when the place can be opened, and _isUnlock is true for the
 * place in play unless isMax is set. Sprites arrive in callbacks that hold a Ref, so a slot
 * destroyed in the meantime is skipped. Clicks go to the registered IBadgePhotoHost and do nothing
 * without one.
 */
#include "game/ui/widgets/BadgePhoto.h"

#include <filesystem>

#include <string>

#include "engine/core/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Ref.h"
#include "game/data/DataCenter.h"
#include "game/common/Wired.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/widgets/IBadgePhotoHost.h"
#include "game/ui/window/UIManager.h"

namespace {

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// Searches depth first, starting with `t` itself, which must not be null; gives the first match or
// null.
engine::Transform* FindByName(engine::Transform* t, const std::string& name) {
    if (t->GetGameObject()->Name() == name) return t;
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (auto* found = FindByName(t->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

void BadgePhoto::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button) _button->onClick.AddListener([this] { OpenBadgeCheck(); });
}

void BadgePhoto::SetData(const BadgeData& data, int index, bool isMax) {
    _data = data;
    if (LvTxt) LvTxt->SetText(engine::Format("Lv.{0}~Lv.{1}", data.startLevel, data.unlockLevel));
    _badgeId = data.id;
    engine::Ref<BadgePhoto> self(this);
    // With 7 in play and isMax false, place 7 gets both flags, an unlocked place 5 gets only
    // _isBadgeLock, and a place 9 not yet unlocked gets neither.
    const bool inPlay = data.id == index;
    if (inPlay || data.isUnlock) {
        _isBadgeLock = true;
        if (BadgeImg) BadgeImg->GetGameObject()->SetActive(true);
        TextureCache::GetNewSmallBadgeSprite(data.imgName, [self](engine::SpritePtr sprite) {
            if (!self) return;
            if (self->BadgeImg) self->BadgeImg->SetSprite(sprite);
            if (self->BadgeImg1) self->BadgeImg1->SetSprite(sprite);
        });
        _isUnlock = inPlay && !isMax;
        if (BadgeImg1) BadgeImg1->GetGameObject()->SetActive(_isUnlock);
        SetActive(BadgeSuoObj, _isUnlock);
    } else {
        _isBadgeLock = false;
        _isUnlock = false;
        if (BadgeImg) BadgeImg->GetGameObject()->SetActive(false);
        if (BadgeImg1) BadgeImg1->GetGameObject()->SetActive(false);
        SetActive(BadgeSuoObj, false);
    }
    // Only the file name is passed on, without its folders.
    const auto bgName = std::filesystem::path(DataCenter::Instance().GetBgPath(data.id)).filename().string();
    TextureCache::GetNewSmallBgSprite(bgName, [self](engine::SpritePtr sprite) {
        if (self && self->BgImg) self->BgImg->SetSprite(sprite);
    });
    const bool locked = !data.isUnlock && !inPlay;
    SetActive(BgSuoObj, locked);
    SetActive(BgMaskObj, locked);
    SetActive(BgChuoObj, locked);
    // The default material has to be set back explicitly, because ArcItemView fills the same slot
    // again for another country.
    if (BgImg) BgImg->SetMaterial(locked ? Material : engine::UIMaterial::Default);
    if (Image) Image->SetColor(engine::Color::White());
}

void BadgePhoto::OpenBadgeCheck() {
    auto* host = Wired<IBadgePhotoHost>::Get();
    if (!host) return;
    // Reported before the check below, so clicks on places that cannot be opened count too. The
    // last argument is true for a place that opens but lacks the _isUnlock state.
    host->ReportDisplayCheckClick(_badgeId, _isBadgeLock, _isBadgeLock && !_isUnlock);
    if (!_isBadgeLock) return;
    const auto pos = GetTransform()->Position();
    host->OpenBadgeCheck(_badgeId, {pos.x, pos.y}, _isUnlock);
    // The collection's input blocker keeps the list still under the place view.
    auto* ui = UI::UIManager::Instance();
    auto collection = ui ? ui->GetWindow("UINewBadge") : nullptr;
    auto* root = collection && collection->WindowObject() ? collection->WindowObject()->GetTransform() : nullptr;
    if (auto* mask = root ? FindByName(root, "ClickMask") : nullptr) mask->GetGameObject()->SetActive(true);
}

// The button is not remapped here; Awake looks it up on the component's own object.
void BadgePhoto::RemapReferences(const engine::CloneMap& map) {
    BgImg = map.Remap(BgImg);
    BgSuoObj = map.Remap(BgSuoObj);
    BgMaskObj = map.Remap(BgMaskObj);
    BgChuoObj = map.Remap(BgChuoObj);
    BgRect = map.Remap(BgRect);
    BadgeImg = map.Remap(BadgeImg);
    BadgeImg1 = map.Remap(BadgeImg1);
    BadgeSuoObj = map.Remap(BadgeSuoObj);
    Image = map.Remap(Image);
    LvTxt = map.Remap(LvTxt);
}
