/*
 * Builds a sprite from numbered frames in the shared sprite frame cache and plays them as one
 * tagged action, so the frames have to be cached before create or roll is called.
 */
#include "store/screens/RollingCoins.h"

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/ActionSprite.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"

namespace {
std::string coinFrame(int index) { return "common/coins_" + std::to_string(index) + ".png"; }
}  // namespace

RollingCoins* RollingCoins::create() {
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->spriteFrameByName(coinFrame(0));
    if (!first) return nullptr;
    auto* coin = new RollingCoins();
    if (!coin->initWithSpriteFrame(first)) {
        delete coin;
        return nullptr;
    }
    return engine::autoreleased(coin);
}

void RollingCoins::roll(bool forever) {
    std::vector<engine::SpriteFrame*> frames;
    // A frame missing from the cache is left out: with three of the four found, a turn takes 0.15
    // s instead of 0.2 s.
    for (int i = 0; i < kFrameCount; ++i)
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(coinFrame(i)))
            frames.push_back(frame);
    if (frames.empty()) return;
    // Ends a turn still running, so that two animations never set the sprite's frame at once.
    stopActionByTag(kRollActionTag);
    engine::Animate* turn = engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kFrameSeconds));
    engine::Action* action = forever ? static_cast<engine::Action*>(engine::RepeatForever::create(turn)) : turn;
    action->setTag(kRollActionTag);
    runAction(action);
}
