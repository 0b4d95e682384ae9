// The screen drawn by the GLES2 backend with the generated art, compared with its expected
// picture.

#include <gtest/gtest.h>

#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"
#include "tests/scenes/FeatureScreenshots.h"

namespace slots::test {
namespace {

TEST_F(FeatureScreenshots, BothBonusGamesDrawAsExpectedAfterAPick) {
    env.user()->setCurrentSlotsIndex(0);
    engine::RefPtr<BonusGameAAlert> jars = dynamic_cast<BonusGameAAlert*>(BonusGameALert::createWithIndex(0));
    ASSERT_TRUE(jars && jars->createView());
    expectScreenLooksRight("bonus-jars", jars.get(), [&] { tapNode(jars->getJar(9)); }, 1.5f);

    env.user()->setCurrentSlotsIndex(1);
    engine::RefPtr<BonusGameBAlert> chests = dynamic_cast<BonusGameBAlert*>(BonusGameALert::createWithIndex(1));
    ASSERT_TRUE(chests && chests->createView());
    expectScreenLooksRight("bonus-chests", chests.get(), [&] { tapNode(chests->getChest(2)); }, 2.5f);
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
