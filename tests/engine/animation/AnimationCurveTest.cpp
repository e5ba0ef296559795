#include <gtest/gtest.h>

#include <limits>

#include "engine/EngineFixture.h"
#include "engine/animation/AnimationCurve.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, EvaluatesAtKeysAndBetweenThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve step({{0, 1, inf, inf}, {1, 5, inf, inf}, {2, 9, inf, inf}});
    const AnimationCurve tangents({{0, 0, 0, 0}, {1, 1, 3, 0}});
    const AnimationCurve unsorted({{2, 4, 0, 0}, {0, 2, 0, 0}});
    struct Case {
        const char* what;
        const AnimationCurve& curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"linear at first key", linear, 0, 0},
        {"linear between", linear, 0.5f, 2.5f},
        {"linear at last key", linear, 2, 10},
        {"linear before start clamps", linear, -1, 0},
        {"linear after end clamps", linear, 5, 10},
        {"flat tangents ease", smooth, 0.25f, 0.15625f},
        {"flat tangents at middle", smooth, 0.5f, 0.5f},
        {"step holds the earlier key", step, 0.99f, 1},
        {"step changes at the key", step, 1, 5},
        {"step after last", step, 1.5f, 5},
        {"explicit tangents", tangents, 0.5f, 0.125f},
        {"keys are sorted", unsorted, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;

    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({{1, 7}}).Evaluate(-10), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4.0f);
}

TEST(AnimationCurveTest, WrapModesRepeatThePastEnd) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.postWrap = CurveWrap::Loop;
    curve.preWrap = CurveWrap::PingPong;
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.25f, 1e-5f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({1, 10}), 0);
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 20}), 1);
    curve.SetTangents(TangentMode::Linear);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_NEAR(curve.Evaluate(0.5f), 10, 1e-5f);
}

class CurveReadTest : public engine::testing::EngineFixture {
protected:
    AnimationCurve Read(const char* text) {
        FieldReader reader("Test.json");
        AnimationCurve curve;
        reader.ReadValue(curve, nlohmann::json::parse(text));
        return curve;
    }
};

TEST_F(CurveReadTest, ReadsKeyListsAndCurveObjects) {
    EXPECT_NEAR(Read("[[0, 0], [1, 4]]").Evaluate(0.25f), 1, 1e-5f);
    EXPECT_NEAR(Read("[[0, 0, 0, 0], [1, 1, 0, 0]]").Evaluate(0.25f), 0.15625f, 1e-5f);
    const AnimationCurve stepped = Read(R"({"mode": "Constant", "keys": [[0, 1], [1, 0]]})");
    EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 0.0f);
    const AnimationCurve looped =
        Read(R"({"postWrap": "Loop", "keys": [[1, 0], [0, 0], [0.5, 1]]})");
    EXPECT_NEAR(looped.Evaluate(1.25f), 0.5f, 1e-5f);
}

TEST_F(CurveReadTest, MalformedCurvesAreErrorsNamingThePlace) {
    const char* bad[] = {R"("fast")", R"([[0]])", R"([[0, "one"]])", R"({"mode": "Linear"})",
                         R"({"keys": [[0, 1]], "mode": "Wobbly"})"};
    for (const char* text : bad) {
        try {
            Read(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const SceneFormatError& e) {
            EXPECT_NE(std::string(e.what()).find("Test.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
