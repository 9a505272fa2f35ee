#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "game/ui/shell/IBackgroundHost.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The background behind every screen: the current place's picture, a
// blurred copy of it on request, and the change to another place's picture.
class UIBackgroundView : public UI::UIView {
public:
    UIBackgroundView();

    engine::RectTransform* BgRect = nullptr;
    engine::RawImage* BgImg = nullptr;
    engine::RawImage* BgImg1 = nullptr;
    // Both blur with our own kernel; the window works on copies of them.
    engine::MaterialPtr BlurMat;
    engine::MaterialPtr BlurMat2;
    engine::Animator* ChageAni = nullptr;
    int BlurRadius = 0;
    int FeiJiDelay = 100;
    int FeiJiOverDelay = 4000;

    // The transition to place `index`: the old picture stays in front on
    // BgImg1 while the new one loads behind it, then is carried away.
    engine::Task<> ChangeBackground(int index);
    // A linear tween of BlurMat's radius in whole steps of a tenth.
    engine::Task<> Bluring(int start, int end, float duration);
    void ChangeBg(const void* sender, const std::string& propertyName) {
        (void)sender;
        (void)propertyName;
    }

    class UIBackground : public UI::UIViewWindow<UIBackgroundView>, public IBackgroundHost {
    public:
        static constexpr int _blurImgScale = 4;

        // Returns at once; the passes run over this frame and the next.
        void OpenBlur(bool isOpen, float value) override;
        engine::Task<> PlayChangeBackground(int index) override;
        void OpenBlur1(bool isOpen, float value);
        void SetBlurValue(float value);
        // Loads the place's picture and prepares the blur targets.
        engine::Task<> ChangeBackground(int index);
        engine::Task<> ShowBackground(engine::RawImage* bgImg);
        void ChangeCurrentSkin();
        static engine::RenderTexturePtr CreateRenderTexture(int width, int height);

        float CurrentBlurValue() const { return _currentBlurValue; }
        float CurrentBlurValue2() const { return _currentBlurValue2; }
        const engine::RenderTexturePtr& BlurTexture() const { return _blurTexture; }
        const engine::RenderTexturePtr& BlurDownSampledTexture() const { return _blurDownSampledTexture; }
        const engine::RenderTexturePtr& BlurTmpTexture() const { return _blurTmpTexture; }
        const engine::TexturePtr& BackgroundTexture() const { return _backgroundTexture; }
        const engine::MaterialPtr& BlurMaterial() const { return _blurMat; }
        const engine::MaterialPtr& BlurMaterial2() const { return _blurMat2; }

    protected:
        void OnVisible() override;

    private:
        engine::Task<> OpenBlurPasses(bool isOpen, float value, std::uint64_t request);
        engine::Task<> ChangeCurrentSkinAsync();

        float _currentBlurValue = 0;
        float _currentBlurValue2 = 0;
        engine::RenderTexturePtr _blurTexture;
        engine::RenderTexturePtr _blurDownSampledTexture;
        engine::RenderTexturePtr _blurTmpTexture;
        engine::TexturePtr _backgroundTexture;
        engine::MaterialPtr _blurMat;
        engine::MaterialPtr _blurMat2;
        // Numbers the blur requests, so a slow pass never undoes a later one.
        std::uint64_t _blurRequest = 0;
    };
};

using UIBackground = UIBackgroundView::UIBackground;
