#pragma once
// A screen test of the phone shell (PhoneShell.h): the game's shipped content and generated art
// on the real director, and the shell's game dropped again at the end, after the time servers'
// requests of its launch are back.

#include "platform/android/PhoneShell.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {

class PhoneShellTest : public ScreenTest {
protected:
    void TearDown() override {
        awaitServerTimeAnswer();
        // The scenes and the surface's renderer go while the surface (a GL context) is there.
        shell().shutDown();
        shell().setSurfaceFactory(nullptr);
        ScreenTest::TearDown();
    }

    static android::PhoneShell& shell() { return android::PhoneShell::shared(); }
};

}  // namespace slots::test
