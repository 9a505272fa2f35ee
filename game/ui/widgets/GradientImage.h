/*
 * Bakes a curve-shaped blend of two colours into a texture and shows it on an image. Enabling the
 * component, setting the sampling size or calling Apply rebuilds the texture; writing the colours
 * or the curve alone changes nothing on screen until one of these runs.
 */
#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

// Fills an image with a generated gradient texture.
class GradientImage : public engine::Component {
public:
    enum class GradientDirection { Vertical = 0, Horizontal = 1, DiagonalLeft = 2, DiagonalRight = 3 };

    GradientImage() = default;
    // Leaves out the texture and its sizes, so a copy starts with null and 0 and never shares the
    // source's texture pointer.
    GradientImage(const GradientImage& other);

    GradientDirection Direction = GradientDirection::Vertical;
    engine::AnimationCurve GradientCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Color Color1 = engine::Color::White();
    engine::Color Color2 = engine::Color::Black();

    int SamplingSize() const { return _samplingSize; }
    // Clamped to 16 .. 2048; regenerates.
    void SetSamplingSize(int size);
    const engine::TexturePtr& GradientTexture() const { return _gradientTexture; }
    int TextureWidth() const { return _textureWidth; }
    int TextureHeight() const { return _textureHeight; }

    void Apply();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void UpdateTextureSize();
    void Generate();

    int _samplingSize = 256;
    int _textureWidth = 0;
    int _textureHeight = 0;
    engine::Image* _targetImage = nullptr;
    engine::TexturePtr _gradientTexture;
};
