#pragma once
// The win presentation of a settled spin: walks the spin's result entries one by one. Diamonds
// send stars to the level bar (beside the next entry), tiers and five of a kind ask the game
// layer for their effect, scatter and bonus symbols turn their captions before free spins or the
// bonus game, and each winning pay line is drawn with frames round its cells while its symbols
// animate and the tip strip names its pay. Pay lines then cycle until the next spin, or for one
// round in auto-spin.
//
// Entries come in the order diamond, tier or five of a kind, bonus, scatter, pay lines.

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/scene/Layer.h"
#include "model/rules/SpinResult.h"
#include "scenes/reels/EffectType.h"
#include "scenes/reels/PayLineDrawNode.h"
#include "scenes/reels/SymbolSprite.h"
#include "scenes/reels/TipSprite.h"

class ResultLayer : public engine::Layer, public SymbolAnimationDelegate {
public:
    static constexpr float kFeatureDelay = 2.0f;        // scatter or bonus animation before its screen
    static constexpr float kLineCycleSeconds = 1.5f;    // an auto-spin round of pay lines, at least 0.5 s each
    static constexpr float kNextSpinAfterWin = 0.1f;    // auto-spin wait after lines or features
    static constexpr float kNextSpinAfterDiamonds = 0.5f;
    static constexpr float kShortestStarFlight = 1.0f;

    static ResultLayer* create();
    bool init() override;

    void symbolAnimationDidEnd() override { showResult(); }
    [[nodiscard]] virtual bool isFinish() const { return finish_; }
    virtual void setFinish(bool finish) { finish_ = finish; }
    virtual void markFinish() { finish_ = true; }
    virtual void clearFinish() { finish_ = false; }
    [[nodiscard]] virtual ResultLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(ResultLayerDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] virtual TipSprite* getTipSprite() const { return tipSprite_; }
    virtual void setTipSprite(TipSprite* tip) { tipSprite_ = tip; }
    [[nodiscard]] virtual engine::Dictionary* getBaseResultDic() const { return baseResultDic_; }
    virtual void setBaseResultDic(engine::Dictionary* entries) { baseResultDic_ = entries; }
    [[nodiscard]] virtual bool getAutoSpin() const { return autoSpin_; }
    virtual void setAutoSpin(bool autoSpin) { autoSpin_ = autoSpin; }
    [[nodiscard]] virtual float getTimeWaitForNextSpin() const { return timeWaitForNextSpin_; }

    // The five reels (ReelSprite) and the node the pay lines are drawn in.
    void setReelsArray(engine::Array* reels) { reels_ = reels; }
    void setPayLineNode(PayLineDrawNode* node) { payLineNode_ = node; }
    [[nodiscard]] PayLineDrawNode* getPayLineNode() const { return payLineNode_; }

    // Marks and dims the cells, plays the win sound and presents the first entry.
    void begin(bool autoSpin);
    // Presents the next entry (the end of a pay line's animation calls it).
    void showResult();
    // Takes frames, animations and lines off the screen.
    void resetAllSymbol(bool force);
    // Ends the presentation (at the start of every spin).
    void finish(bool fade);

    // For tests and tools.
    [[nodiscard]] int getCurrentIndex() const { return currentIndex_; }
    [[nodiscard]] int getShownCount() const { return shownCount_; }
    [[nodiscard]] bool isRoundDone() const { return roundDone_; }
    [[nodiscard]] engine::Array* getBorders() const { return borders_; }

private:
    ResultLayer() = default;
    [[nodiscard]] int entryCount() const;
    [[nodiscard]] BaseResult* entryAt(int index) const;
    // The visible cell at (reel, row), or null.
    [[nodiscard]] SymbolSprite* cellAt(int reel, int row) const;
    [[nodiscard]] std::vector<SymbolSprite*> cellsOf(BaseResult* entry, int limit) const;
    void markCells(bool* linesOrFeatures);
    void dimAndJoinCells(bool linesOrFeatures);
    void increaseResultIndex();
    // Plays the collected diamonds; the seconds until their stars arrive (at least 1 s).
    float addDiamond();
    void addABorder(SymbolSprite* cell, int lineIndex);
    // Keeps the saved z-order for the reels in `raised`, one below it for the others.
    void raiseReels(const std::vector<bool>& raised);
    void showPayLine(BaseResult* entry);

    bool finish_ = false;
    ResultLayerDelegate* delegate_ = nullptr;  // not retained
    TipSprite* tipSprite_ = nullptr;           // not retained
    engine::RefPtr<engine::Dictionary> baseResultDic_;
    bool autoSpin_ = false;
    float timeWaitForNextSpin_ = kNextSpinAfterWin;
    int currentIndex_ = 0;
    int shownCount_ = 0;  // entries presented that are not pay lines
    bool resetBeforeNext_ = true;
    int reelsZOrder_ = 0;
    bool roundDone_ = false;
    int linesShown_ = 0;
    int payLineEntries_ = 0;
    engine::RefPtr<engine::Array> reels_;
    engine::RefPtr<engine::Array> borders_;
    engine::RefPtr<engine::Array> diamondCells_;
    PayLineDrawNode* payLineNode_ = nullptr;  // not retained (the game layer's child)
};
