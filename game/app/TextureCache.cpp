#include "game/app/TextureCache.h"

#include <exception>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Format.h"
#include "engine/render/ImageCodec.h"
#include "engine/tasks/Waits.h"

engine::Task<engine::TexturePtr> TextureCache::LoadWebpTextureAsync(std::string name) {
    // On the phone the folder is a URL read by a web request; here it is a
    // plain folder. The read happens a frame later, as a request's would,
    // so callers never see the texture inside their own call.
    const std::string path = engine::AppInfo::StreamingAssetsPath() + "/Background/" + name + ".webp";
    co_await engine::NextFrame();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine::File::ReadAllBytes(path);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to load WebP file: " + path + ", Error: " + e.what());
        co_return nullptr;
    }
    try {
        auto texture = engine::ImageCodec::DecodeWebP(bytes);
        if (texture) texture->SetName(name);
        co_return texture;
    } catch (const engine::ImageCodecError& e) {
        engine::Debug::LogError(engine::Format("Failed to load WebP texture. Error: {0}",
                                               std::string(engine::ImageCodecError::CodeName(e.GetCode()))));
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
    co_return nullptr;
}

void TextureCache::LoadWebpTexture(const std::string& name, std::function<void(engine::TexturePtr)> callback) {
    LoadWebpTextureThen(name, std::move(callback)).Forget();
}

engine::Task<> TextureCache::LoadWebpTextureThen(std::string name, std::function<void(engine::TexturePtr)> callback) {
    engine::TexturePtr texture = co_await LoadWebpTextureAsync(std::move(name));
    if (callback) callback(std::move(texture));
}
