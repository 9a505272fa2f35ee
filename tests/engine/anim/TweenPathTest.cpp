#include "engine/anim/TweenPath.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPathTest, CubicBezierEndsExactlyAndPeaksMidwayWhenSymmetric) {
    // Start, then the waypoint followed by the control near the start and the
    // control near the waypoint.
    TweenPath path(PathType::CubicBezier, {{0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {3, 2, 0}}, 10);
    EXPECT_EQ(path.PointAt(0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(path.PointAt(1.0f), Vector3(4, 0, 0));
    ExpectNear(path.PointAt(0.5f), {2.0f, 1.5f, 0.0f});
    ExpectNear(path.CurvePoint(0, 0.5f), {2.0f, 1.5f, 0.0f}, 1e-6f);
    // Near the start the curve heads for the first control point.
    Vector3 early = path.CurvePoint(0, 0.01f);
    EXPECT_NEAR(early.y / early.x, 2.0f, 0.05f);
}

TEST(TweenPathTest, CubicBezierSegmentsChain) {
    TweenPath path(PathType::CubicBezier,
                   {{0, 0, 0}, {3, 0, 0}, {1, 1, 0}, {2, 1, 0}, {6, 0, 0}, {4, -1, 0}, {5, -1, 0}});
    EXPECT_EQ(path.SegmentCount(), 2);
    ExpectNear(path.CurvePoint(1, 0.0f), {3, 0, 0}, 1e-6f);
    ExpectNear(path.CurvePoint(1, 0.5f), {4.5f, -0.75f, 0.0f}, 1e-6f);
    EXPECT_EQ(path.PointAt(1.0f), Vector3(6, 0, 0));
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryPoint) {
    TweenPath path(PathType::CatmullRom, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
    EXPECT_EQ(path.PointAt(0.0f), Vector3(0, 0, 0));
    ExpectNear(path.PointAt(1.0f), {2, 0, 0}, 1e-6f);
    ExpectNear(path.CurvePoint(0, 1.0f), {1, 1, 0}, 1e-6f);
    // The two halves mirror each other, so half the length is the tip.
    ExpectNear(path.PointAt(0.5f), {1, 1, 0}, 1e-3f);
}

TEST(TweenPathTest, TravelIsAtConstantSpeed) {
    // A lopsided curve: the parameter crowds near one end, the distance must not.
    TweenPath path(PathType::CubicBezier, {{0, 0, 0}, {10, 0, 0}, {0.5f, 3, 0}, {1, 3, 0}}, 20);
    const int steps = 10;
    float expected = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        float d = Vector3::Distance(path.PointAt(i / float(steps)), path.PointAt((i + 1) / float(steps)));
        EXPECT_NEAR(d, expected, expected * 0.03f) << "step " << i;
    }
}

TEST(TweenPathTest, ClosedPathsComeBackToTheStart) {
    TweenPath loop(PathType::CatmullRom, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 10, true);
    EXPECT_EQ(loop.SegmentCount(), 4);
    ExpectNear(loop.PointAt(1.0f), {0, 0, 0}, 1e-6f);
    ExpectNear(loop.PointAt(0.5f), {1, 1, 0}, 1e-3f);  // a symmetric square

    TweenPath bezier(PathType::CubicBezier, {{0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {3, 2, 0}}, 10, true);
    EXPECT_EQ(bezier.SegmentCount(), 2);
    ExpectNear(bezier.PointAt(1.0f), {0, 0, 0}, 1e-6f);
    ExpectNear(bezier.CurvePoint(1, 0.5f), {2, 0, 0}, 1e-6f);  // straight back
}

TEST(TweenPathTest, RejectsMalformedPoints) {
    EXPECT_THROW(TweenPath(PathType::CatmullRom, {{0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(TweenPath(PathType::CubicBezier, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), std::invalid_argument);
    EXPECT_THROW(TweenPath(PathType::CatmullRom, {{0, 0, 0}, {1, 0, 0}}, 0), std::invalid_argument);
}

}  // namespace
