#pragma once
// The prize wheel. A spin draws the landing sector from the wheel's rules at once, then turns
// the wheel frame by frame: it speeds up, cruises at 6 degrees per frame, and slows down over
// the last 460-470 degrees so that it stops exactly on a target inside the landing sector,
// under the pointer. Speeds are degrees per frame, not per second, so the motion is the same
// whatever the frame time.

#include <functional>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"
#include "scenes/wheel/SectorNode.h"

enum TableState : int {
    TableStateIdle = 0,
    TableStateAccelerating = 1,
    TableStateCruising = 2,
    TableStateDecelerating = 3,
    TableStateStopped = 4,
};

class TurnTableNode : public engine::NodeRGBA {
public:
    static constexpr int kSectorCount = 15;
    static constexpr float kAcceleration = 0.1f;       // degrees per frame, per frame
    static constexpr float kCruiseSpeed = 6.0f;        // degrees per frame
    static constexpr float kDecelerationStep = 0.04f;  // degrees per frame, per frame, at first
    static constexpr float kTurns = 1440.0f;           // four whole turns before the landing angle

    static TurnTableNode* create();

    bool init() override;
    [[nodiscard]] virtual TableState getTableState() const { return tableState_; }
    virtual void setTableState(TableState state) { tableState_ = state; }

    // Draws the landing sector and turns the wheel to it.
    void spin();
    void spinToSector(int sector);
    // Told once when the wheel has stopped.
    void setSpinEndCallback(engine::Ref* target, engine::SEL_CallFunc selector);
    void setSpinEndCallback(std::function<void()> callback) { spinEnd_ = std::move(callback); }
    // Every sector counts up to the amount of the wheel in use (ten times on the paid wheel).
    void playAnimationMultTen();
    void showSectorSuccessParticle();
    // One frame of the motion.
    void updateTable(float dt);

    [[nodiscard]] float getSpeed() const { return speed_; }
    [[nodiscard]] float getTargetRotation() const { return targetRotation_; }
    [[nodiscard]] SectorNode* getLandingSector() const { return landing_; }
    [[nodiscard]] SectorNode* getSector(int index) const;
    // The distance before the target at which the cruise ended (degrees), for checks.
    [[nodiscard]] float getDecelerationDistance() const { return decelerationDistance_; }

private:
    TurnTableNode() = default;

    TableState tableState_ = TableStateIdle;
    float speed_ = 0;                                // degrees per frame
    float acceleration_ = kAcceleration;
    float decelerationStep_ = kDecelerationStep;
    engine::RefPtr<engine::Array> sectors_;          // the 15 SectorNodes, also children
    std::function<void()> spinEnd_;
    float targetRotation_ = 0;                       // degrees
    SectorNode* landing_ = nullptr;                  // one of sectors_
    float decelerationDistance_ = 0;
};
