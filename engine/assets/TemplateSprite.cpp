#include "engine/assets/TemplateSprite.h"

#include <unordered_map>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// Sprites that images made from templates still hold, by file: many
// buttons of a screen show the same picture, which is decoded once while
// any of them shows it.
std::unordered_map<std::string, std::weak_ptr<Sprite>>& Shown() {
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> shown;
    return shown;
}

}  // namespace

SpritePtr LoadTemplateSprite(const std::string& address) {
    auto& catalog = AssetCatalog::Instance();
    const auto location = catalog.IsInitialized() ? catalog.Find(address) : std::nullopt;
    if (!location) {
        Debug::LogError("No picture has the address \"" + address + "\".");
        return nullptr;
    }
    auto& shown = Shown();
    const std::string file = location->path.string();
    if (auto it = shown.find(file); it != shown.end()) {
        if (auto sprite = it->second.lock()) return sprite;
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
    if (sprite) {
        // What no image holds any more goes from the list as it grows.
        if (shown.size() >= 64 && shown.size() % 64 == 0) std::erase_if(shown, [](const auto& e) { return e.second.expired(); });
        shown[file] = sprite;
    }
    return sprite;
}

}  // namespace engine
