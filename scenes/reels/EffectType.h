#pragma once
// The full-screen effects of a spin and who is told of them: the effect layer tells its
// delegate when its queue has played out; the result layer asks its delegate (the game layer)
// for effects, the bonus game, free spins, the level-up alert and the spin button. Every call is
// empty by default.

class EffectLayer;
class ResultLayer;

enum EffectType : int {
    EffectTypeBigWin = 1,
    EffectTypeMegaWin = 2,
    EffectTypeSuperWin = 3,
    EffectTypeFiveOfAKind = 4,
    EffectTypeFreeSpins = 6,
    EffectTypeBonusGame = 7,
};

class EffectLayerDelegate {
public:
    virtual ~EffectLayerDelegate() = default;
    virtual void effectLayerDidFinished(EffectLayer* layer) {}
};

class ResultLayerDelegate {
public:
    virtual ~ResultLayerDelegate() = default;
    virtual void resultLayerDidFinsished(ResultLayer* layer) {}
    virtual void resultLayerDidGetBonusReward(ResultLayer* layer) {}
    virtual void resultLayerDidGetDiamondReward(ResultLayer* layer) {}
    virtual void showBonusLayer(ResultLayer* layer) {}
    virtual void showFreeSpinsLayer(ResultLayer* layer) {}
    virtual void showLevelUpLayer(ResultLayer* layer) {}
    virtual void showEffectLayer(ResultLayer* layer, EffectType type) {}
    virtual void activeBtnSpin(ResultLayer* layer) {}
};
