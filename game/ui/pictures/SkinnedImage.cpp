/*
 * Picks the picture for one part of the screen from the current skin id, loads it from the asset
 * catalog and puts it on the image. Start chooses the blocking or the awaited route by LoadSync;
 * both build the path the same way and drop the load handle once the sprite is set. Board parts
 * can switch to a second picture set, depending on player and level.
 */
#include "game/ui/pictures/SkinnedImage.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/scene/Ref.h"
#include "game/ui/pictures/SkinnedMgr.h"
#include "game/data/DataCenter.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/common/Wired.h"
#include "game/ui/shell/IExperimentFlags.h"
#include "game/ui/shell/IPlayerLocation.h"

const char* UISkinPartName(UISkinPart part) {
    switch (part) {
        case UISkinPart::AddCoin: return "AddCoin";
        case UISkinPart::Board: return "Board";
        case UISkinPart::Prop: return "Prop";
        case UISkinPart::Return: return "Return";
        case UISkinPart::BoardContent: return "BoardContent";
        case UISkinPart::Button: return "Button";
    }
    return "AddCoin";
}

namespace {

// The twister picture set: twister-plus players on a classic level whose
// newest classic map is an antonym, synonym or rhyme search.
bool UsesTwisterBoard() {
    auto* flags = Wired<IExperimentFlags>::Get();
    // A missing flag or location service counts as no, which leaves the standard board pictures.
    if (!flags || !flags->IsTwisterPlus()) return false;
    auto* location = Wired<IPlayerLocation>::Get();
    if (!location || location->LevelSessionMode() != LevelMode::Classic) return false;
    using Gridquest::LevelDataStructure::GridquestType;
    auto map = LevelDataManager::LoadWordMapConfig(DataCenter::Instance().GetNewestClassicLevelID(), LevelMode::Classic);
    return map.SearchType == GridquestType::Antonym || map.SearchType == GridquestType::Synonym ||
           map.SearchType == GridquestType::Rhyme;
}

}  // namespace

std::string SkinnedImage::GetPath(int index) const {
    const char* format = "ItemButton/{0}/{1}.png";
    if (Part == UISkinPart::Board || Part == UISkinPart::BoardContent) {
        // For skin 3, Board gives "Item/3/Board.png" or "Itemb/3/Board.png", while Prop gives
        // "ItemButton/3/Prop.png".
        format = UsesTwisterBoard() ? "Itemb/{0}/{1}.png" : "Item/{0}/{1}.png";
    }
    return engine::Format(format, index, std::string(UISkinPartName(Part)));
}

void SkinnedImage::Start() {
    engine::Image::Start();
    if (LoadSync) {
        SetSkinSpriteSync();
    } else {
        SetSkinSprite();
    }
}

void SkinnedImage::SetSkinSprite() {
    SetSkinSpriteAsync(engine::Ref<SkinnedImage>(this), GetPath(SkinnedMgr::GetCurrentSkinId())).Forget();
}

// The path is taken by value, so it lives in this coroutine's frame while LoadSprite refers to it
// across its wait.
engine::Task<> SkinnedImage::SetSkinSpriteAsync(engine::Ref<SkinnedImage> self, std::string path) {
    auto sprite = co_await self->LoadSprite(path);
    // The image may have been destroyed during the load, so no member is touched before this test.
    if (!self) co_return;
    self->SetSprite(sprite);
    self->ReleaseHandle();
}

void SkinnedImage::SetSkinSpriteSync() {
    SetSprite(LoadSpriteSync(GetPath(SkinnedMgr::GetCurrentSkinId())));
    // Released after SetSprite, so the handle is still held while the image takes the sprite.
    ReleaseHandle();
}

void SkinnedImage::ReleaseHandle() {
    if (_handle.IsValid()) _handle.Release();
    _handle = {};
}

engine::SpritePtr SkinnedImage::LoadSpriteSync(const std::string& path) {
    ReleaseHandle();
    _handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(path);
    try {
        _handle.WaitForCompletion();
    } catch (...) {
    }
    if (_handle.Status() == engine::LoadStatus::Succeeded) return _handle.Result();
    engine::Debug::LogError("[Skinned] Failed to load sprite at path: " + path);
    return nullptr;
}

engine::Task<engine::SpritePtr> SkinnedImage::LoadSprite(const std::string& path) {
    ReleaseHandle();
    _handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(path);
    // The wait uses a local copy, because another load may replace _handle, or the image may go,
    // before this one resumes.
    auto handle = _handle;
    try {
        co_await handle.GetTask();
    } catch (...) {
    }
    if (handle.Status() == engine::LoadStatus::Succeeded) co_return handle.Result();
    engine::Debug::LogError("[Skinned] Failed to load sprite at path: " + path);
    co_return nullptr;
}
