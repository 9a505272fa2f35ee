/*
 * Checks the easing curves through EvaluateEase and the conversion between curves and names
 * through EaseName and ParseEase. One table gives the expected midpoint of the listed curves. Both
 * the start, middle and end test and the name round trip walk that table, so a row added there is
 * covered by both. The remaining tests work on hand-picked curves, mirrored in/out pairs and
 * custom shape parameters.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// Values at the midpoint, worked out from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.2928932f},      {Ease::OutSine, 0.7071068f},     {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},           {Ease::OutQuad, 0.75f},          {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},         {Ease::OutCubic, 0.875f},        {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},        {Ease::OutQuart, 0.9375f},       {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},       {Ease::OutQuint, 0.96875f},      {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},        {Ease::OutExpo, 0.96875f},       {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.1339746f},      {Ease::OutCirc, 0.8660254f},     {Ease::InOutCirc, 0.5f},
    {Ease::InElastic, -0.015625f},   {Ease::OutElastic, 1.015625f},   {Ease::InOutElastic, 0.5f},
    {Ease::InBack, -0.0876975f},     {Ease::OutBack, 1.0876975f},     {Ease::InOutBack, 0.5f},
    {Ease::InBounce, 0.234375f},     {Ease::OutBounce, 0.765625f},    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryKindAtStartMiddleAndEnd) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // Exact on purpose. The bare power 2^(10(t - 1)), which gives InExpo its 0.03125 at one
        // half, would give about 0.00098 at 0, so the ends need exact results of their own.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        // Out of range clamps to the ends.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f);
    }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic}, {Ease::InExpo, Ease::OutExpo},
                                           {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(std::string(EaseName(in)));
        // A mirrored pair obeys out(t) = 1 - in(1 - t). For the quadratic pair at t = 0.3, in(0.7)
        // is 0.49, so out must be 0.51.
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-5f);
    }
}

TEST(EaseTest, ShapeParametersChangeBackAndElastic) {
    // No overshoot turns OutBack into OutCubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f, 0.0f), 0.875f, 1e-6f);
    // With overshoot 3 the curve is at about 1.088 here, against about 1.046 with the default.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f, 3.0f, 0.0f), EvaluateEase(Ease::OutBack, 0.8f));
    // A larger amplitude swings further past the end.
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f, 2.0f, 0.3f), EvaluateEase(Ease::OutElastic, 0.1f));
    // Custom shape parameters must not disturb the exact end value.
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 1.0f, 2.0f, 0.5f), 1.0f);
}

TEST(EaseTest, NamesRoundTrip) {
    for (const auto& c : kCases) EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    EXPECT_EQ(ParseEase("InSine"), Ease::InSine);
    // Lookup is case-sensitive, and an unknown name gives an empty optional, not a default curve.
    EXPECT_FALSE(ParseEase("insine").has_value());
    EXPECT_FALSE(ParseEase("Flash").has_value());
}

}  // namespace
