#pragma once
// One of the wheel's 15 prize sectors: its amount label near the rim and the angles it covers.
// Sector i covers [24 i, 24 (i + 1)) degrees clockwise from the top of the unturned wheel, so
// sector 0 points straight up and the rest follow clockwise.

#include "engine/scene/NodeRGBA.h"
#include "engine/scene/ParticleSystem.h"
#include "ui/label/CCAnimateLabel.h"

class SectorNode : public engine::NodeRGBA {
public:
    static SectorNode* createWithIndex(int index);

    virtual bool initWithIndex(int index);
    // Degrees clockwise from the unturned wheel's top.
    [[nodiscard]] virtual float getAngleUpper() const { return angleUpper_; }
    [[nodiscard]] virtual float getAngleLower() const { return angleLower_; }
    // The amount the label shows now.
    [[nodiscard]] virtual int getRewordCoins() const;

    [[nodiscard]] int getSectorIndex() const { return index_; }
    [[nodiscard]] CCAnimateLabel* getAmountLabel() const { return label_; }
    // Counts the label up to the amount of the wheel in use (ten times on the paid wheel).
    void countUpToWheelAmount();
    // The winning sector's trail, running round its outline for good, and a spray from the hub.
    void showSuccessParticle();
    // The trail (null before showSuccessParticle or when its file did not load).
    [[nodiscard]] engine::ParticleSystem* getTrail() const { return trail_; }

private:
    SectorNode() = default;

    CCAnimateLabel* label_ = nullptr;        // child
    int index_ = 0;
    float angleLower_ = 0;                   // degrees
    float angleUpper_ = 0;
    engine::ParticleSystem* trail_ = nullptr;  // child once shown
};
