#pragma once
// The double-up's loss screen: buy the lost win back with gems (ceiling of win / 1500) or give
// up. Giving up (the close button or the back key) zeroes the win at stake; a buy-back pays
// the win back as coins and play goes on with the same chances. Without enough gems the store
// opens on its gems tab and the loss screen stays.

#include "scenes/doubleup/DoubleUpFailDelegate.h"
#include "ui/board/CCAlertBase.h"

class DoubleUpFailAlert : public CCAlertBase {
public:
    static constexpr const char* kAtlas = "GameLayer/DoubleUpFailAlert";
    static constexpr const char* kBackground = "GameLayer/BgDoubleUpFail.pvr.ccz";
    static constexpr int kCoinsPerGem = 1500;

    static DoubleUpFailAlert* create();

    // Gives up.
    void keyBackClicked() override;
    bool load() override;
    void unload() override;
    bool createView() override;
    void dismissActionDone() override;
    bool initWithBackgroundNode(engine::NodeRGBA* node);
    using CCAlertBase::initWithBackgroundNode;
    [[nodiscard]] virtual DoubleUpFailDelegate* getFailAlertDelegate() const { return failDelegate_; }
    virtual void setFailAlertDelegate(DoubleUpFailDelegate* delegate) { failDelegate_ = delegate; }

    // Gems a buy-back of the current win costs.
    [[nodiscard]] static int getGemsCount();

    void onClose(engine::Ref* sender);
    void onTryAgain(engine::Ref* sender);

    [[nodiscard]] bool isQuit() const { return quit_; }
    [[nodiscard]] engine::MenuItem* getTryAgainButton() const { return tryAgain_; }
    [[nodiscard]] engine::MenuItem* getCloseButton() const { return close_; }

private:
    DoubleUpFailAlert() = default;

    DoubleUpFailDelegate* failDelegate_ = nullptr;  // not retained: the gamble screen, its host
    bool quit_ = true;                              // until a buy-back is paid, ending is giving up
    engine::MenuItem* tryAgain_ = nullptr;          // in the menu
    engine::MenuItem* close_ = nullptr;             // in the menu
};
