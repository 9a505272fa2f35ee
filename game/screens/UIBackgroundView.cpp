/*
 * Loads and shows the background picture, crosses over to a new one under an overlay, and swaps in
 * a blurred copy on request. A change started by PlayChangeBackground runs through the view, which
 * covers the old picture and then calls back into the window to load the new one. The window keeps
 * the sharp texture and small render targets made from it, which the blur passes read and write.
 * The work spans frames, so the coroutines check after waiting that their objects still exist.
 */
#include "game/screens/UIBackgroundView.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/render/BlurShader.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "game/data/DataCenter.h"
#include "game/ui/pictures/SkinnedImage.h"
#include "game/ui/pictures/TextureCache.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/window/UIManager.h"

namespace {

// Keeps the radius between 0.1 and 20, the same range Bluring reaches with its steps of a tenth.
float ClampBlur(float value) { return std::clamp(value, 0.1f, 20.0f); }

}  // namespace

UIBackgroundView::UIBackgroundView()
    : BlurMat(std::make_shared<engine::Material>(engine::BlurShader::Get())),
      BlurMat2(std::make_shared<engine::Material>(engine::BlurShader::Get())) {
    BlurMat->SetFloat(engine::BlurShader::kRadiusProperty, 1.0f);
    BlurMat2->SetFloat(engine::BlurShader::kRadiusProperty, 1.0f);
}

engine::Task<> UIBackgroundView::ChangeBackground(int index) {
    auto* window = dynamic_cast<UIBackground*>(Window());
    if (!window || !BgImg || !BgImg1) co_return;
    std::weak_ptr<UI::UIWindow> windowAlive = window->weak_from_this();
    engine::Ref<UIBackgroundView> self(this);

    // The overlay takes the current picture before the load starts, so the swap underneath it
    // isn't seen.
    BgImg1->SetTexture(BgImg->GetTexture());
    BgImg1->SetColor(engine::Color::White());
    co_await engine::Delay(FeiJiDelay);
    if (!self || windowAlive.expired()) co_return;
    co_await window->ChangeBackground(index);
    // Both checks are repeated after each wait, because the view or its window may be destroyed
    // meanwhile and the members below would then be gone.
    if (!self || windowAlive.expired()) co_return;
    if (ChageAni) ChageAni->Play("UIBackgroundNew", -1, 0.0f);
    co_await engine::Delay(FeiJiOverDelay);
    if (!self) co_return;
    BgImg->SetColor(engine::Color::White());
    // The overlay has gone; the old place's picture goes with it.
    BgImg1->SetTexture(nullptr);
}

engine::Task<> UIBackgroundView::Bluring(int start, int end, float duration) {
    // Steps are tenths of the radius, because the tween runs on whole numbers: 55 sets 5.5, and
    // the limits 1 and 200 set 0.1 and 20. A start of 0 is raised to 1.
    start = std::clamp(start, 1, 200);
    end = std::clamp(end, 1, 200);
    // The step and the material are shared with the tween's callbacks, which therefore don't need
    // the view to stay alive.
    auto value = std::make_shared<int>(start);
    auto material = BlurMat;
    const int id = engine::Shader::PropertyToID(engine::BlurShader::kRadiusProperty);
    material->SetFloat(id, static_cast<float>(start) / 10.0f);
    engine::Tween tween = engine::Tweens::To([value] { return *value; },
                                             [value, material, id](int step) {
                                                 *value = step;
                                                 material->SetFloat(id, static_cast<float>(step) / 10.0f);
                                             },
                                             end, duration);
    tween.SetEase(engine::Ease::Linear);
    co_await tween;
}

void UIBackgroundView::UIBackground::OnVisible() {
    auto* view = View();
    if (!view) return;
    ShowBackground(view->BgImg).Forget();
    UIAdapter::AdaptingBg(view->BgRect);
    view->BlurRadius = engine::Shader::PropertyToID(engine::BlurShader::kRadiusProperty);
    // The window blurs with its own copies, so its radius changes leave the view's materials
    // untouched. OpenBlurPasses refuses to run until these exist.
    _blurMat = std::make_shared<engine::Material>(*view->BlurMat);
    _blurMat2 = std::make_shared<engine::Material>(*view->BlurMat2);
}

engine::Task<> UIBackgroundView::UIBackground::ShowBackground(engine::RawImage* bgImg) {
    if (!bgImg) co_return;
    engine::Ref<engine::RawImage> image(bgImg);
    std::weak_ptr<UI::UIWindow> alive = weak_from_this();
    // A black tint hides the image during the load; the tween below then brings the picture up to
    // full colour in 0.2 seconds.
    image->SetColor(engine::Color::Black());
    co_await ChangeBackground(DataCenter::Instance().CurrentBgSetId);
    // Without a picture (its error is logged) the background stays black.
    if (alive.expired() || !image || !_backgroundTexture) co_return;
    engine::Tweens::To([image] { return image ? image->GetColor() : engine::Color::White(); },
                       [image](engine::Color c) {
                           if (image) image->SetColor(c);
                       },
                       engine::Color::White(), 0.2f)
        .SetTarget(image.Get());
}

engine::Task<> UIBackgroundView::UIBackground::PlayChangeBackground(int index) {
    auto* view = View();
    // Without a view there is nothing to animate, and the caller still gets a task it can await.
    if (!view) return engine::Task<>::CompletedTask();
    return view->ChangeBackground(index);
}

