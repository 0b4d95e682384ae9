/*
 * Draws the wheel's surround and animates its lights and rays. A chase is a chain of delayed steps
 * on this node, each lighting one light and booking the next; two of them run from init on.
 * playSpinAnimation replaces them with a single chase that speeds up and sets the rays pulsing,
 * and flash ends the chase with a blink that leaves the lights on. Both stop the old chains first,
 * since a chain never ends by itself.
 */
#include "scenes/wheel/TableFrameNode.h"

#include <cmath>

#include "config/VnResolutionHelper.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "scenes/wheel/WheelLayout.h"

namespace {
constexpr int kRayZ = -1;
constexpr int kChaseTag = 0x7a01;  // the delayed move to the next light, on the frame node
constexpr float kPi = 3.14159265358979f;
// Where the lights sit, degrees clockwise from the top: three at each quarter.
constexpr float kLightAngles[TableFrameNode::kLightCount] = {-20, 0, 20, 70, 90, 110, 160, 180, 200, 250, 270, 290};
}  // namespace

TableFrameNode* TableFrameNode::create() {
    auto* node = new TableFrameNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool TableFrameNode::init() {
    if (!engine::NodeRGBA::init()) return false;
    setCascadeOpacityEnabled(true);
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("bg_turntable.png");
    if (!frame) return false;
    frame->setScale(vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale());
    frame->setCascadeOpacityEnabled(true);
    addChild(frame);

    for (int i = 0; i < kRayCount; ++i) {
        engine::Sprite* ray = engine::Sprite::createWithSpriteFrameName("DailySlots/ourter_glow.png");
        if (!ray) return false;
        // Anchored at the middle of its foot, so each ray stands on the centre and the rotation
        // fans it outwards.
        ray->setAnchorPoint({0.5f, 0});
        ray->setRotation(30.0f * float(i));
        addChild(ray, kRayZ);
        rays_.push_back(ray);
    }
    const float half = wheel_layout::lightCircleDiameter() / 2;
    for (float angle : kLightAngles) {
        engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("DailySlots/icon_light.png");
        if (!light) return false;
        const float a = angle * kPi / 180;
        // Angles run clockwise from the top, so sine gives x and cosine gives y: 90 degrees lands
        // at (half, 0), on the right.
        light->setPosition(std::sin(a) * half, std::cos(a) * half);
        light->setOpacity(0);
        addChild(light);
        lights_.push_back(light);
    }
    chaseInterval_ = kChaseInterval;
    chaseStep(0);
    // The second chase starts half a ring away, and both move at the same interval, so they stay
    // opposite each other.
    chaseStep(kLightCount / 2);
    return true;
}

void TableFrameNode::chaseStep(int p) {
    // Each step of a spin shortens the interval by a tenth, say 0.1, 0.09, 0.081, until it is no
    // longer above the limit.
    if (spinning_ && chaseInterval_ > kFastestInterval) chaseInterval_ *= 0.9f;
    engine::Sprite* light = lights_[std::size_t(p)];
    // Clears a fade left from an earlier pass, which could otherwise put the light out too soon.
    light->stopAllActions();
    light->runAction(engine::Sequence::create(engine::FadeIn::create(0.01f),
                                              engine::DelayTime::create(3 * chaseInterval_ + 0.08f),
                                              engine::FadeOut::create(0.01f)));
    const int next = (p + 1) % kLightCount;
    engine::Action* move = engine::Sequence::create(engine::DelayTime::create(chaseInterval_),
                                                    engine::CallFunc::create([this, next] { chaseStep(next); }));
    move->setTag(kChaseTag);
    runAction(move);
}

// Leaves each light at whatever opacity it had reached, so the callers set it themselves
// afterwards.
void TableFrameNode::stopLights() {
    // Each chase is one delayed step on this node; stopping them all ends every chase.
    stopAllActions();
    for (engine::Sprite* light : lights_) light->stopAllActions();
}

void TableFrameNode::playSpinAnimation() {
    for (int i = 0; i < kRayCount; ++i) {
        engine::Sprite* ray = rays_[std::size_t(i)];
        ray->stopAllActions();
        const bool even = i % 2 == 0;
        // Even rays start bright and odd ones dim, then swap every half second. The starting value
        // equals the end of the loop, so it repeats without a jump.
        ray->setOpacity(even ? 255 : 127);
        ray->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.5f, even ? 127 : 255), engine::FadeTo::create(0.5f, even ? 255 : 127))));
    }
    // Without this the two idle chases would carry on beside the new one.
    stopLights();
    for (engine::Sprite* light : lights_) light->setOpacity(0);
    // Set before the first step, so that step is already shortened.
    spinning_ = true;
    chaseStep(0);
}

void TableFrameNode::flash(int times) {
    stopLights();
    for (engine::Sprite* light : lights_) {
        light->setOpacity(255);
        // A light stopped in the hidden half of an earlier blink would otherwise start out
        // invisible.
        light->setVisible(true);
        // A blink ends as it began: lit.
        light->runAction(engine::Sequence::create(
            engine::Repeat::create(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(0.05f),
                                                            engine::Hide::create(), engine::DelayTime::create(0.05f)),
                                   unsigned(times)),
            engine::Show::create()));
    }
}
