/*
 * Builds the wheel face and its sectors, then moves the wheel through a small state machine that
 * runs once per frame while scheduled. Starting a spin fixes the landing sector and the target
 * angle first; the frames after that only work towards this angle. Each state hands over to the
 * next by changing the shared table state, and speed, rotation and target carry the motion between
 * frames. The end callback runs one frame after the wheel reaches its target.
 */
#include "scenes/wheel/TurnTableNode.h"

#include <algorithm>
#include <cmath>

#include "config/CCRandomUtil.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/Array.h"
#include "model/rules/TurnTable.h"

namespace {
constexpr int kWheelZ = -1;
constexpr float kMaxAcceleratedSpeed = 6.0f;  // the speed-up ends past this, degrees per frame
constexpr float kHalfSector = 12.0f;          // degrees: targets lie within this of a centre line
constexpr const char* kUpdateKey = "TurnTableNode.updateTable";
}  // namespace

TurnTableNode* TurnTableNode::create() {
    auto* node = new TurnTableNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool TurnTableNode::init() {
    if (!engine::NodeRGBA::init()) return false;
    TurnTable* table = TurnTable::getInstance();
    // The rules must have exactly as many sectors as the wheel draws, or a drawn index could have
    // no node; a mismatch makes create() return null.
    if (table->getSectorCount() != kSectorCount) return false;
    engine::Sprite* face =
        engine::Sprite::createWithSpriteFrameName(table->getFreeTable() ? "bg_turntable_free.png" : "bg_turntable_pay.png");
    if (!face) return false;
    const float scale = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
    face->setScale(scale);
    const engine::Size size = face->getContentSize();
    setContentSize({size.width * scale, size.height * scale});
    setAnchorPoint({0.5f, 0.5f});
    face->setPosition(size.width * scale / 2, size.height * scale / 2);
    addChild(face, kWheelZ);
    speed_ = 0;
    acceleration_ = kAcceleration;
    decelerationStep_ = kDecelerationStep;
    sectors_ = engine::Array::create();
    for (int i = 0; i < kSectorCount; ++i) {
        SectorNode* sector = SectorNode::createWithIndex(i);
        if (!sector) return false;
        sector->setPosition(size.width * scale / 2, size.height * scale / 2);
        sectors_->addObject(sector);
        addChild(sector);
    }
    return true;
}

SectorNode* TurnTableNode::getSector(int index) const {
    if (index < 0 || index >= int(sectors_->count())) return nullptr;
    return static_cast<SectorNode*>(sectors_->objectAtIndex(unsigned(index)));
}

void TurnTableNode::setSpinEndCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    if (!target || !selector) {
        spinEnd_ = nullptr;
        return;
    }
    // The target is held as a plain pointer, not retained, so it must outlive this callback or the
    // callback must be cleared by passing null first.
    spinEnd_ = [target, selector] { (target->*selector)(); };
}

void TurnTableNode::spin() {
    const int sector = TurnTable::getInstance()->spin();
    landing_ = getSector(sector);
    spinToSector(sector);
}

// An index outside 0 to 14 leaves the wheel, its state and its target as they were.
void TurnTableNode::spinToSector(int sector) {
    SectorNode* node = getSector(sector);
    if (!node) return;
    landing_ = node;
    tableState_ = TableStateAccelerating;
    schedule([this](float dt) { updateTable(dt); }, kUpdateKey);
    // Whole turns already made do not count; only where the wheel points now.
    const float current = float(int(getRotation()) % 360);
    setRotation(current);
    // A sector spans 360 / 15 = 24 degrees, half of it 12. With the wheel at 0, a draw of 30 gives
    // r = 18 and a target of 1440 - 0 - 18 = 1422.
    const float r = CCRandomUtil::randomRangeFloat(node->getAngleLower(), node->getAngleUpper()) - kHalfSector;
    targetRotation_ = kTurns - current - r;
}

void TurnTableNode::updateTable(float /*dt*/) {
    float rotation = getRotation();
    switch (tableState_) {
        case TableStateAccelerating:
            speed_ += acceleration_;
            // Distance under constant acceleration, v * v / (2 * a): at speed 3 this is 9 * 0.5 /
            // 0.1 = 45 degrees.
            rotation = speed_ * speed_ * 0.5f / acceleration_;
            if (speed_ > kMaxAcceleratedSpeed) tableState_ = TableStateCruising;
            break;
        case TableStateCruising: {
            rotation += speed_;
            const float d = CCRandomUtil::randomRangeFloat(460.0f, 470.0f);
            // Pulling the rotation back to exactly d before the target gives the slow-down a known
            // distance. With a target of 1422 and d = 465 it begins at 957, at exactly 6 degrees
            // per frame.
            if (rotation >= targetRotation_ - d) {
                rotation = targetRotation_ - d;
                decelerationDistance_ = d;
                speed_ = kCruiseSpeed;
                tableState_ = TableStateDecelerating;
            }
            break;
        }
        case TableStateDecelerating: {
            // Going from 6 to 2 at 0.04 per frame takes about 100 frames and 400 degrees. Below 2
            // the step itself shrinks, which stretches out the rest.
            const float v = speed_;
            if (v < 0.18f) {
                // Farther than 8 degrees from the target the speed is put back to 0.18, so the
                // wheel cannot stall short of it. Nearer, it loses 0.01 per frame but never drops
                // below 0.1.
                speed_ = rotation > targetRotation_ - 8 ? std::max(v - 0.01f, 0.1f) : 0.18f;
            } else if (v < 0.2f) {
                decelerationStep_ *= 0.9f;
                speed_ = v - decelerationStep_;
            } else if (v < 0.5f) {
                speed_ = v - decelerationStep_;
            } else if (v < 2.0f) {
                decelerationStep_ *= 0.99f;
                speed_ = v - decelerationStep_;
            } else {
                speed_ = v - decelerationStep_;
            }
            // Within 0.2 degrees the wheel snaps to the target, so rounding in the summed steps
            // does not shift the final angle.
            if (rotation + 0.2f >= targetRotation_) {
                rotation = targetRotation_;
                tableState_ = TableStateStopped;
            } else {
                rotation += speed_;
            }
            break;
        }
        case TableStateStopped:
            unschedule(kUpdateKey);
            setRotation(rotation);
            // Calling a copy lets the callback replace or clear spinEnd_ while it runs.
            if (auto done = spinEnd_) done();
            return;
        case TableStateIdle:
            unschedule(kUpdateKey);
            return;
    }
    setRotation(rotation);
}

void TurnTableNode::playAnimationMultTen() {
    for (int i = 0; i < kSectorCount; ++i)
        if (SectorNode* sector = getSector(i)) sector->countUpToWheelAmount();
}

void TurnTableNode::showSectorSuccessParticle() {
    if (landing_) landing_->showSuccessParticle();
}
