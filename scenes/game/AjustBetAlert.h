#pragma once
// The short-lived panel a bet change pops up over the bottom bar: what one diamond on the
// reels is now worth in experience. It shows for 3 s, then hides; the bar removes it at the next
// bet change or spin.

#include "ui/board/CCAlertBase.h"
#include "ui/label/CCAnimateLabel.h"

class AjustBetAlert : public CCAlertBase {
public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr float kBackgroundScale = 10.0f;  // the wash is a tenth of the panel

    // Null when the background or the view cannot be built.
    static AjustBetAlert* create();

    [[nodiscard]] virtual bool isShowing() const { return showing_; }
    virtual void setShowing(bool showing) { showing_ = showing; }
    virtual void markShowing() { showing_ = true; }
    virtual void clearShowing() { showing_ = false; }

    void onEnterTransitionDidFinish() override;
    bool load() override { return true; }
    void unload() override;
    bool createView() override;

    // The end of the 3 s: hidden, no longer showing.
    void autoRemove();
    [[nodiscard]] CCAnimateLabel* getDiamondLabel() const { return diamondLabel_; }

private:
    AjustBetAlert() = default;

    bool showing_ = false;
    CCAnimateLabel* diamondLabel_ = nullptr;  // child (in the background)
};
