#pragma once
// The game scene's bottom bar: the coins, the total bet and the last win with their counts, the
// bet buttons, the buy button (the menu button on the smallest phone) and the double-up button.
// A bet change pops the adjust-bet panel and tells the game layer, which clears the win
// presentation. While a spin is under way the bet buttons only click.

#include "engine/run/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "scenes/game/AjustBetAlert.h"
#include "ui/label/CCAnimateLabel.h"

class GameBottomHubLayer : public engine::Layer {
public:
    static GameBottomHubLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // After a settled spin: win and coins count to the profile's, the bet shows at once.
    void updateHubNumber();
    void updateCoinsNumber();
    void updataRewardNumber();
    void resetHubNumber() {}
    // Every spin request: the win counts to 0 (or on through a free-spin series), the coins to
    // the balance after the bet; the adjust-bet panel goes.
    void spin();
    // Raises or lowers the bet (wrapping at the ends); the new total bet.
    int getNextBet(bool up);
    void showAjustAlert();
    // During free spins only the buy (menu) button follows the flag; the rest stay disabled.
    void setEnable(bool enabled);
    void setDoubelEnable(bool enabled);
    // Who is told after the bet changed (called with the bar).
    void setTarget(engine::Ref* target, engine::SEL_CallFuncO selector);
    void setBuyTarget(engine::Ref* target, engine::SEL_MenuHandler selector);
    void setDoubleTarget(engine::Ref* target, engine::SEL_MenuHandler selector);

    // The minus button lowers the bet, the plus button raises it.
    void onPlusCallback(engine::Ref* sender);
    void onAddCallback(engine::Ref* sender);

    [[nodiscard]] engine::Sprite* getHubBackground() const { return hubBackground_; }
    [[nodiscard]] CCAnimateLabel* getCoinsLabel() const { return coinsLabel_; }
    [[nodiscard]] CCAnimateLabel* getBetLabel() const { return betLabel_; }
    [[nodiscard]] CCAnimateLabel* getWinLabel() const { return winLabel_; }
    [[nodiscard]] bool isSpinning() const { return spinning_; }
    [[nodiscard]] engine::MenuItem* getBuyItem() const { return buyItem_; }
    [[nodiscard]] engine::MenuItem* getDoubleItem() const { return doubleItem_; }
    [[nodiscard]] engine::MenuItem* getMinusItem() const { return minusItem_; }
    [[nodiscard]] engine::MenuItem* getPlusItem() const { return plusItem_; }
    [[nodiscard]] AjustBetAlert* getAjustBetAlert() const { return ajustBetAlert_; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }

private:
    GameBottomHubLayer() = default;
    void changeBet(bool up);
    void removeAjustAlert();
    // A purchase or a claim changed the balance outside the spin.
    void coinsChanged(engine::Ref* object);

    engine::Sprite* hubBackground_ = nullptr;  // child
    CCAnimateLabel* coinsLabel_ = nullptr;     // children of the hub background
    CCAnimateLabel* betLabel_ = nullptr;
    CCAnimateLabel* winLabel_ = nullptr;
    bool spinning_ = false;
    engine::MenuItem* buyItem_ = nullptr;  // in the menu
    engine::MenuItem* doubleItem_ = nullptr;
    engine::MenuItem* minusItem_ = nullptr;
    engine::MenuItem* plusItem_ = nullptr;
    AjustBetAlert* ajustBetAlert_ = nullptr;  // child while on screen
    engine::Menu* menu_ = nullptr;            // child of the hub background
    engine::Ref* betTarget_ = nullptr;        // not retained (the game layer)
    engine::SEL_CallFuncO betSelector_ = nullptr;
};
