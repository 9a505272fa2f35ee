#pragma once
#include <string>

#include "engine/assets/AssetHandle.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"

enum class UISkinPart { AddCoin = 0, Board = 1, Prop = 2, Return = 3, BoardContent = 4, Button = 5 };

const char* UISkinPartName(UISkinPart part);

// An image whose picture is the current skin's picture of one part of the
// screen; it loads when its object starts and whenever asked again.
class SkinnedImage : public engine::Image {
public:
    UISkinPart Part = UISkinPart::AddCoin;
    bool LoadSync = false;

    void SetSkinSprite();
    void SetSkinSpriteSync();

    // The picture's address for a skin.
    std::string GetPath(int index) const;
    engine::SpritePtr LoadSpriteSync(const std::string& path);
    engine::Task<engine::SpritePtr> LoadSprite(const std::string& path);

protected:
    void Start() override;

private:
    static engine::Task<> SetSkinSpriteAsync(engine::Ref<SkinnedImage> self, std::string path);
    void ReleaseHandle();

    engine::AssetHandle<engine::SpritePtr> _handle;
};
