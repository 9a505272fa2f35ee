/*
 * Loads collection pictures from the asset catalogue and reports failure as a null sprite, so
 * callers test the result and need no handler of their own for a failed load.
 */
#include "game/features/mega/MegaPictures.h"

#include <exception>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

engine::Task<engine::SpritePtr> LoadMegaSprite(std::string address) {
    engine::SpritePtr sprite;
    try {
        auto handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(address);
        try {
            // An exception from the wait is dropped because the status below decides the outcome,
            // and the handle still has to reach its release.
            co_await handle.GetTask();
        } catch (...) {
        }
        if (handle.Status() == engine::LoadStatus::Succeeded) sprite = handle.Result();
        handle.Release();
    } catch (...) {
        engine::Debug::LogError("LoadMegaSprite " + address + ": " + engine::Debug::DescribeException(std::current_exception()));
        co_return nullptr;
    }
    if (!sprite) engine::Debug::LogError("LoadMegaSprite " + address + ": the picture did not load");
    co_return sprite;
}

namespace {

engine::Task<> LoadNative(engine::Ref<engine::Image> image, std::string address) {
    engine::SpritePtr sprite = co_await LoadMegaSprite(std::move(address));
    auto* target = image.Get();
    if (!sprite || !target) co_return;
    target->SetSprite(sprite);
    // Comes after the sprite is set, since the native size is taken from the sprite.
    target->SetNativeSize();
}

}  // namespace

engine::Task<> LoadMegaItemPicture(engine::Image* image, const std::string& name) {
    return LoadNative(engine::Ref<engine::Image>(image), "TravelItems/" + name + ".png");
}