engine::Task<> UIBackgroundView::UIBackground::ChangeBackground(int index) {
    std::weak_ptr<UI::UIWindow> alive = weak_from_this();
    engine::TexturePtr texture = co_await TextureCache::LoadWebpTextureAsync(DataCenter::Instance().GetBgPath(index));
    // If the load fails, the previous picture and its blur targets stay in use.
    if (alive.expired() || !texture) co_return;
    auto* view = View();
    if (!view || !view->BgImg) co_return;
    // Our textures always sample clamped at the edges, as the blur wants.
    view->BgImg->SetTexture(texture);
    // Kept apart from what BgImg shows, so that switching the blur off can put the sharp picture
    // back.
    _backgroundTexture = std::move(texture);
    ChangeCurrentSkin();
    co_await engine::NextFrame();
    // The window may have gone during the frame's wait.
    if (alive.expired() || !_backgroundTexture) co_return;
    // The blur works on a reduced copy, which costs less to process. The division drops
    // remainders: a width of 1081 at a scale of 4 would give 270.
    const int w = _backgroundTexture->Width() / _blurImgScale;
    const int h = _backgroundTexture->Height() / _blurImgScale;
    // Replacing the targets releases the previous place's, so only one set
    // is ever alive.
    _blurTexture = CreateRenderTexture(w, h);
    _blurTmpTexture = CreateRenderTexture(w, h);
    _blurDownSampledTexture = CreateRenderTexture(w, h);
    // Both blur strengths and repeated requests start from this unblurred copy, so blur never
    // builds up on blur.
    engine::Graphics::Blit(_backgroundTexture, _blurDownSampledTexture);
}

void UIBackgroundView::UIBackground::ChangeCurrentSkin() { ChangeCurrentSkinAsync().Forget(); }

engine::Task<> UIBackgroundView::UIBackground::ChangeCurrentSkinAsync() {
    // Waits a frame, then has every skinned image found under the UI root set its sprite again.
    co_await engine::NextFrame();
    auto* ui = UI::UIManager::Instance();
    auto* root = ui ? ui->UIRoot() : nullptr;
    if (!root) co_return;
    for (auto* image : root->GetComponentsInChildren<SkinnedImage>(true)) image->SetSkinSprite();
}

engine::RenderTexturePtr UIBackgroundView::UIBackground::CreateRenderTexture(int width, int height) {
    auto target = engine::RenderTexture::Create(width, height, 0, engine::RenderTextureFormat::ARGB32);
    target->DiscardContents();
    return target;
}

void UIBackgroundView::UIBackground::OpenBlur(bool isOpen, float value) {
    // Counts up for switching off too, which cancels a blur still between its passes: open takes
    // 1, close takes 2, and the pass that wakes with 1 stops.
    const std::uint64_t request = ++_blurRequest;
    if (!isOpen) {
        if (auto* view = View(); view && view->BgImg && _backgroundTexture) view->BgImg->SetTexture(_backgroundTexture);
        return;
    }
    // Nobody awaits this task, so OpenBlurPasses catches and logs its own exceptions.
    OpenBlurPasses(isOpen, value, request).Forget();
}

engine::Task<> UIBackgroundView::UIBackground::OpenBlurPasses(bool isOpen, float value, std::uint64_t request) {
    (void)isOpen;
    std::weak_ptr<UI::UIWindow> alive = weak_from_this();
    try {
        if (!_blurMat2) throw std::logic_error("The background's blur material does not exist before it is shown.");
        value = ClampBlur(value);
        if (value != _currentBlurValue) {
            _currentBlurValue = value;
            _blurMat2->SetFloat(View() ? View()->BlurRadius : engine::Shader::PropertyToID(engine::BlurShader::kRadiusProperty), value);
        }
        // First of two passes, from the reduced copy into the temporary target. The second runs a
        // frame later, which spreads the cost, and reads what this one wrote.
        engine::Graphics::Blit(_blurDownSampledTexture, _blurTmpTexture, *_blurMat2, 0);
    } catch (...) {
        engine::Debug::LogError(engine::Debug::DescribeException(std::current_exception()));
        co_return;
    }
    co_await engine::NextFrame();
    // A later request (blur off, or another strength) decides what shows.
    if (alive.expired() || request != _blurRequest) co_return;
    try {
        engine::Graphics::Blit(_blurTmpTexture, _blurTexture, *_blurMat2, 1);
        auto* view = View();
        if (!view || !view->BgImg) throw std::logic_error("The background view is gone.");
        // Shown only after the second pass, so a half-finished blur never reaches the screen.
        view->BgImg->SetTexture(_blurTexture);
    } catch (...) {
        engine::Debug::LogError(engine::Debug::DescribeException(std::current_exception()));
    }
}

// Runs no blur pass itself: it sets the radius and shows what _blurTexture already holds.
void UIBackgroundView::UIBackground::OpenBlur1(bool isOpen, float value) {
    auto* view = View();
    if (!view || !view->BgImg) return;
    if (isOpen) {
        SetBlurValue(value);
        if (_blurTexture) view->BgImg->SetTexture(_blurTexture);
    } else if (_backgroundTexture) {
        view->BgImg->SetTexture(_backgroundTexture);
    }
}

void UIBackgroundView::UIBackground::SetBlurValue(float value) {
    value = ClampBlur(value);
    // Compared after clamping, so 25 following 20 counts as no change.
    if (value == _currentBlurValue) return;
    _currentBlurValue = value;
    if (_blurMat) _blurMat->SetFloat(engine::BlurShader::kRadiusProperty, value);
}
