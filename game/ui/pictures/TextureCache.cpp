/*
 * Loads sprites through the asset catalogue and backgrounds from WebP files, and makes readable
 * texture copies. A cached getter answers from its map on a hit and otherwise starts a detached
 * coroutine that fills the map and then calls back. The maps and the title handles are
 * function-local statics shared by all callers, so they outlive the coroutines that refer to them.
 * The WebP path reports failure as a null texture, while the sprite path logs or stays silent and
 * makes no callback.
 */
#include "game/ui/pictures/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <exception>
#include <memory>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Format.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Readback.h"
#include "engine/render/RenderTexture.h"
#include "engine/tasks/Waits.h"

namespace {

using SpriteHandle = engine::AssetHandle<engine::SpritePtr>;

// A cached small picture: the entry is written on every success, so a later
// completion for the same name wins.
engine::Task<> LoadCached(std::unordered_map<std::string, engine::SpritePtr>& cache, std::string name,
                          std::string address, TextureCache::SpriteCallback callback) {
    // The name, address and callback are taken by value because this coroutine outlives the call
    // that started it. Two requests for one name made before the first finishes both miss the map
    // and both load.
    try {
        SpriteHandle handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(address);
        // A failed wait is swallowed here so that the handle's status alone decides between the
        // success and error branches.
        try {
            co_await handle.GetTask();
        } catch (...) {
        }
        if (handle.Status() == engine::LoadStatus::Succeeded) {
            // Stored before the callback runs, so a callback that asks for the same name again is
            // answered from the map.
            cache[name] = handle.Result();
            if (callback) callback(handle.Result());
            handle.Release();
        } else {
            engine::Debug::LogError("GetBgSprite error path == " + name);
        }
    } catch (...) {
        engine::Debug::LogError("GetBgSprite error path == " + name);
        engine::Debug::LogException(std::current_exception());
    }
}

// An uncached picture: one callback on success, silence on a failed status.
engine::Task<> LoadUncached(std::string address, std::function<std::string()> describeError,
                            TextureCache::SpriteCallback callback) {
    // The error text comes from a function so that it is built only when an exception has to be
    // logged.
    try {
        SpriteHandle handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(address);
        try {
            co_await handle.GetTask();
        } catch (...) {
        }
        if (handle.Status() == engine::LoadStatus::Succeeded) {
            if (callback) callback(handle.Result());
            handle.Release();
        }
    } catch (...) {
        engine::Debug::LogError(describeError() + engine::Debug::DescribeException(std::current_exception()));
    }
}

// Every title load keeps its handle, so its picture stays in the catalogue.
std::vector<SpriteHandle>& TitleHandles() {
    static std::vector<SpriteHandle> handles;
    return handles;
}

engine::Task<> LoadTitle(int index, TextureCache::SpriteCallback callback) {
    SpriteHandle handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(engine::Format("Title/{0}.png", index));
    // Held before the wait, so the handle is kept whatever the load's outcome.
    TitleHandles().push_back(handle);
    try {
        co_await handle.GetTask();
    } catch (...) {
    }
    // A failed title leaves no map entry, so the next request for that index tries again.
    if (handle.Status() != engine::LoadStatus::Succeeded) co_return;
    TextureCache::SettleTitleSprites()[index] = handle.Result();
    if (callback) callback(handle.Result());
}

engine::TexturePtr NewRgb24(int width, int height) { return std::make_shared<engine::Texture>(width, height); }

// The same size, colour only, through a temporary target as a blit would.
engine::TexturePtr CopyThroughTarget(const engine::Texture& source) {
    // Target and source must have equal dimensions, since the pixel buffer is assigned whole in
    // the next step.
    auto target = engine::RenderTexture::Create(source.Width(), source.Height());
    target->MutablePixels() = source.Pixels();
    auto copy = engine::Readback::ReadPixels(*target, engine::ReadbackFormat::RGB24);
    copy->SetName(source.Name());
    return copy;
}

}  // namespace

// The 100 is an initial bucket count, not a limit; the map grows past it.
std::unordered_map<std::string, engine::SpritePtr>& TextureCache::SmallBgSprites() {
    static std::unordered_map<std::string, engine::SpritePtr> sprites(100);
    return sprites;
}

