#pragma once
// The gallery's sample alert: the standard alert frame with a title naming its animation, a
// counting win label, a close button, and a button that pushes a second alert in from the side
// (which has a button to pop back).

#include <string>

#include "ui/board/CCAlertBase.h"
#include "ui/label/CCAnimateLabel.h"

class GallerySampleAlert : public CCAlertBase {
public:
    static constexpr const char* kFrameAtlas = "Common/bg_alert_1";

    // An alert that enters and leaves with `type`; `pushed` makes the one shown by the push
    // button (no push button of its own, a back button instead).
    static GallerySampleAlert* create(CCAlertAnimationType type, bool pushed = false);

    bool load() override;
    void unload() override;
    bool createView() override;
    void alertShown();

    [[nodiscard]] CCAnimateLabel* getWinLabel() const { return winLabel_; }

private:
    GallerySampleAlert() = default;
    void pushSecond();

    CCAlertAnimationType type_ = CCAlertAnimationTypeNone;
    bool pushed_ = false;
    CCAnimateLabel* winLabel_ = nullptr;  // child (in the background)
};
