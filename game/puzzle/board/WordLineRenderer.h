#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
}  // namespace engine

// One search or found line: a capsule from the start cell's centre, as thick
// as a hotspot, turned to the line's direction about the start cell.
class WordLineRenderer : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    // Builds a line object (hidden) under `parent`.
    static WordLineRenderer* Create(engine::RectTransform* parent);

    // Starts a line at `pivot` (panel coordinates of the start cell's centre).
    void Begin(engine::Vector2 pivot, float thickness, engine::Color color);
    // Length from the back of the start cap to the front of the end cap.
    void SetWidth(float width);
    float Width() const { return _width; }
    void SetRotation(float degrees);
    float Rotation() const { return _rotation; }
    float Thickness() const { return _thickness; }
    engine::Color GetColor() const;
    void SetColor(engine::Color color);
    engine::Vector2 Pivot() const { return _pivot; }
    // In its found colour, with the found animation when `anim`.
    void Complete(engine::Color color, bool anim);
    // Shrinks toward `towardLocal` (distance from the start along the line)
    // to nothing in `duration`.
    engine::Tween Shorten(float towardLocal, float duration);

    engine::RectTransform* lineTransform() const;
    engine::RectTransform* lineImageTransform() const { return _imageRect; }

    // Stops, hides; ready for the pool.
    void Release();

private:
    engine::RectTransform* _imageRect = nullptr;
    engine::Image* _image = nullptr;
    engine::Animation* _animation = nullptr;
    engine::Vector2 _pivot;
    float _thickness = 0;
    float _width = 0;
    float _rotation = 0;
    engine::Tween _shortenTween;
};
