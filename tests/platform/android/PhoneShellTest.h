#pragma once
// A screen test of the phone shell (PhoneShell.h): the game's shipped content and generated art
// on the real director, and the shell's game dropped again at the end, after the time servers'
// requests of its launch are all back.

#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "kit/DateUtil.h"
#include "platform/android/PhoneShell.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {

class PhoneShellTest : public ScreenTest {
protected:
    void TearDown() override {
        awaitTimeServerRequests();
        // The scenes and the surface's renderer go while the surface (a GL context) is there.
        shell().shutDown();
        shell().setSurfaceFactory(nullptr);
        ScreenTest::TearDown();
    }

    static android::PhoneShell& shell() { return android::PhoneShell::shared(); }

    // The status leaves "requesting" at the first answer; the other server's request may still
    // be out, holding its objects. Waits for both (the servers are absent here), at most 2 s.
    static void awaitTimeServerRequests() {
        vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
        for (int i = 0; i < 400; ++i) {
            engine::MainThreadQueue::getInstance()->drain();
            if (clock->getRequestServerTimeStatus() != vantorel::RequestServerTimeStatusRequesting &&
                engine::HttpClient::getInstance()->pendingCount() == 0) {
                engine::MainThreadQueue::getInstance()->drain();  // the last completion, queued as it finished
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

}  // namespace slots::test
