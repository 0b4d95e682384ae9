// Each machine's reels drawn by the GLES2 backend on an offscreen EGL surface with the generated
// art: the machine's background, reel strips and frame, its five reels at rest after a seeded
// spin, and a winning line presented over them, compared with the expected picture
// (tests/fixtures/scenes/reels/machine-N.png) within a tolerance. Any resource the screen asks
// for and does not find fails the test.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "config/VnResolutionHelper.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/SystemFont.h"
#include "model/data/GameUser.h"
#include "scenes/common/ResValues.h"
#include "scenes/reels/ResultLayer.h"
#include "tests/scenes/GlScreen.h"
#include "tests/scenes/reels/ReelsFixture.h"
#include "tests/support/LeakCheck.h"
#include "tests/ui/ScreenshotCompare.h"
#include "ui/board/CCLayerBoard.h"

namespace slots::test {
namespace {

class ReelsScreenshotTest : public ReelsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        allowLeaksInThisTest();  // the caches the game keeps for the process
        gl.create();
        ReelsTest::SetUp();
        gl.attach(director);
    }
    void TearDown() override {
        gl.detach(director, &renderer);
        ReelsTest::TearDown();
        gl.release();
    }
    // The machine's backdrop around the reels, as the game scene lays it.
    void addBackdrop() {
        char name[64];
        for (const char* atlas : {"bg_gamelayer", "frame_reel"}) {
            std::snprintf(name, sizeof name, "SlotScene_0/slots_%d/%s", machine->getSlotsResID(), atlas);
            CCLayerBoard::loadTextureForKey(name);
        }
        const engine::Size win = director->getWinSize();
        const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
        const float reelsY = scenes::resNumber(870, 728);
        struct Piece {
            const char* frame;
            engine::Point at;
            int z;
            float scale;
        } pieces[] = {{"bg_gamelayer.png", {win.width / 2, win.height / 2}, 0, scale},
                      {"bg_reel.png", {win.width / 2, reelsY}, 0, scale},
                      {"frame_reel.png", {win.width / 2, reelsY}, 2000, 1}};
        for (const Piece& p : pieces) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(p.frame);
            ASSERT_NE(sprite, nullptr) << p.frame;
            sprite->setPosition(p.at);
            sprite->setScale(p.scale);
            gameLayer->addChild(sprite, p.z);
        }
    }

    GlScreen gl;
};

TEST_P(ReelsScreenshotTest, AMachineAtRestWithAWinningLine) {
    const int index = GetParam();
    showMachine(index);
    addBackdrop();
    spinOnto(findStops([](SpinResult* r) { return r->getWinCount() > 0 && r->getWinCount() < 500 && r->getScatterRewardCount() == 0 &&
                                                  r->getBonusGameCount() == 0; }));
    runUntilIdle();
    user()->spinDone();
    user()->updateSpinResult();
    PayLineDrawNode* lines = PayLineDrawNode::create();
    gameLayer->addChild(lines, 1999);
    TipSprite* tip = TipSprite::create();
    tip->setPosition(director->getWinSize().width / 2, scenes::resNumber(260, 210));
    gameLayer->addChild(tip, 2001);
    ResultLayer* result = ResultLayer::create();
    struct : ResultLayerDelegate {
    } quiet;
    result->setDelegate(&quiet);
    result->setTipSprite(tip);
    gameLayer->addChild(result, 2000);
    result->setReelsArray(reels);
    result->setPayLineNode(lines);
    result->setBaseResultDic(user()->getSpinResult()->getBaseResultDic());
    result->begin(false);
    seconds(0.6f);  // the other cells have dimmed
    expectLikeExpectedPicture("scenes/reels", "machine-" + std::to_string(index), gl.readPixels());
    expectNoMissingResources();
    result->finish(false);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, ReelsScreenshotTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace slots::test
