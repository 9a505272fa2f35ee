#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"

// Pictures of the badge and background collection, badges and level-end
// titles by asset address, some kept for the process; full-size backgrounds
// from the WebP files shipped beside the app; and CPU-readable copies of
// textures for saving. Main thread only; no load blocks the frame.
class TextureCache {
public:
    using SpriteCallback = std::function<void(engine::SpritePtr)>;
    using TextureCallback = std::function<void(engine::TexturePtr)>;

    TextureCache() = delete;

    static std::unordered_map<std::string, engine::SpritePtr>& SmallBgSprites();
    static std::unordered_map<std::string, engine::SpritePtr>& NewSmallBadges();
    static std::unordered_map<int, engine::SpritePtr>& SettleTitleSprites();

    // Cached: a known name answers at once, inside the call; a failed load
    // never calls back.
    static void GetNewSmallBgSprite(const std::string& name, SpriteCallback callback);
    static void GetNewSmallBadgeSprite(const std::string& name, SpriteCallback callback);
    // Cached by index; its load handle stays held.
    static void GetSettleTitleSprite(int index, SpriteCallback callback);
    // Uncached.
    static void GetBadgeSprite(const std::string& name, SpriteCallback callback);
    static void GetSmallBadgeSprite(const std::string& name, SpriteCallback callback);

    static void ReleaseBg();
    static void ClearSettleTitle();
    static void ClearBadges() {}

    // The streaming-assets "Background/<name>.webp", decoded; null on any
    // failure, after one error line. The caller owns the texture.
    static engine::Task<engine::TexturePtr> LoadWebpTextureAsync(std::string name);
    static void LoadWebpTexture(const std::string& name, TextureCallback callback);

    // A 24-bit RGB copy of any texture, by GPU readback where the device has
    // it. Despite the name no JPEG is made here. Exceptions reach the awaiter.
    static engine::Task<engine::TexturePtr> ConvertToReadableWebPToJPGAsync(engine::TexturePtr texture);
    static engine::TexturePtr EnsureReadable(engine::TexturePtr texture);
    static engine::TexturePtr ConvertToReadableGammaCorrectedTexture2D(const engine::TexturePtr& texture);

    // The WebP file of a background name.
    static std::string WebpPath(const std::string& name);

private:
    static engine::Task<> LoadWebpTextureThen(std::string name, TextureCallback callback);
};
