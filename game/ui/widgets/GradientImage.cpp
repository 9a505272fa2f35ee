/*
 * Paints a gradient between two colours into a texture and shows it on the target image as a
 * sprite. OnEnable and SetSamplingSize settle the texture size first and then call Apply, which
 * finds the image and calls Generate. Generate relies on Apply for the image, and a changed colour
 * or curve shows only once it has run again.
 */
#include "game/ui/widgets/GradientImage.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/CloneMap.h"

GradientImage::GradientImage(const GradientImage& other)
    : engine::Component(other),
      Direction(other.Direction),
      GradientCurve(other.GradientCurve),
      Color1(other.Color1),
      Color2(other.Color2),
      _samplingSize(other._samplingSize),
      _targetImage(other._targetImage) {}  // the copy makes its own texture

// A straight gradient varies along one axis, so a strip one pixel thick is enough; a diagonal one
// needs the full square. A size of 256 means 256 pixels for the first and 65536 for the second.
void GradientImage::UpdateTextureSize() {
    switch (Direction) {
        case GradientDirection::Vertical:
            _textureWidth = 1;
            _textureHeight = _samplingSize;
            break;
        case GradientDirection::Horizontal:
            _textureWidth = _samplingSize;
            _textureHeight = 1;
            break;
        default:
            _textureWidth = _textureHeight = _samplingSize;
            break;
    }
}

void GradientImage::SetSamplingSize(int size) {
    _samplingSize = std::clamp(size, 16, 2048);
    UpdateTextureSize();
    Apply();
}

void GradientImage::OnEnable() {
    UpdateTextureSize();
    Apply();
}

void GradientImage::Apply() {
    if (!_targetImage) _targetImage = GetComponent<engine::Image>();
    if (!_targetImage) return;
    // White keeps the image's tint from changing the gradient's colours.
    _targetImage->SetColor(engine::Color::White());
    Generate();
}

void GradientImage::Generate() {
    _gradientTexture.reset();
    if (_textureWidth <= 0 || _textureHeight <= 0) UpdateTextureSize();
    const int w = _textureWidth;
    const int h = _textureHeight;
    auto texture = std::make_shared<engine::Texture>(w, h);
    texture->SetName("GradientImage");
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float t = 0;
            switch (Direction) {
                case GradientDirection::Vertical: t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0; break;
                case GradientDirection::Horizontal: t = w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0; break;
                case GradientDirection::DiagonalLeft:
                    // The sum of both steps runs from 0 at the bottom left to 1 at the top right.
                    // In a 16 by 16 texture, x = 15 and y = 0 give 15 / 30 = 0.5; DiagonalRight
                    // gives 0 there, as it starts at the bottom right.
                    t = static_cast<float>(x + y) / static_cast<float>(std::max(1, w + h - 2));
                    break;
                case GradientDirection::DiagonalRight:
                    t = static_cast<float>((w - 1 - x) + y) / static_cast<float>(std::max(1, w + h - 2));
                    break;
            }
            // A curve may overshoot its ends, so the result is held between the two colours.
            float curved = std::clamp(GradientCurve.Evaluate(t), 0.0f, 1.0f);
            // Rows are counted from the bottom; the texture's row 0 is its top.
            texture->SetPixel(x, h - 1 - y, engine::Color32::From(engine::Color::Lerp(Color1, Color2, curved)));
        }
    }
    _gradientTexture = texture;
    _targetImage->SetSprite(engine::Sprite::Create(texture, "GradientImage"));
}

void GradientImage::OnDestroy() { _gradientTexture.reset(); }

void GradientImage::RemapReferences(const engine::CloneMap& map) { _targetImage = map.Remap(_targetImage); }
