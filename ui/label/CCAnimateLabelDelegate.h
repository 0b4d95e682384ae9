#pragma once
// Told when a number label's count reaches its target.

class CCAnimateLabel;

class CCAnimateLabelDelegate {
public:
    virtual ~CCAnimateLabelDelegate() = default;
    virtual void animatedLabelDidUpdated(CCAnimateLabel* label) = 0;
};
