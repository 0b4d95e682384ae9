/*
 * Spreads fireworks over time by running one delayed action on the node for each of them. The
 * endless show is a round that schedules its fireworks and then, after the spread, itself. The
 * waiting actions share one tag, which is how stopping finds and cancels them before the node's
 * own removal is timed.
 */
#include "ui/effect/FireWorkNode.h"

#include <cstdio>

#include "config/VnResolutionHelper.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "kit/VnRandomHelper.h"
#include "ui/effect/CCParticleUtil.h"

namespace {
constexpr int kEndlessCount = 20;
constexpr float kEndlessSpread = 3.0f;  // seconds
constexpr int kFireworkZ = 10;
constexpr int kPendingTag = 0xf1e;      // fireworks waiting for their delay
}  // namespace

FireWorkNode* FireWorkNode::createFireWork(int count, float spread) {
    auto* node = new FireWorkNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // One negative argument is enough for the endless show, while a count of 0 schedules nothing
    // at all.
    if (count >= 0 && spread >= 0) node->scheduleFireworks(count, spread);
    else node->endlessRound();
    return engine::autoreleased(node);
}

void FireWorkNode::scheduleFireworks(int count, float spread) {
    for (int i = 0; i < count; ++i) {
        engine::Action* later = engine::Sequence::create(
            engine::DelayTime::create(vantorel::VnRandomHelper::randomFloatBetween(0, spread)),
            engine::CallFunc::create(this, callfunc_selector(FireWorkNode::addFireWork)));
        later->setTag(kPendingTag);
        runAction(later);
    }
}

void FireWorkNode::endlessRound() {
    scheduleFireworks(kEndlessCount, kEndlessSpread);
    engine::Action* again = engine::Sequence::create(engine::DelayTime::create(kEndlessSpread),
                                                     engine::CallFunc::create(this, callfunc_selector(FireWorkNode::endlessRound)));
    // The next round carries the tag too; without it the show would start again after
    // stopParticle().
    again->setTag(kPendingTag);
    runAction(again);
}

void FireWorkNode::addFireWork() {
    // The method is public, so a direct call can still come after the waiting actions were
    // cancelled.
    if (stopped_) return;
    engine::ParticleSystem* firework = CCParticleUtil::createWithParticleType(ParticleTypeFirework);
    if (!firework) return;
    char texture[32];
    std::snprintf(texture, sizeof texture, "FireworkTexture%d.png", vantorel::VnRandomHelper::randomIntBetween(1, 6));
    if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(texture)) firework->setTexture(t);
    firework->setScale(vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A tenth of the window stays free at each edge: with a width of 1000, x lies between 100 and
    // 900.
    firework->setPosition(vantorel::VnRandomHelper::randomFloatBetween(0.1f * win.width, 0.9f * win.width),
                          vantorel::VnRandomHelper::randomFloatBetween(0.1f * win.height, 0.9f * win.height));
    firework->setAutoRemoveOnFinish(true);
    addChild(firework, kFireworkZ);
    ++started_;
}

void FireWorkNode::stopParticle() {
    stopped_ = true;
    while (getActionByTag(kPendingTag)) stopActionByTag(kPendingTag);
    // This action has no pending tag, so the loop above can't be what cancels it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay), engine::RemoveSelf::create()));
}
