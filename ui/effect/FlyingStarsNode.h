#pragma once
// The burst of nine stars that flies from a symbol or the spin button to the level bar: each
// star bursts out around the start, then flies on a curve to the end at 1800 points per second,
// calls the target on arrival and goes; the node goes after the last star.

#include "engine/run/Scheduler.h"
#include "engine/scene/Node.h"

class FlyingStarsNode : public engine::Node {
public:
    static constexpr int kStarCount = 9;
    static constexpr float kStarStagger = 0.02f;  // seconds between two stars' starts
    static constexpr float kBurstSeconds = 0.3f;

    // Points in this node's space (usually the scene's). The float is unused; `high` flies a
    // flatter, steeper curve.
    static FlyingStarsNode* createNode(const engine::Point& start, const engine::Point& end, float unused, bool high);

    // Called with each star as it arrives (nine times); the target is not retained.
    void setTarget(engine::Ref* target, engine::SEL_CallFuncN selector);
    // Seconds from a star's start to its arrival: the flight plus the burst.
    [[nodiscard]] float getDuration() const { return duration_ + kBurstSeconds; }
    [[nodiscard]] const engine::Point& getStartPoint() const { return startPoint_; }
    [[nodiscard]] const engine::Point& getEndPoint() const { return endPoint_; }
    [[nodiscard]] int getArrivals() const { return arrivals_; }

private:
    FlyingStarsNode() = default;
    bool initNode(const engine::Point& start, const engine::Point& end, bool high);
    void starArrived(engine::Node* star);

    engine::Point startPoint_;
    engine::Point endPoint_;
    float duration_ = 0;  // seconds of the curved flight
    engine::Ref* target_ = nullptr;
    engine::SEL_CallFuncN selector_ = nullptr;
    int arrivals_ = 0;
};
