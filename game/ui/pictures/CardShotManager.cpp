/*
 * Takes one save request at a time through a chain of coroutines: obtain a picture, encode it as
 * JPEG, get gallery permission, write the file and show a toast. A photo is converted to a
 * readable copy first, while a card is composed by a CardShot that is instantiated on first use
 * and kept for later saves. Failures along the way become a false result, which RunShot hands to
 * the caller before it accepts the next request.
 */
#include "game/ui/pictures/CardShotManager.h"

#include <exception>
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/ViewTemplate.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"
#include "game/data/config/ConfigTables.h"
#include "platform/gallery/NativeGallery.h"

namespace {

using Gallery = platform::NativeGallery;

constexpr int kSavedToastId = 379;
constexpr const char* kFailedToast = "Download Failed";

void ShowSavedToast() {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(kSavedToastId);
    // An id absent from the string table shows an empty text instead of failing.
    ToastManager::Instance().ShowToast(it != strings.end() ? it->second.description : std::string());
}

}  // namespace

CardShotManager::~CardShotManager() { Destory(); }

std::string CardShotManager::MakeFileName() { return engine::Format("Image_{0:yyyyMMdd_HHmmss}.jpg", engine::DateTime::Now()); }

void CardShotManager::SaveBgImage(engine::TexturePtr img, std::function<void(bool)> callback) {
    CardShotData data;
    data.type = SaveType::Photo;
    data.texture = std::move(img);
    // Position, badge and content keep their defaults, since the photo branch of RunShot does not
    // read them.
    data.callback = std::move(callback);
    StartShot(std::move(data));
}

void CardShotManager::GoCardShot(engine::TexturePtr bg, engine::Vector3 position, engine::SpritePtr badge,
                                 std::string content, std::function<void(bool)> callback) {
    CardShotData data;
    data.type = SaveType::Card;
    data.texture = std::move(bg);
    data.position = position;
    data.badge = std::move(badge);
    data.content = std::move(content);
    data.callback = std::move(callback);
    StartShot(std::move(data));
}

void CardShotManager::Destory() {
    if (auto* shot = _cardShot.Get()) engine::Object::Destroy(shot->GetGameObject());
    // With the reference cleared, the next card request loads the template and builds a new
    // instance.
    _cardShot = nullptr;
}

void CardShotManager::StartShot(CardShotData data) {
    if (_isRuning) return;
    // Set before RunShot starts, so a second request is turned away from the first step on;
    // RunShot clears it at its end.
    _isRuning = true;
    RunShot(std::move(data)).Forget();
}

