#pragma once
// The common base of the two bonus screens, and the one way the game scene makes the screen of
// a machine's bonus game. The back key is ignored for the whole of either game. The base also
// holds what both games do alike: their alert settings, their pieces, the settlement shown in
// the game scene, and paying the win exactly once however the screen closes.

#include <functional>

#include "ui/board/CCAlertBase.h"

class BonusGameALert : public CCAlertBase {
public:
    // The bonus screen of machine `machineIndex` (0: the jars, 1: the chests), not yet built:
    // the game scene builds it (createView) when it shows it. Null for a machine without one.
    static BonusGameALert* createWithIndex(int machineIndex);

    void keyBackClicked() override {}

    [[nodiscard]] bool isPaid() const { return paid_; }

protected:
    BonusGameALert() = default;

    // Initialises `game` as an alert around `background` and loads its pieces; null (and the
    // game deleted) when either fails. The view is built later, by the game scene.
    template <class Game>
    static Game* prepare(Game* game, engine::NodeRGBA* background);
    // The base view with both games' settings: the slow fade, no alert sounds, touch priority
    // -147. False when the base view cannot be built.
    bool createBonusView();
    // The game's atlas and skeleton file, and the settlement alert's atlas.
    void loadBonusPieces(const char* atlas, const char* skeleton);
    void unloadBonusPieces(const char* atlas, const char* backgroundAtlas, const char* skeleton,
                           const char* skeletonTexture);
    // The settlement alert showing `coins`, in this alert's host with the host as its keypad and
    // alert delegate; then, `leaveAfter` seconds later, removeSelf(pay).
    void showSettlementInHost(int coins, float leaveAfter, std::function<void()> pay);
    // Pays through `pay` the first time only, then dismisses with the slow fade.
    void removeSelf(const std::function<void()>& pay);
    // Pays through `pay` the first time only.
    void payOnce(const std::function<void()>& pay);

private:
    bool paid_ = false;
};

template <class Game>
Game* BonusGameALert::prepare(Game* game, engine::NodeRGBA* background) {
    if (!background || !game->initWithBackgroundNode(background, true, 1.0f) || !game->load()) {
        delete game;
        return nullptr;
    }
    return engine::autoreleased(game);
}
