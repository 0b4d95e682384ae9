// The screen drawn by the GLES2 backend with the generated art, compared with its expected
// picture.

#include <gtest/gtest.h>

#include "scenes/wheel/DailySlotsLayer.h"
#include "tests/scenes/FeatureScreenshots.h"

namespace slots::test {
namespace {

TEST_F(FeatureScreenshots, BothWheelFacesDrawAsExpected) {
    expectScreenLooksRight("wheel-free", DailySlotsLayer::create(), nullptr, 2.0f);
    env.user()->claimTodaysBonus(0, 0);
    expectScreenLooksRight("wheel-paid", DailySlotsLayer::create(), nullptr, 4.0f);
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
