#pragma once
// One cell of a reel: the symbol's picture centred in a cell of the machine's reel width and
// symbol height, the turning caption of the bonus, scatter and wild symbols, the diamond's
// experience number, and the win animations the presentation asks for. Display types 1 to 13
// are whole cells; 15 to 27 are the (empty) lower cells of a tall symbol, whose head draws over
// them.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/label/CCAnimateLabel.h"

// Told when a cell's win animation has ended (the presentation moves on then).
class SymbolAnimationDelegate {
public:
    virtual ~SymbolAnimationDelegate() = default;
    virtual void symbolAnimationDidEnd() {}
};

class SymbolSprite : public engine::Node {
public:
    // Tags of the captions on the picture.
    static constexpr int kScatterCaptionTag = 4660;
    static constexpr int kBonusCaptionTag = 4661;
    static constexpr int kWildCaptionTag = 4662;
    // Tag of the delayed end of a win animation on the cell.
    static constexpr int kAnimationEndTag = 4663;
    // Opacity of the cells outside a win.
    static constexpr std::uint8_t kDimmedOpacity = 128;

    // Null for a display type outside 1 to 13 and 15 to 27.
    static SymbolSprite* createWithSymbolType(int type);
    bool initWithSymbolType(int type);

    [[nodiscard]] virtual int getTrueSymbolType() const { return trueSymbolType_; }
    virtual void setTrueSymbolType(int type) { trueSymbolType_ = type; }
    [[nodiscard]] virtual int getShowSymbolType() const { return showSymbolType_; }
    virtual void setShowSymbolType(int type) { showSymbolType_ = type; }
    [[nodiscard]] virtual bool getWildSelected() const { return wildSelected_; }
    virtual void setWildSelected(bool selected) { wildSelected_ = selected; }
    [[nodiscard]] virtual bool isMarked() const { return marked_; }
    virtual void setMarked(bool marked) { marked_ = marked; }
    virtual void markMarked() { marked_ = true; }
    virtual void clearMarked() { marked_ = false; }
    [[nodiscard]] virtual SymbolAnimationDelegate* getSymbolDelegate() const { return symbolDelegate_; }
    virtual void setSymbolDelegate(SymbolAnimationDelegate* delegate) { symbolDelegate_ = delegate; }
    [[nodiscard]] virtual bool getIsShowPay() const { return isShowPay_; }
    [[nodiscard]] virtual bool getPayLineConnected() const { return payLineConnected_; }

    // Another display type of the accepted ranges swaps the picture; the captions are set up
    // again in every case.
    void updateSymbolType(int type);
    // Back to a plain cell: animation stopped, delegate and mark cleared, full opacity (over
    // 0.5 s with `fade`).
    void reset(bool fade);

    // The win animation of a marked cell (`quiet`: held still for at least `minimum` seconds).
    void showPayAnimation(bool quiet, float minimum);
    // Ends a win animation (unmarked cells only when forced).
    void stopAnimation(bool force);
    void fadeIn();
    // Dims a cell that does not show a win.
    void setNotPayAnimation();

    // In the strip's space: the cell's centre, and the middles of its left and right sides.
    [[nodiscard]] engine::Point getSymbolSpirtePosition() const;
    [[nodiscard]] engine::Point getLeftMiddlePosition() const;
    [[nodiscard]] engine::Point getRightMiddlePosition() const;
    // Cells the symbol covers: the machine's wild size for a wild head, else 1.
    [[nodiscard]] int getSymbolSize() const;
    void animationEnd();
    // Seconds the diamond's stars of the last win animation take to arrive (0 when none flew).
    [[nodiscard]] float getStarFlightSeconds() const { return starFlightSeconds_; }

    [[nodiscard]] engine::Sprite* getImage() const { return image_; }
    [[nodiscard]] CCAnimateLabel* getDiamondLabel() const { return diamondLabel_; }
    [[nodiscard]] engine::Sprite* getDiamondCaption() const { return diamondCaption_; }
    // The caption of the given tag on the picture, or null.
    [[nodiscard]] engine::Sprite* getCaption(int tag) const;

    // The picture frame of a display type.
    [[nodiscard]] static std::string frameNameForType(int type);
    [[nodiscard]] static bool isValidType(int type);

private:
    SymbolSprite() = default;
    // Sets up the diamond number and the caption for the display type.
    void modifySymbolSprite();
    void placeImage();
    void addCaption(const char* frame, int tag);
    void flipCaption(int tag);
    void endAfter(float seconds);
    void stopCaption(int tag);

    int trueSymbolType_ = 0;
    int showSymbolType_ = 0;
    bool wildSelected_ = false;
    bool marked_ = false;
    SymbolAnimationDelegate* symbolDelegate_ = nullptr;  // not retained
    bool isShowPay_ = false;
    bool payLineConnected_ = false;
    float starFlightSeconds_ = 0;
    engine::Sprite* image_ = nullptr;            // child at the cell centre; null when its frame is missing
    CCAnimateLabel* diamondLabel_ = nullptr;     // child, diamonds only
    engine::Sprite* diamondCaption_ = nullptr;   // child, diamonds only
};
