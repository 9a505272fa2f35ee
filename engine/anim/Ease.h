#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The easing kinds of the tween library. Value tweens default to OutQuad,
// sequences to Linear.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The overshoot of the Back eases when none is given.
constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction at `t` (0..1). Every kind gives exactly 0 at t <= 0 and
// exactly 1 at t >= 1, so a tween lands on its end value.
float EvaluateEase(Ease ease, float t);

// With shape parameters: the overshoot for the Back kinds; the amplitude
// (at least 1) and the period (0 picks the default 0.3, 0.45 for
// InOutElastic) for the Elastic kinds. Other kinds ignore both.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period);

// The kind's name as data files write it ("InSine"); ParseEase is its inverse.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
