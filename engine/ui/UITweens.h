#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Transform;

// Tweens of UI values in one call each. Every tween takes its component as
// its target (Tweens::Kill(component) stops it) and runs on harmlessly when the
// component is destroyed (it then writes nothing more). A null component fails with
// std::invalid_argument.
class UITweens {
public:
    static Tween Fill(Image* image, float endAmount, float duration);
    // Whole steps when the slider takes whole numbers.
    static Tween SliderValue(Slider* slider, float endValue, float duration);
    static Tween Fade(CanvasGroup* group, float endAlpha, float duration);
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
    static Tween ToColor(Graphic* graphic, Color endColor, float duration);
    static Tween AnchorPos(RectTransform* rect, Vector2 endPosition, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 endSize, float duration);
    static Tween Scale(Transform* transform, Vector3 endScale, float duration);
    static Tween LocalMove(Transform* transform, Vector3 endPosition, float duration);
    static Tween LocalRotate(Transform* transform, Vector3 endEulerAngles, float duration);
};

}  // namespace engine
