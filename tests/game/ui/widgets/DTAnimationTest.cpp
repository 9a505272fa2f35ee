/*
 * Checks the curve geometry behind the flight animations, then the animations themselves. The
 * first tests call the control point and triangle tip calculations directly with chords whose
 * results can be worked out by hand. The flight tests move a real RectTransform under the stepped
 * clock and compare its position with the same geometry. The last test covers the transition rate
 * tween, including its clamping and how it is stopped through its target.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/anim/Sequence.h"
#include "engine/scene/GameObject.h"
#include "game/ui/widgets/DTAnimation.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// With an upper side of 0.5 the points lie at a quarter and three quarters of the chord, 25 and 75
// of 100, and 50 away from it. isUp true gives the negative y here, and isRight false negates x.
TEST(DTAnimationTest, ArchControlPointsLieHeightOffTheChordAndMirrorWithTheFlags) {
    struct Case {
        bool isUp, isRight;
        Vector2 first, second;
    };
    // Chord (0, 0) -> (100, 0), height 50, upper side half the chord.
    for (auto c : {Case{true, true, {25, -50}, {75, -50}}, Case{false, true, {25, 50}, {75, 50}},
                   Case{true, false, {-25, -50}, {-75, -50}}, Case{false, false, {-25, 50}, {-75, 50}}}) {
        auto [first, second] = DTAnimation::CalculateControlPoint({0, 0}, {100, 0}, c.isUp, c.isRight, 50, 0.5f);
        ExpectNear(first, c.first);
        ExpectNear(second, c.second);
    }
    // A chord going up and left: theta is 135 degrees whatever the sign of dy.
    auto [first, second] = DTAnimation::CalculateControlPoint({0, 0}, {-100, 100}, true, true, 0, 0.5f);
    // A quarter of the chord's length of 141.42 is 35.36. Split over the two axes at 135 degrees,
    // that gives (-25, 25). The height is 0, so both points lie on the chord itself.
    float half = std::sqrt(2.0f) * 100 * 0.25f;
    ExpectNear(first, {-half / std::sqrt(2.0f), half / std::sqrt(2.0f)});
    ExpectNear(second, {-75, 75});
}

// With base angles of 45 degrees the tip stands over the middle of AB at half its length, (50,
// 50), and the last argument flips it to the other side. The zero dot product confirms the right
// angle: (-50, -50) · (50, -50) = 0.
TEST(DTAnimationTest, TriangleTipForAnAngleOf45IsTheRightAngledCorner) {
    Vector2 c = DTAnimation::GetPointC({0, 0}, {100, 0}, 45, false);
    ExpectNear(c, {50, 50});
    ExpectNear(DTAnimation::GetPointC({0, 0}, {100, 0}, 45, true), {50, -50});
    EXPECT_NEAR(Vector2::Dot(Vector2(0, 0) - c, Vector2(100, 0) - c), 0.0f, 1e-2f);
    // Both ends of the angle range are excluded, and so is a chord of zero length, which has no
    // direction to build a triangle on.
    for (auto [a, b, angle] : {std::tuple{Vector2(0, 0), Vector2(100, 0), 90.0f}, std::tuple{Vector2(0, 0), Vector2(100, 0), 0.0f},
                               std::tuple{Vector2(5, 5), Vector2(5, 5), 30.0f}}) {
        try {
            DTAnimation::GetPointC(a, b, angle, false);
            ADD_FAILURE() << "no error for angle " << angle;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "AB 距离必须大于 0 且 angleCAB 必须在 (0, 90) 之间");
        }
    }
}

class DTAnimationFlightTest : public qmtest::PlayerTest {};

TEST_F(DTAnimationFlightTest, ArchedFlightFollowsTheBezierOfTheControlPointsAndJoinsTheScale) {
    auto* rt = GameObject::CreateUI("Badge")->GetRectTransform();
    auto sequence = Sequence::Create();
    auto path = DTAnimation::DOCustomPathAndScale(rt, &sequence, true, true, {100, 0}, {2, 3}, 1.0f, 1.0f,
                                                  PathType::CubicBezier, Ease::Linear, Ease::Linear, 50, 0.5f);
    ASSERT_TRUE(path);
    // Halfway through a linear flight the curve parameter is 0.5, where the points weigh 1, 3, 3
    // and 1 eighths: x = (3·25 + 3·75 + 100) / 8 = 50 and y = (3·-50 + 3·-50) / 8 = -37.5.
    Step(0.5);
    // Half way along a symmetric arch: the Bezier's middle (50, -37.5).
    ExpectNear(rt->LocalPosition().XY(), {50, -37.5f}, 0.5f);
    Step(0.6);
    ExpectNear(rt->LocalPosition().XY(), {100, 0});
    // The target scale has two components, so z ends at 0 and not at 1.
    EXPECT_EQ(rt->LocalScale(), Vector3(2, 3, 0));
}

TEST_F(DTAnimationFlightTest, WithoutASequenceOnlyThePathIsMade) {
    auto* rt = GameObject::CreateUI("Badge")->GetRectTransform();
    auto path = DTAnimation::DOCustomPathAndScale(rt, nullptr, true, true, {100, 0}, {2, 3}, 0.5f, 0.5f,
                                                  PathType::CubicBezier, Ease::InSine, Ease::InSine, 50, 0.5f);
    // Forty frames are about 0.67 s, past the 0.5 s flight, so the path has ended. The untouched
    // scale below shows that no scale tween ran without a sequence to hold it.
    Frames(40);
    EXPECT_FALSE(path.IsActive());
    ExpectNear(rt->LocalPosition().XY(), {100, 0});
    EXPECT_EQ(rt->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(DTAnimationFlightTest, AngleFlightPassesThroughTheTriangleTip) {
    auto* rt = GameObject::CreateUI("Key")->GetRectTransform();
    rt->SetLocalPosition({0, 0, 0});
    DTAnimation::DOPathForCubicBezierFromAngle(rt, {100, 0}, 1.0f, 45, false, PathType::CatmullRom);
    // The position is sampled once a frame and may step over the exact tip, so the smallest
    // distance seen is kept and allowed to be up to 2. Seventy frames also run past the end of the
    // one second flight.
    float closest = 1e9f;
    for (int i = 0; i < 70; ++i) {
        Step(1.0 / 60.0);
        closest = std::min(closest, Vector2::Distance(rt->LocalPosition().XY(), {50, 50}));
    }
    EXPECT_LT(closest, 2.0f);
    ExpectNear(rt->LocalPosition().XY(), {100, 0});
}

}  // namespace

#include "engine/anim/Tweens.h"
#include "game/ui/widgets/TweenTools.h"

namespace {

// Holds a plain rate behind a getter and setter, without any clamping of its own, so a limit seen
// in the test comes from the tween.
class ShineEffect : public engine::Component {
public:
    float TransitionRate() const { return rate; }
    void SetTransitionRate(float v) { rate = v; }
    float rate = 0.2f;
};

TEST_F(DTAnimationFlightTest, TransitionRateSweepsToTheClampedEndAndStopsByTarget) {
    auto* shine = engine::GameObject::CreateUI("Shine")->AddComponent<ShineEffect>();
    TweenTools::DOTransitionRate(shine, 3.0f, 0.5f);
    Step(0.6);
    EXPECT_FLOAT_EQ(shine->rate, 1.0f);

    TweenTools::DOTransitionRate(shine, -1.0f, 0.5f);
    Step(0.1);
    float partWay = shine->rate;
    EXPECT_GT(partWay, 0.0f);
    // The count is 1 because the first sweep ended within its 0.6 s step, leaving just the second
    // one alive on this target. The rate must then stay where it was when the tween was stopped.
    EXPECT_EQ(engine::Tweens::Kill(shine), 1);
    Step(0.5);
    EXPECT_FLOAT_EQ(shine->rate, partWay);
}

}  // namespace