std::unordered_map<std::string, engine::SpritePtr>& TextureCache::NewSmallBadges() {
    static std::unordered_map<std::string, engine::SpritePtr> sprites(100);
    return sprites;
}

std::unordered_map<int, engine::SpritePtr>& TextureCache::SettleTitleSprites() {
    static std::unordered_map<int, engine::SpritePtr> sprites(5);
    return sprites;
}

// On a hit the callback runs before this returns, on a miss in a later completion, so callers must
// cope with both orders.
void TextureCache::GetNewSmallBgSprite(const std::string& name, SpriteCallback callback) {
    auto& cache = SmallBgSprites();
    if (auto it = cache.find(name); it != cache.end()) {
        // The callback's parameter is a sprite pointer by value, so it keeps its own copy even if
        // it clears this map.
        if (callback) callback(it->second);
        return;
    }
    LoadCached(cache, name, "UI/BackgroundSmall/" + name + ".png", std::move(callback)).Forget();
}

void TextureCache::GetNewSmallBadgeSprite(const std::string& name, SpriteCallback callback) {
    auto& cache = NewSmallBadges();
    if (auto it = cache.find(name); it != cache.end()) {
        if (callback) callback(it->second);
        return;
    }
    LoadCached(cache, name, "UI/SmallBadges/" + name + ".png", std::move(callback)).Forget();
}

// Indexes are not range-checked; index 3 asks the catalogue for Title/3.png.
void TextureCache::GetSettleTitleSprite(int index, SpriteCallback callback) {
    auto& cache = SettleTitleSprites();
    if (auto it = cache.find(index); it != cache.end()) {
        if (callback) callback(it->second);
        return;
    }
    LoadTitle(index, std::move(callback)).Forget();
}

// Keeps no map entry, so each call starts a load, even for a name asked for a moment ago.
void TextureCache::GetBadgeSprite(const std::string& name, SpriteCallback callback) {
    std::string address = "Badges/" + name + ".png";
    LoadUncached(
        address, [address] { return engine::Format("GetBadgeSprite error path == {0} \r\n", address); },
        std::move(callback))
        .Forget();
}

// Reads the same addresses as GetNewSmallBadgeSprite but neither looks in nor fills the
// NewSmallBadges map.
void TextureCache::GetSmallBadgeSprite(const std::string& name, SpriteCallback callback) {
    LoadUncached(
        "UI/SmallBadges/" + name + ".png",
        [name] { return engine::Format("GetSmallBadgeSprite error path == SmallBadges/{0}.png\r\n", name); },
        std::move(callback))
        .Forget();
}

// Empties the small backgrounds and the small badges together; titles are untouched. A load still
// in flight writes its entry into the emptied map when it completes.
void TextureCache::ReleaseBg() {
    SmallBgSprites().clear();
    NewSmallBadges().clear();
}

// Drops the map entries only; the handles in TitleHandles stay held, and the next request for an
// index loads it again.
void TextureCache::ClearSettleTitle() { SettleTitleSprites().clear(); }

std::string TextureCache::WebpPath(const std::string& name) {
    // On Linux and Android the folder is used as it is; only the Apple
    // players would need "file://" in front.
    return engine::AppInfo::StreamingAssetsPath() + "/Background/" + name + ".webp";
}

