/*
 * Checks the easing curves as plain functions, then inside running actions. The table of CurveCase
 * rows feeds one parameterised test that looks at each curve at 0, 0.5 and 1. The other two tests
 * wrap moves and a sequence in easing actions and step them by frames, to show that a curve which
 * leaves the range or bends time still ends on the target and keeps callbacks on their frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Easing.h"
#include "tests/engine/run/DirectorFixture.h"

using namespace engine;

namespace {
// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. atHalf may lie outside 0 to 1, as the back and elastic
// curves do.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float atHalf;
};

class EaseCurves : public ::testing::TestWithParam<CurveCase> {};
}  // namespace

// The tolerance at the ends is tight, because any error there would shift where an eased action
// starts or stops.
TEST_P(EaseCurves, StartAtZeroEndAtOneAndPassTheirMidpoint) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve(0), 0, 1e-6);
    EXPECT_NEAR(c.curve(1), 1, 1e-6);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-4);
}

// Sine, exponential, back, elastic and bounce out curves mirror their in curves, so the two
// midpoints add up to 1: 0.234375 + 0.765625 for bounce. The rate pair is a power and its root,
// 0.5 squared and the square root of 0.5. Lambdas bind the extra argument, since a curve takes
// progress alone.
INSTANTIATE_TEST_SUITE_P(
    All, EaseCurves,
    ::testing::Values(
        CurveCase{"in_rate_2", [](float t) { return easing::in(t, 2); }, 0.25f},
        CurveCase{"out_rate_2", [](float t) { return easing::out(t, 2); }, std::sqrt(0.5f)},
        CurveCase{"inOut_rate_3", [](float t) { return easing::inOut(t, 3); }, 0.5f},
        CurveCase{"sineIn", easing::sineIn, 1 - std::cos(3.14159265f / 4)},
        CurveCase{"sineOut", easing::sineOut, std::sin(3.14159265f / 4)},
        CurveCase{"sineInOut", easing::sineInOut, 0.5f},
        CurveCase{"exponentialIn", easing::exponentialIn, 0.03125f},
        CurveCase{"exponentialOut", easing::exponentialOut, 0.96875f},
        CurveCase{"exponentialInOut", easing::exponentialInOut, 0.5f},
        CurveCase{"backIn", easing::backIn, -0.0876975f},
        CurveCase{"backOut", easing::backOut, 1.0876975f},
        CurveCase{"backInOut", easing::backInOut, 0.5f},
        CurveCase{"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }, -0.015625f},
        CurveCase{"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }, 1.015625f},
        CurveCase{"elasticInOut", [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.5f},
        CurveCase{"bounceIn", easing::bounceIn, 0.234375f},
        CurveCase{"bounceOut", easing::bounceOut, 0.765625f},
        CurveCase{"bounceInOut", easing::bounceInOut, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

using EaseActions = slots::test::DirectorFixture;

TEST_F(EaseActions, AnEasedMoveEndsExactlyOnItsTarget) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(EaseElasticOut::create(MoveTo::create(0.5f, {100, 0})));
    b->runAction(EaseBackIn::create(MoveTo::create(0.5f, {100, 0})));
    // Three of 30 frames is progress 0.1, still in the negative part of the back curve.
    frames(3);
    EXPECT_LT(b->getPositionX(), 0);  // the back curve winds up first
    frames(27);
    EXPECT_EQ(a->getPosition(), Point(100, 0));
    EXPECT_EQ(b->getPosition(), Point(100, 0));
}

TEST_F(EaseActions, ASineEasedSequenceStaysOnItsFrames) {
    Scene* scene = runScene();
    int calls = 0;
    Node* n = Node::create();
    scene->addChild(n);
    // The callback sits at half of the sequence's time. Sine in-out maps 0.5 to 0.5, so it is due
    // on frame 15, and the second half must not fire it again.
    n->runAction(EaseSineInOut::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                                        MoveBy::create(0.25f, {10, 0}), nullptr)));
    frames(15);
    EXPECT_EQ(calls, 1);  // the eased half-way point is the real one
    frames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
}
