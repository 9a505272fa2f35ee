/*
 * Turns a tween's progress into an eased fraction, and converts easing kinds to and from the names
 * used in data. The two-argument EvaluateEase picks default shape values and calls the
 * four-argument one, which settles both ends first and hands only a t strictly between 0 and 1 to
 * a formula. Many out and in-out shapes are mirrored from an in-curve, while the bounces are all
 * built from the out-curve. Nothing here keeps mutable state, so calls don't depend on their
 * order.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Four pieces of one parabola, shifted so that neighbours meet at height 1. n is d squared, so the
// first piece reaches 7.5625 * (1 / 2.75)^2 = 1 just where the second begins; 0.75, 0.9375 and
// 0.984375 are the low points of the later ones. Changing n or d alone would open jumps between
// the pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic wave of amplitude `a` start at 0.
float ElasticShift(float& a, float p) {
    // asin has no result above 1, so a smaller amplitude is raised to 1, in the caller's variable
    // too: take the shift before using `a`. The quarter period is what the formula below gives for
    // a = 1.
    if (a < 1.0f) {
        a = 1.0f;
        return p / 4.0f;
    }
    return p / kTwoPi * std::asin(1.0f / a);
}

// The shift makes the sine -1/a at t = 1, so the growing wave arrives at 1 whatever the amplitude.
// At t = 0 it is only close to 0; the exact start comes from EvaluateEase.
float InElastic(float t, float a, float p) {
    float s = ElasticShift(a, p);
    float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    float s = ElasticShift(a, p);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    float s = ElasticShift(a, p);
    float u = t * 2.0f - 1.0f;
    // Both halves share this wave. It is -1 at u = 0, so each branch gives 0.5 there and they join
    // without a jump.
    float wave = a * std::sin((u - s) * kTwoPi / p);
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Below 0 until t = s / (s + 1). With the default overshoot the lowest value is about -0.1, near t
// = 0.42.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float OutBack(float t, float s) {
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float InOutBack(float t, float s) {
    // Each half is drawn at half height, which would shrink the overshoot as well. The larger s
    // makes up for it: 1.70158 becomes about 2.595, and the dip is again about 0.1.
    s *= 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// In-out from an in-curve: the in half squeezed into 0..0.5, mirrored after.
template <typename F>
float InOut(float t, F in) {
    // With a square in-curve, t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    return t < 0.5f ? 0.5f * in(t * 2.0f) : 1.0f - 0.5f * in(2.0f - t * 2.0f);
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Searched by value in both directions, so the order is free, but a new kind needs an entry and a
// larger size: without one EaseName calls it "Linear" and ParseEase can't find it.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    bool back = ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
    // 1 is the smallest amplitude the Elastic kinds use, and period 0 asks for their default.
    return EvaluateEase(ease, t, back ? kDefaultOvershoot : 1.0f, 0.0f);
}

float EvaluateEase(Ease ease, float t, float k, float period) {
    // The ends are settled before any formula because some miss them: inExpo(0) is 2^-10, about
    // 0.001. inCirc also relies on x staying at or below 1, or it would take the root of a
    // negative number.
    if (!(t > 0.0f)) return 0.0f;  // NaN lands on the start too
    if (t >= 1.0f) return 1.0f;
    auto power = [](int n) { return [n](float x) { return Power(x, n); }; };
    auto in = [&](int n) { return Power(t, n); };
    auto out = [&](int n) { return 1.0f - Power(1.0f - t, n); };
    auto inExpo = [](float x) { return std::exp2(10.0f * (x - 1.0f)); };
    auto inCirc = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
    // A negative or NaN period fails the comparison and gets the default too, so the Elastic
    // formulas never divide by zero.
    float p = period > 0.0f ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * 2.0f * kHalfPi));
        case Ease::InQuad: return in(2);
        case Ease::OutQuad: return out(2);
        case Ease::InOutQuad: return InOut(t, power(2));
        case Ease::InCubic: return in(3);
        case Ease::OutCubic: return out(3);
        case Ease::InOutCubic: return InOut(t, power(3));
        case Ease::InQuart: return in(4);
        case Ease::OutQuart: return out(4);
        case Ease::InOutQuart: return InOut(t, power(4));
        case Ease::InQuint: return in(5);
        case Ease::OutQuint: return out(5);
        case Ease::InOutQuint: return InOut(t, power(5));
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return 1.0f - inExpo(1.0f - t);
        case Ease::InOutExpo: return InOut(t, inExpo);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return 1.0f - inCirc(1.0f - t);
        case Ease::InOutCirc: return InOut(t, inCirc);
        case Ease::InElastic: return InElastic(t, k, p);
        case Ease::OutElastic: return OutElastic(t, k, p);
        case Ease::InOutElastic: return InOutElastic(t, k, p);
        case Ease::InBack: return InBack(t, k);
        case Ease::OutBack: return OutBack(t, k);
        case Ease::InOutBack: return InOutBack(t, k);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first half gives 0.5 * (1 - OutBounce(0.5)) = 0.5 * (1 - 0.765625),
            // about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - t * 2.0f)) : 0.5f * (1.0f + OutBounce(t * 2.0f - 1.0f));
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (auto& [e, name] : kNames) {
        if (e == ease) return name;
    }
    return "Linear";
}

// The match is exact, case included: "insine" gives nullopt, leaving the fallback to the caller.
std::optional<Ease> ParseEase(std::string_view name) {
    for (auto& [e, n] : kNames) {
        if (n == name) return e;
    }
    return std::nullopt;
}

}  // namespace engine