engine::Task<engine::TexturePtr> TextureCache::LoadWebpTextureAsync(std::string name) {
    std::string path;
    try {
        path = WebpPath(name);
        // On the phone the folder is a URL read by a web request; here it is
        // a plain folder, read a frame later as a request would answer.
        co_await engine::NextFrame();
        std::vector<std::uint8_t> bytes;
        try {
            bytes = engine::File::ReadAllBytes(path);
        } catch (const std::exception& e) {
            engine::Debug::LogError("Failed to load WebP file: " + path + ", Error: " + e.what());
            co_return nullptr;
        }
        // Only decoder errors are reported by code name here; anything else thrown goes to the
        // outer catch, which logs it and also ends in null.
        try {
            auto texture = engine::ImageCodec::DecodeWebP(bytes);
            texture->SetName(name);
            co_return texture;
        } catch (const engine::ImageCodecError& e) {
            engine::Debug::LogError(
                engine::Format("Failed to load WebP texture. Error: {0}", std::string(engine::ImageCodecError::CodeName(e.GetCode()))));
            co_return nullptr;
        }
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
    co_return nullptr;
}

// The callback form of LoadWebpTextureAsync. The callback also runs after a failure, with null, so
// it has to test its argument.
void TextureCache::LoadWebpTexture(const std::string& name, TextureCallback callback) {
    LoadWebpTextureThen(name, std::move(callback)).Forget();
}

// Owns the callback in its coroutine frame, which keeps it alive across the wait.
engine::Task<> TextureCache::LoadWebpTextureThen(std::string name, TextureCallback callback) {
    engine::TexturePtr texture = co_await LoadWebpTextureAsync(std::move(name));
    if (callback) callback(std::move(texture));
}

// Copies the pixels into a render target, reads them back as RGB24 and puts them in a new texture
// of the same size and name. Being a coroutine, it delivers the exception for a null texture to
// whoever awaits it. The by-value parameter keeps the source alive across the readback, since its
// name is read at the end.
engine::Task<engine::TexturePtr> TextureCache::ConvertToReadableWebPToJPGAsync(engine::TexturePtr texture) {
    if (!texture) throw std::invalid_argument("Cannot make a readable copy of a missing texture.");
    const int w = texture->Width();
    const int h = texture->Height();
    auto rt = engine::RenderTexture::Create(w, h);
    rt->MutablePixels() = texture->Pixels();  // the blit
    auto result = NewRgb24(w, h);
    if (engine::Readback::SupportsAsyncGPUReadback()) {
        engine::Debug::Log("GPU 异步读取");
        auto read = co_await engine::Readback::RequestAsync(rt, engine::ReadbackFormat::RGB24);
        // The target is needed only until the readback has answered, so this reference is dropped
        // before the pixels are copied.
        rt.reset();
        result->MutablePixels() = read->Pixels();
    } else {
        engine::Debug::Log("CPU 同步读取");
        auto read = engine::Readback::ReadPixels(*rt, 0, 0, w, h, engine::ReadbackFormat::RGB24);
        result->MutablePixels() = read->Pixels();
    }
    result->SetName(texture->Name());
    co_return result;
}

// Finds out whether a texture is readable by reading it and discarding the result; an exception
// means it is not. A readable texture comes back as the same object, an unreadable one as a new
// copy, so the result may share its pixels with the argument. Null gives null.
engine::TexturePtr TextureCache::EnsureReadable(engine::TexturePtr texture) {
    try {
        // Thrown into the handler below, which turns it back into a null result.
        if (!texture) throw std::invalid_argument("no texture");
        (void)engine::Readback::ReadPixels(*texture);
        engine::Debug::LogError("可读");
        return texture;
    } catch (const std::exception&) {
        if (!texture) return nullptr;
        auto copy = CopyThroughTarget(*texture);
        engine::Debug::Log("不可读");
        return copy;
    }
}

// Works on a copy, so the source keeps its pixels. Each colour channel is scaled to 0..1, raised
// to kGamma and scaled back, which brightens the middle tones: 128 becomes 186, while 0 and 255
// stay as they are.
engine::TexturePtr TextureCache::ConvertToReadableGammaCorrectedTexture2D(const engine::TexturePtr& texture) {
    if (!texture) {
        engine::Debug::LogError("[TextureUtils] 输入的 Texture 为空。");
        return nullptr;
    }
    auto copy = CopyThroughTarget(*texture);
    constexpr float kGamma = 0.45454544f;
    for (auto& c : copy->MutablePixels()) {
        auto lift = [](std::uint8_t v) {
            float f = std::pow(v / 255.0f, kGamma);
            // Clamping before rounding keeps the value within 0..255, so the narrowing cast cannot
            // wrap.
            return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
        };
        c.r = lift(c.r);
        c.g = lift(c.g);
        c.b = lift(c.b);
    }
    return copy;
}
