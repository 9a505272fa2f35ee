#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ui/pictures/CardShot.h"
#include "game/common/Singleton.h"

// Saves a background ("photo") or a composed card to the phone's gallery, one
// save at a time. Each accepted request calls back once, true only when the
// picture reached the gallery; a request made while one runs is dropped
// without a callback.
class CardShotManager : public Singleton<CardShotManager> {
public:
    enum class SaveType { Photo = 0, Card = 1 };

    struct CardShotData {
        SaveType type = SaveType::Photo;
        engine::TexturePtr texture;
        engine::Vector3 position;
        engine::SpritePtr badge;
        std::string content;
        std::function<void(bool)> callback;
    };

    // The gallery album: the app's product name.
    static constexpr const char* AlbumName = "Quillmarsh";
    static constexpr int JpegQuality = 80;
    static constexpr double GalleryTimeoutSeconds = 5.0;

    ~CardShotManager() override;

    void SaveBgImage(engine::TexturePtr img, std::function<void(bool)> callback);
    void GoCardShot(engine::TexturePtr bg, engine::Vector3 position, engine::SpritePtr badge, std::string content,
                    std::function<void(bool)> callback);
    void Destory();

    bool IsRuning() const { return _isRuning; }
    CardShot* GetCardShot() const { return _cardShot.Get(); }

    // "Image_{0:yyyyMMdd_HHmmss}.jpg" of the local time now.
    static std::string MakeFileName();

private:
    void StartShot(CardShotData data);
    engine::Task<> RunShot(CardShotData data);
    engine::Task<bool> StartCardShot(CardShotData data);
    static engine::Task<bool> SaveTextureToGalleryAsync(engine::TexturePtr texture);
    static engine::Task<bool> SaveAndroid(std::vector<std::uint8_t> bytes, std::string fileName);
    static engine::Task<bool> SaveIos(std::vector<std::uint8_t> bytes, std::string fileName);
    static engine::Task<bool> SaveFromMoblie(std::vector<std::uint8_t> bytes, std::string fileName);

    bool _isRuning = false;
    engine::Ref<CardShot> _cardShot;
};
