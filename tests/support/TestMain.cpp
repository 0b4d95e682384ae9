/*
 * Installs the leak check before running the tests.
 */
#include <gtest/gtest.h>

namespace slots::test {
void installLeakCheck();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    slots::test::installLeakCheck();
    return RUN_ALL_TESTS();
}
