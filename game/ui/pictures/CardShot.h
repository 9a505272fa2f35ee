#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIViewBase.h"

// The card of the badge collection (template "UI/CardShot"): a background, a
// badge and a caption, composed off screen by the card's own camera and read
// back as a picture to save.
class CardShot : public UI::UIViewBase {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    engine::Image* BadgeImg = nullptr;
    engine::Image* BadgeImg1 = nullptr;
    engine::RawImage* BgImg = nullptr;
    engine::Text* ContentTxt = nullptr;
    engine::Camera* Camera = nullptr;
    engine::CanvasScaler* CanvasScaler = nullptr;

    void SetData(engine::TexturePtr bg, engine::Vector3 position, engine::SpritePtr badge, const std::string& content);
    // The card as a readable picture, or null after a readback error. The
    // picture belongs to the card and is reused by the next shot.
    engine::Task<engine::TexturePtr> StartSnapShot();

    int Width() const { return _width; }
    int Height() const { return _height; }

protected:
    void OnDestroy() override;

private:
    void CaucleSize();
    static engine::Task<engine::TexturePtr> AwaitReadback(engine::Ref<CardShot> self,
                                                          engine::Task<engine::TexturePtr> request);

    engine::RenderTexturePtr _rt;
    engine::TexturePtr _tex2D;
    int _width = 0;
    int _height = 0;
};
