#pragma once
#include <functional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"

// Pictures the views load. Full-size backgrounds are WebP files that ship
// in the streaming-assets folder ("Background/NAME.webp"); they are never
// cached here, the caller owns each one it receives.
class TextureCache {
public:
    TextureCache() = delete;

    // Null on any failure, after logging it.
    static engine::Task<engine::TexturePtr> LoadWebpTextureAsync(std::string name);
    // Awaits the load and hands its result (null included) to `callback`.
    static void LoadWebpTexture(const std::string& name, std::function<void(engine::TexturePtr)> callback);

private:
    static engine::Task<> LoadWebpTextureThen(std::string name, std::function<void(engine::TexturePtr)> callback);
};
