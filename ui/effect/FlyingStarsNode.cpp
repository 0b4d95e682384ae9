/*
 * Creates nine hidden stars at the start point and gives each its whole flight as one sequence:
 * wait, appear, burst outwards, fly the curve, report, go. The node counts the reports and removes
 * itself after the ninth, whether or not a target is set. The target may be set after creation,
 * because no star arrives before its burst has run.
 */
#include "ui/effect/FlyingStarsNode.h"

#include <cmath>

#include "config/VnResNumber.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/VnRandomHelper.h"
#include "ui/effect/VnParabolaTo.h"

using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;

namespace {
constexpr const char* kStarFrame = "LevelPrompt/icon_star.png";
constexpr int kStarZ = 100;

float perResolution(float value) {
    return vantorel::VnResNumber::create({{kVnResolution1536x2048, value}, {kVnResolutionBaseDesign, value}})->floatValue();
}
}  // namespace

FlyingStarsNode* FlyingStarsNode::createNode(const engine::Point& start, const engine::Point& end, float, bool high) {
    auto* node = new FlyingStarsNode();
    if (!node->init() || !node->initNode(start, end, high)) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

void FlyingStarsNode::setTarget(engine::Ref* target, engine::SEL_CallFuncN selector) {
    target_ = target;
    selector_ = selector;
}

bool FlyingStarsNode::initNode(const engine::Point& start, const engine::Point& end, bool high) {
    startPoint_ = start;
    endPoint_ = end;
    const float radius = perResolution(150);
    const float speed = perResolution(1800);  // points per second
    const engine::Point way = end - start;
    // Measured from the start point, not from where the burst ends: 900 points at 1800 per second
    // take 0.5 s.
    duration_ = speed > 0 ? std::hypot(way.x, way.y) / speed : 0;

    // Without the picture the stars are empty sprites, which still fly and report, so the count
    // reaches nine.
    const bool haveFrame = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kStarFrame);
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = haveFrame ? engine::Sprite::createWithSpriteFrameName(kStarFrame) : engine::Sprite::create();
        star->setPosition(start);
        star->setVisible(false);
        addChild(star, kStarZ);

        // Burst out between 2/3 and the whole radius, on a half turn of directions.
        const float u = vantorel::VnRandomHelper::randomFloatBetween(-radius / 3, radius / 3);
        // With a radius of 150, u lies between -50 and 50: 30 becomes 130 and -30 becomes -130.
        // The negative distances point the opposite way, so the half turn of angles covers the
        // whole circle.
        const float d = u >= 0 ? u + 2 * radius / 3 : u - 2 * radius / 3;
        const float theta = vantorel::VnRandomHelper::randomFloatBetween(0, 3.14f);
        const engine::Point burst(d * std::sin(theta), d * std::cos(theta));
        engine::ActionInterval* flight = high ? vantorel::VnParabolaTo::create(duration_, start + burst, end, 0, 80, 1.0f)
                                              : vantorel::VnParabolaTo::create(duration_, start + burst, end, 0, 85, 1.55f);
        // The ninth star waits 8 * 0.02 = 0.16 s. The report comes before the removal, so the
        // target receives a star that is still in the node.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(float(i) * kStarStagger), engine::Show::create(),
            engine::EaseSineInOut::create(engine::MoveBy::create(kBurstSeconds, burst)), flight,
            engine::CallFuncN::create(this, callfuncN_selector(FlyingStarsNode::starArrived)),
            engine::RemoveSelf::create()));
    }
    return true;
}

void FlyingStarsNode::starArrived(engine::Node* star) {
    if (target_ && selector_) (target_->*selector_)(star);
    if (++arrivals_ == kStarCount) runAction(engine::RemoveSelf::create());
}
