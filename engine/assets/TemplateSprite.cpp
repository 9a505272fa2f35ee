#include "engine/assets/TemplateSprite.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"

namespace engine {

SpritePtr LoadTemplateSprite(const std::string& address) {
    auto& catalog = AssetCatalog::Instance();
    if (!catalog.IsInitialized() || !catalog.Find(address)) {
        Debug::LogError("No picture has the address \"" + address + "\".");
        return nullptr;
    }
    auto handle = catalog.Load<Sprite>(address);
    try {
        handle.WaitForCompletion();
    } catch (...) {
    }
    SpritePtr sprite;
    if (handle.Status() == LoadStatus::Succeeded) {
        sprite = handle.Result();
    } else {
        Debug::LogError("The picture \"" + address + "\" cannot be loaded.");
    }
    // The image keeps the sprite alive; the catalogue need not.
    handle.Release();
    return sprite;
}

}  // namespace engine
