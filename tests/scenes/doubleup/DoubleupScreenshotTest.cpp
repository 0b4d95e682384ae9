// The screen drawn by the GLES2 backend with the generated art, compared with its expected
// picture.

#include <gtest/gtest.h>

#include "scenes/doubleup/DoubleUpAlert.h"
#include "tests/scenes/FeatureScreenshots.h"

namespace slots::test {
namespace {

TEST_F(FeatureScreenshots, TheGambleDrawsAsExpected) {
    env.user()->setWinCount(5000);
    expectScreenLooksRight("doubleup", DoubleUpAlert::create(), nullptr, 1.0f);
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
