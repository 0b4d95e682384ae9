#pragma once
// The request to rate the game. Rating opens the store page through the host and is remembered;
// closing puts the request off (it returns 5 lobby visits later than before, at most 20).
// The lobby decides when to show it.

#include "store/screens/SmallAlertBase.h"

class RateUsAlert : public SmallAlertBase {
public:
    static constexpr const char* kRateAtlas = "Common/RateUsAlert";
    static constexpr const char* kFrameAtlas = "Common/bg_alert_4";
    static constexpr const char* kFrameImage = "Common/bg_alert_4.pvr.ccz";

    static RateUsAlert* create();
    bool createView() override;

    [[nodiscard]] engine::MenuItem* getRateButton() const { return rateButton_; }

private:
    RateUsAlert() = default;
    void rate();
    void closeButtonPressed() override;

    engine::MenuItem* rateButton_ = nullptr;  // item of the alert's menu
};