engine::Task<> CardShotManager::RunShot(CardShotData data) {
    // Copied out because data is moved into StartCardShot on the card branch, and the callback is
    // still needed afterwards.
    auto callback = data.callback;
    bool result = false;
    try {
        if (data.type == SaveType::Photo) {
            auto copy = co_await TextureCache::ConvertToReadableWebPToJPGAsync(data.texture);
            result = co_await SaveTextureToGalleryAsync(copy);
            copy.reset();
        } else {
            result = co_await StartCardShot(std::move(data));
        }
    } catch (...) {
        // A save that throws still ends: the caller hears false and later
        // saves are not locked out.
        engine::Debug::LogError("Card save failed: " + engine::Debug::DescribeException(std::current_exception()));
        result = false;
    }
    // The callback has its own try: an exception escaping from it would skip the reset of
    // _isRuning and block later saves.
    try {
        if (callback) callback(result);
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
    // Cleared after the callback, so a save requested from inside the callback is still dropped.
    _isRuning = false;
}

engine::Task<bool> CardShotManager::StartCardShot(CardShotData data) {
    // The reference also tests empty once the card's object has been destroyed, so the card is
    // then rebuilt.
    if (!_cardShot) {
        auto handle = engine::AssetCatalog::Instance().Load<engine::ViewTemplate>("UI/CardShot");
        try {
            co_await handle.GetTask();
        } catch (...) {
        }
        if (handle.Status() != engine::LoadStatus::Succeeded) {
            engine::Debug::LogError("CardShot view template \"UI/CardShot\" is not loaded.");
            if (handle.IsValid()) handle.Release();
            co_return false;
        }
        engine::GameObject* instance = handle.Result()->Instantiate();
        // The template handle is needed just for instantiating; the instance lives on without it.
        handle.Release();
        CardShot* shot = instance ? instance->GetComponent<CardShot>() : nullptr;
        if (!shot) {
            engine::Debug::LogError("CardShot view template \"UI/CardShot\" has no CardShot.");
            // An instance without the component is destroyed rather than left behind in the scene.
            if (instance) engine::Object::Destroy(instance);
            co_return false;
        }
        _cardShot = shot;
    }
    _cardShot->SetData(data.texture, data.position, data.badge, data.content);
    co_await engine::NextFrame();
    // The card can be destroyed during the frame given to it after SetData, so the reference is
    // tested again before the shot.
    if (!_cardShot) co_return false;
    auto texture = co_await _cardShot->StartSnapShot();
    // A null texture from a failed readback may be passed on: the save finds no bytes to write and
    // returns false.
    co_return co_await SaveTextureToGalleryAsync(texture);
}

engine::Task<bool> CardShotManager::SaveTextureToGalleryAsync(engine::TexturePtr texture) {
    try {
        std::vector<std::uint8_t> bytes;
        // A missing or zero-sized texture leaves the bytes empty and ends in the same error as an
        // encoder that produced nothing.
        if (texture && texture->Width() > 0 && texture->Height() > 0) {
            bytes = engine::ImageCodec::EncodeJpeg(*texture, JpegQuality);
        }
        if (bytes.empty()) {
            engine::Debug::LogError("[save] 编码后的 PNG 数据为空。");
            co_return false;
        }
        co_await engine::NextFrame();
        std::string fileName = MakeFileName();
        switch (engine::AppInfo::Platform()) {
            // Linux has no gallery of its own: it takes the phone's road
            // through the gallery plug-in's stand-in.
            case engine::RuntimePlatform::Linux:
            case engine::RuntimePlatform::Android:
                // Awaited inside the try, so an exception from the platform save is logged below
                // and becomes false. Returning the task unawaited would not allow that.
                co_return co_await SaveAndroid(std::move(bytes), std::move(fileName));
            case engine::RuntimePlatform::IOS:
                co_return co_await SaveIos(std::move(bytes), std::move(fileName));
        }
        co_return false;
    } catch (...) {
        engine::Debug::LogError("[save] " + engine::Debug::DescribeException(std::current_exception()));
    }
    co_return false;
}

namespace {

engine::Task<Gallery::Permission> RequestWritePermission() {
    // Held jointly by this coroutine and the plug-in's callback, so it exists for whichever of
    // them finishes last.
    auto answer = std::make_shared<engine::TaskCompletionSource<Gallery::Permission>>();
    Gallery::RequestPermissionAsync([answer](Gallery::Permission p) { answer->TrySetResult(p); },
                                    Gallery::PermissionType::Write, Gallery::MediaType::Image);
    co_return co_await answer->GetTask();
}

void OpenPermissionWindow() {
    // The permission window belongs to a feature above this layer: opened by its class name.
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow("UIPermission");
}

}  // namespace

engine::Task<bool> CardShotManager::SaveAndroid(std::vector<std::uint8_t> bytes, std::string fileName) {
    // A permission already granted skips the request. Otherwise the user is asked, and just an
    // outright Denied opens the permission window; another refusal ends quietly with false.
    if (Gallery::CheckPermission(Gallery::PermissionType::Write, Gallery::MediaType::Image) == Gallery::Permission::Granted) {
        co_return co_await SaveFromMoblie(std::move(bytes), std::move(fileName));
    }
    auto answer = co_await RequestWritePermission();
    if (answer == Gallery::Permission::Granted) co_return co_await SaveFromMoblie(std::move(bytes), std::move(fileName));
    if (answer == Gallery::Permission::Denied) OpenPermissionWindow();
    co_return false;
}

engine::Task<bool> CardShotManager::SaveIos(std::vector<std::uint8_t> bytes, std::string fileName) {
    auto answer = co_await RequestWritePermission();
    // Unlike the Android path, there is no check beforehand, and any answer other than Granted
    // opens the window.
    if (answer != Gallery::Permission::Granted) {
        OpenPermissionWindow();
        co_return false;
    }
    co_return co_await SaveFromMoblie(std::move(bytes), std::move(fileName));
}

engine::Task<bool> CardShotManager::SaveFromMoblie(std::vector<std::uint8_t> bytes, std::string fileName) {
    struct Answer {
        bool answered = false;
        bool success = false;
    };
    // Shared with the gallery callback, which may arrive after the time limit when this coroutine
    // has ended. A late answer then writes to memory that is still alive and changes no result.
    auto answer = std::make_shared<Answer>();
    Gallery::SaveImageToGallery(std::move(bytes), AlbumName, fileName, [answer](bool success, const std::string& path) {
        if (success) {
            engine::Debug::Log("[save] 图片已保存到相册：" + path);
        } else {
            engine::Debug::LogError("[save] 图片保存失败。");
        }
        answer->success = success;
        // Set after success, so that whoever sees answered as true also finds the final result.
        answer->answered = true;
    });
    // The limit runs on scaled time: a wait begun at 12.0 gives up at 17.0.
    const double start = engine::Time::ScaledTime();
    // Started outside the co_await: g++ 12 destroys a lambda temporary of a
    // co_await expression twice.
    engine::Task<> wait = engine::WaitUntil(
        [answer, start] { return answer->answered || engine::Time::ScaledTime() - start >= GalleryTimeoutSeconds; });
    co_await wait;
    // No answer within the limit counts as a failure, with the same toast as a reported one. A
    // refused permission never gets this far and shows neither toast.
    bool ok = answer->answered && answer->success;
    if (ok) {
        ShowSavedToast();
    } else {
        ToastManager::Instance().ShowToast(kFailedToast);
    }
    co_return ok;
}
