/*
 * Each function here pairs a getter and a setter for one property and passes them, with the end
 * value and duration, through Make to UITweens::Of. Of rejects a null component, reads the
 * starting value at once and wraps both lambdas in a Ref check, so the lambdas run only on a live
 * component and can take it by reference. The text passed last opens the error message: "A fill"
 * becomes "A fill tween needs a component".
 */
#include "engine/ui/UITweens.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
template <class C, class T, class Get, class Set>
Tween Make(C* c, T end, float duration, Get get, Set set, const char* what) {
    // T comes from `end`, so the end value's type fixes what the getter yields and the setter
    // accepts: float for Fill, Vector2 for AnchorPos.
    return UITweens::Of(c, end, duration, get, set, what);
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
                    // Reads the colour afresh on each write and replaces only alpha, so red, green
                    // and blue changed by other code during the fade are kept.
                    Color c = g.GetColor();
                    c.a = v;
                    g.SetColor(c);
                },
                "A fade");
}

Tween UITweens::ToColor(Graphic* graphic, Color endColor, float duration) {
    // The whole colour is written, alpha included, so `endColor` must carry the alpha wanted at
    // the end.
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
    // The tweened value is the Euler vector itself, not a quaternion.
    return Make(transform, endEulerAngles, duration, [](Transform& t) { return t.LocalEulerAngles(); },
                [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }, "A rotation");
}

}  // namespace engine
