#pragma once
// The jar game of machine 0: 20 jars, a pay table of four diamond colours with a slot for each
// diamond found, and each colour's payout. Every tap takes the next diamond of the game planned
// when the view was built; the colour that completes ends the game, the unopened jars show
// what they held, coins rain over the game scene, the settlement alert shows the win, and the
// screen pays the win (exactly once, whichever way it closes) and removes itself.

#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "model/rules/BonusA.h"
#include "scenes/bonus/BonusGameALert.h"
#include "scenes/bonus/Jar.h"
#include "scenes/bonus/JarDelegate.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/label/CCAnimateLabel.h"

class BonusGameAAlert : public BonusGameALert, public JarDelegate, public CCAlertBaseDelegate {
public:
    static constexpr int kJarCount = 20;
    static constexpr float kEndDelay = 2.0f;        // from the completing jar to the end animation
    static constexpr float kRevealDelay = 1.0f;     // from the end animation to the reveal and the rain
    static constexpr float kSettlementDelay = 0.7f; // from the reveal to the settlement alert
    static constexpr float kRemoveDelay = 0.7f;     // from the settlement alert to paying and leaving

    static BonusGameAAlert* create();
    ~BonusGameAAlert() override;

    void keyBackClicked() override {}
    bool load() override;
    void unload() override;
    bool createView() override;
    void jarDidActive(Jar* jar) override {}
    int jarWillActive(Jar* jar, const engine::Point& point) override;
    void alertDidDismiss(CCAlertBase* alert) override;
    void alertDidShow(CCAlertBase* alert) override;

    [[nodiscard]] engine::Menu* getJarMenu() const { return jarMenu_; }
    [[nodiscard]] Jar* getJar(int index) const;
    // A colour's slot sprites (DiamondType 1 to 4), slot 1 first.
    [[nodiscard]] engine::Array* getSlots(int type) const;
    [[nodiscard]] CCAnimateLabel* getPayLabel(int type) const { return payLabels_[std::size_t(type - 1)]; }
    [[nodiscard]] BonusA* getBonusModel() const { return bonus_; }

private:
    BonusGameAAlert() = default;
    void showDiamond(int type, int slot, const engine::Point& from);
    void playEndAnimation();
    void showAllDiamond();
    void showResultAlert();
    // Pays the planned game's win into the profile and forgets the plan (run once, by payOnce).
    void collect();

    engine::Menu* jarMenu_ = nullptr;                // child
    engine::RefPtr<engine::Array> slots_[4];         // by colour: blue, red, purple, green
    CCAnimateLabel* payLabels_[4] = {};              // children, by colour
    engine::RefPtr<BonusA> bonus_;
};
