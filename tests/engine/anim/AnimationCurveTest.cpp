/*
 * Checks curve evaluation between and outside keys, key insertion, and reading from JSON. Keys are
 * written as time, value, in tangent, out tangent, and are kept sorted by time whichever way they
 * arrive. Between two keys the value depends on the left key's out tangent and the right key's in
 * tangent; outside the keys the end values hold.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

TEST(AnimationCurveTest, LinearAndEaseInOutPresets) {
    auto line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);

    auto s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3u^2 - 2u^3
    // Flat at both ends: a small step moves it far less than linearly.
    EXPECT_LT(s.Evaluate(0.01f), 0.001f);
    EXPECT_GT(s.Evaluate(0.99f), 0.999f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysUsesTheirTangents) {
    // From (0, 0) with slope 2 to (2, 1) with slope -1.
    AnimationCurve c({{2, 1, -1, 0}, {0, 0, 0, 2}});
    ASSERT_EQ(c.Keys().front().time, 0.0f);  // sorted
    // u = 0.5, dt = 2: 0.5*0 + 0.125*2*2 + 0.5*1 - 0.125*2*(-1)
    EXPECT_NEAR(c.Evaluate(1.0f), 0.5f + 0.5f + 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurveTest, EndsAreHeldAndEmptyCurvesAreZero) {
    auto line = AnimationCurve::Linear(1, 5, 2, 7);
    EXPECT_EQ(line.Evaluate(-10.0f), 5.0f);
    EXPECT_EQ(line.Evaluate(10.0f), 7.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.3f, 4, 0, 0}}).Evaluate(0.9f), 4.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsOrderAndRefusesADuplicateTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey({1, 1, 0, 0}), 0);
    // The returned index is the key's place in sorted order: time 0 goes in front of 1, and 0.5
    // between them at index 1. A taken time gives -1 and leaves the old value, 9.
    EXPECT_EQ(c.AddKey({0, 0, 0, 0}), 0);
    EXPECT_EQ(c.AddKey({0.5f, 9, 0, 0}), 1);
    EXPECT_EQ(c.AddKey({0.5f, 3, 0, 0}), -1);
    EXPECT_EQ(c.Keys()[1].value, 9.0f);
    EXPECT_THROW(AnimationCurve({{0, 0, 0, 0}, {0, 1, 0, 0}}), std::invalid_argument);
}

TEST(AnimationCurveTest, ReadsJsonAndRoundTrips) {
    auto c = AnimationCurve::FromJson(nlohmann::json::parse(
        R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1},{"time":1,"value":1,"inTangent":1}]})"));
    // Slopes of 1 at both ends give 0.125 + 0.5 - 0.125 = 0.5; the outTangent missing from the
    // second key reads as 0.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(c.Keys()[1].outTangent, 0.0f);
    EXPECT_EQ(AnimationCurve::FromJson(c.ToJson()), c);

    auto bare = AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time":0,"value":2},{"time":1,"value":2}])"));
    EXPECT_FLOAT_EQ(bare.Evaluate(0.4f), 2.0f);
}

TEST(AnimationCurveTest, BadJsonIsRejectedWithTheReason) {
    // The text has to be well-formed JSON, because a parse error is not a std::invalid_argument
    // and would escape this catch.
    auto fails = [](const char* text, const char* fragment) {
        try {
            AnimationCurve::FromJson(nlohmann::json::parse(text));
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    };
    fails(R"({"key":[]})", "\"keys\"");
    fails(R"({"keys":5})", "not an array");
    fails(R"([{"time":0}])", "\"value\"");
    fails(R"([{"time":"a","value":1}])", "not a number");
    fails(R"([3])", "not an object");
}

}  // namespace
