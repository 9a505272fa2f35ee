/*
 * Fills the card's widgets, renders its camera into an off-screen target and copies the pixels
 * into a texture the card keeps. The first shot creates target and texture at a size fitted to the
 * screen, and later shots reuse both. Pixels come back at once or through an awaited GPU request,
 * depending on what the device supports.
 */
#include "game/ui/pictures/CardShot.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/render/Readback.h"
#include "engine/scene/Screen.h"
#include "engine/ui/UIRenderer.h"

void CardShot::SetData(engine::TexturePtr bg, engine::Vector3 position, engine::SpritePtr badge,
                       const std::string& content) {
    if (BgImg) {
        BgImg->SetTexture(std::move(bg));
        BgImg->GetTransform()->SetLocalPosition(position);
    }
    if (BadgeImg) BadgeImg->SetSprite(badge);
    if (BadgeImg1) BadgeImg1->SetSprite(badge);
    if (ContentTxt) ContentTxt->SetText(content);
}

void CardShot::CaucleSize() {
    engine::Vector2 reference{1080, 2135};
    float scale = 1;
    if (CanvasScaler) {
        reference = CanvasScaler->ReferenceResolution();
        scale = CanvasScaler->ScaleFactor();
    }
    float rx = reference.x * scale;
    float ry = reference.y * scale;
    // The smaller ratio keeps the reference shape inside the screen: 1080x2135 at scale 1 on a
    // 540x1920 screen gives k = 0.5, so 540x1067 after truncation.
    float k = std::min(static_cast<float>(engine::Screen::Width()) / rx, static_cast<float>(engine::Screen::Height()) / ry);
    _width = std::max(1, static_cast<int>(rx * k));
    _height = std::max(1, static_cast<int>(ry * k));
}

engine::Task<engine::TexturePtr> CardShot::StartSnapShot() {
    // The size is fixed here until OnDestroy drops the texture; a later screen change does not
    // alter it.
    if (!_tex2D) {
        CaucleSize();
        _tex2D = std::make_shared<engine::Texture>(_width, _height);
        _rt = engine::RenderTexture::Create(_width, _height);
        if (Camera) {
            Camera->SetTargetTexture(_rt);
            Camera->SetBackgroundColor(engine::Color::Black());
        }
    }
    if (Camera) engine::UIRenderer::Instance().RenderCamera(*Camera);

    if (!engine::Readback::SupportsAsyncGPUReadback()) {
        engine::Debug::Log("CPU 同步读取");
        _tex2D->MutablePixels() =
            engine::Readback::ReadPixels(*_rt, 0, 0, _rt->Width(), _rt->Height(), engine::ReadbackFormat::RGB24)->Pixels();
        // The pixels are already in place, so the caller gets a finished task.
        return engine::Task<engine::TexturePtr>::FromResult(_tex2D);
    }
    engine::Debug::Log("GPU 异步读取");
    return AwaitReadback(engine::Ref<CardShot>(this), engine::Readback::RequestAsync(_rt, engine::ReadbackFormat::RGB24));
}

// Static, with a weak reference in place of this, because the card can be destroyed while the
// coroutine is suspended.
engine::Task<engine::TexturePtr> CardShot::AwaitReadback(engine::Ref<CardShot> self, engine::Task<engine::TexturePtr> request) {
    engine::TexturePtr read;
    try {
        read = co_await request;
    } catch (...) {
        // A throwing request is treated like one that returns no picture.
        read = nullptr;
    }
    if (!read) {
        engine::Debug::LogError("[CameraSnapshot] GPU Readback Error");
        co_return nullptr;
    }
    // The card may have gone while the readback ran.
    if (!self || !self->_tex2D) co_return nullptr;
    self->_tex2D->MutablePixels() = read->Pixels();
    co_return self->_tex2D;
}

void CardShot::OnDestroy() {
    // The camera lets go of the target before the card drops its own reference to it.
    if (Camera) Camera->SetTargetTexture(nullptr);
    _tex2D.reset();
    _rt.reset();
}
