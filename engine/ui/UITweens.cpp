#include "engine/ui/UITweens.h"

#include <stdexcept>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// A tween of one value of `c`, through a weak handle: once `c` is gone
// the getter gives the last value seen and the setter writes nothing.
template <class C, class T, class Get, class Set>
Tween Make(C* c, T end, float duration, Get get, Set set, const char* what) {
    if (!c) throw std::invalid_argument(std::string(what) + " tween needs a component");
    Ref<C> ref(c);
    auto last = std::make_shared<T>(get(*c));
    Tween t = Tweens::To(
        [ref, last, get]() -> T {
            if (C* live = ref.Get()) *last = get(*live);
            return *last;
        },
        [ref, last, set](T v) {
            *last = v;
            if (C* live = ref.Get()) set(*live, v);
        },
        end, duration);
    t.SetTarget(static_cast<const void*>(c));
    return t;
}

}  // namespace

Tween UITweens::Fill(Image* image, float endAmount, float duration) {
    return Make(image, endAmount, duration, [](Image& i) { return i.FillAmount(); },
                [](Image& i, float v) { i.SetFillAmount(v); }, "A fill");
}

Tween UITweens::SliderValue(Slider* slider, float endValue, float duration) {
    return Make(slider, endValue, duration, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); },
                "A slider");
}

Tween UITweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    return Make(group, endAlpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
                [](CanvasGroup& g, float v) { g.SetAlpha(v); }, "A fade");
}

Tween UITweens::Fade(Graphic* graphic, float endAlpha, float duration) {
    return Make(graphic, endAlpha, duration, [](Graphic& g) { return g.GetColor().a; },
                [](Graphic& g, float v) {
                    Color c = g.GetColor();
                    c.a = v;
                    g.SetColor(c);
                },
                "A fade");
}

Tween UITweens::ToColor(Graphic* graphic, Color endColor, float duration) {
    return Make(graphic, endColor, duration, [](Graphic& g) { return g.GetColor(); },
                [](Graphic& g, Color v) { g.SetColor(v); }, "A colour");
}

Tween UITweens::AnchorPos(RectTransform* rect, Vector2 endPosition, float duration) {
    return Make(rect, endPosition, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
                [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, "An anchored position");
}

Tween UITweens::SizeDelta(RectTransform* rect, Vector2 endSize, float duration) {
    return Make(rect, endSize, duration, [](RectTransform& r) { return r.SizeDelta(); },
                [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, "A size");
}

Tween UITweens::Scale(Transform* transform, Vector3 endScale, float duration) {
    return Make(transform, endScale, duration, [](Transform& t) { return t.LocalScale(); },
                [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, "A scale");
}

Tween UITweens::LocalMove(Transform* transform, Vector3 endPosition, float duration) {
    return Make(transform, endPosition, duration, [](Transform& t) { return t.LocalPosition(); },
                [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, "A move");
}

Tween UITweens::LocalRotate(Transform* transform, Vector3 endEulerAngles, float duration) {
    return Make(transform, endEulerAngles, duration, [](Transform& t) { return t.LocalEulerAngles(); },
                [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }, "A rotation");
}

}  // namespace engine
