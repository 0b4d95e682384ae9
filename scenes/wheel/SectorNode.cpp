/*
 * Places one prize label on the wheel and lights up the sector when it wins. The node is turned so
 * that its local negative x axis runs from the hub out to the rim; the trail's path is laid out in
 * those local coordinates and so needs no angle of its own. Amounts come from the shared
 * TurnTable, first without animation and later counted up.
 */
#include "scenes/wheel/SectorNode.h"

#include <cmath>

#include "engine/action/ActionInterval.h"
#include "model/rules/TurnTable.h"
#include "scenes/wheel/WheelLayout.h"
#include "ui/effect/CCParticleUtil.h"

namespace {
// Above the trail and spray, which are added at the default order, so the amount stays readable.
constexpr int kLabelZ = 1;
// Twice 12 is 24 degrees, the width of one of 15 sectors; a different sector count would need a
// different value.
constexpr float kOutlineHalfAngle = 12.0f;  // degrees either side of the centre line
constexpr float kPi = 3.14159265358979f;

// Multiplies the sizes and the birth spread of a particle system, so one file serves every
// layout.
void scaleParticles(engine::ParticleSystem* system, float scale) {
    system->setStartSize(system->getStartSize() * scale);
    system->setStartSizeVar(system->getStartSizeVar() * scale);
    // Scaling the marker would spoil it: at scale 0.5 it would become -0.5 and no longer mean "as
    // born".
    if (system->getEndSize() != -1) system->setEndSize(system->getEndSize() * scale);  // -1: as born
    system->setEndSizeVar(system->getEndSizeVar() * scale);
    system->setPosVar(system->getPosVar() * scale);
}
}  // namespace

SectorNode* SectorNode::createWithIndex(int index) {
    auto* node = new SectorNode();
    if (!node->initWithIndex(index)) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool SectorNode::initWithIndex(int index) {
    if (!engine::NodeRGBA::init()) return false;
    TurnTable* table = TurnTable::getInstance();
    const int count = table->getSectorCount();
    // Guards the division below. index itself is not checked, so the caller must keep it below the
    // count.
    if (count <= 0) return false;
    const float a = 360.0f / float(count);
    index_ = index;
    label_ = CCAnimateLabel::create("0", "DailySlots/SpinNum/", "DailySlotsLayer/DailySlots.pvr.ccz");
    label_->setLabelFormat(LabelFormatInteger);
    label_->setCharacterOffset(engine::Point(-3, 0));
    label_->setAnchorPoint({0, 0.5f});
    label_->setPosition(wheel_layout::sectorLabelPosition());
    addChild(label_, kLabelZ);
    label_->updateLabelNumber(0, table->getRewordCoinsNumberByIndex(index, false), false);
    // The extra 90 degrees turn the local negative x axis straight up for sector 0. Sector 5 is
    // turned by 120 + 90 = 210 degrees and covers 120 to 144.
    setRotation(a * float(index) + 90.0f);
    angleLower_ = a * float(index);
    angleUpper_ = a * float(index + 1);
    return true;
}

int SectorNode::getRewordCoins() const { return int(label_->getToNumber()); }

void SectorNode::countUpToWheelAmount() {
    label_->updateLabelNumber(TurnTable::getInstance()->getRewordCoinsNumberByIndex(index_), true);
}

void SectorNode::showSuccessParticle() {
    const float scale = wheel_layout::sectorParticleScale();
    // The trail is made once and kept, while every call adds a new spray.
    if (!trail_) {
        trail_ = CCParticleUtil::createWithParticleType(ParticleTypeParticle2);
        if (trail_) {
            trail_->setPositionType(engine::ParticlePositionType::Relative);
            scaleParticles(trail_, scale);
            addChild(trail_);
            // Round the outline at one radius per second: hub, one rim corner, the other, hub.
            const float r = wheel_layout::sectorOutlineRadius();
            const float c = std::cos(kOutlineHalfAngle * kPi / 180), s = std::sin(kOutlineHalfAngle * kPi / 180);
            const engine::Point corner1(-r * c, -r * s), corner2(-r * c, r * s);
            const float side = r;                        // hub to either corner
            // The chord is 2r sin 12°, about 0.42r, so the trail spends 1 s on each side and 0.42
            // s on the rim, about 2.4 s a lap. It starts and ends at the hub, so the loop has no
            // jump.
            const float rim = std::hypot(corner2.x - corner1.x, corner2.y - corner1.y);  // the rim's chord
            trail_->setPosition(0, 0);
            trail_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveTo::create(side / r, corner1), engine::MoveTo::create(rim / r, corner2),
                engine::MoveTo::create(side / r, engine::Point(0, 0)))));
        }
    }
    if (engine::ParticleSystem* spray = engine::ParticleSystem::create("spray.plist")) {
        spray->setRotation(-90);
        spray->setScale(scale);
        spray->setPosition(0, 0);
        addChild(spray);
    }
}
