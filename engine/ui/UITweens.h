#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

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

    // The general form, for a value of any component: `get(c)` and
    // `set(c, v)` reach the value; `what` names it in the error.
    template <class C, class T, class Get, class Set>
    static Tween Of(C* component, T endValue, float duration, Get get, Set set, const char* what = "A component");
};

template <class C, class T, class Get, class Set>
Tween UITweens::Of(C* component, T endValue, float duration, Get get, Set set, const char* what) {
    if (!component) throw std::invalid_argument(std::string(what) + " tween needs a component");
    // Once the component is gone the getter gives the last value seen and
    // the setter writes nothing.
    Ref<C> ref(component);
    auto last = std::make_shared<T>(get(*component));
    Tween t = Tweens::To(
        [ref, last, get]() -> T {
            if (C* live = ref.Get()) *last = get(*live);
            return *last;
        },
        [ref, last, set](T v) {
            *last = v;
            if (C* live = ref.Get()) set(*live, v);
        },
        endValue, duration);
    t.SetTarget(static_cast<const void*>(component));
    return t;
}

}  // namespace engine
