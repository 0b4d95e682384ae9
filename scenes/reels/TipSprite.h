#pragma once
// The tip strip under the reels: "n LINES - GOOD LUCK!", the coins a spin won, the free spins
// left, or a pay line's run and pay with the small picture of its symbol.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "model/rules/SlotsTypes.h"
#include "ui/label/VnLabelBMFont.h"

enum TipType : int {
    TipTypeNormal = 0,    // the line count
    TipTypeWin = 1,       // b: the coins won
    TipTypeFreeSpins = 2, // a: the free spins left
    TipTypePayLine = 3,   // a: symbols in the run, b: the pay in hundredths of a coin, the symbol's picture
};

class TipSprite : public engine::Node {
public:
    static constexpr const char* kFont = "Font/GameTip.fnt";
    static constexpr const char* kTextTable = "Text/GameText.plist";
    static constexpr float kIconScale = 0.7f;

    static TipSprite* create();
    bool init() override;

    void updataTips(TipType type, int a, int b, SymbolType symbol);

    [[nodiscard]] vantorel::VnLabelBMFont* getLabel() const { return label_; }
    [[nodiscard]] engine::Sprite* getIcon() const { return icon_; }

private:
    TipSprite() = default;

    vantorel::VnLabelBMFont* label_ = nullptr;  // child, centred on the strip
    engine::Sprite* icon_ = nullptr;            // child, hidden unless a pay line shows its symbol
};
