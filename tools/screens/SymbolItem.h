#pragma once
// One symbol's count on one reel in the reel editor: "-" and "+" around the count. "-" stops
// at 0; "+" has no upper bound. The count is shown red while its reel's strip is refused.

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

class SymbolItem : public engine::Node {
public:
    static SymbolItem* createWithSymbol(int symbolType, int count);
    bool initWithSymbol(int symbolType, int count);

    [[nodiscard]] virtual int getSymbolCount() const { return symbolCount_; }
    void setSymbolCount(int count);
    [[nodiscard]] int getSymbolType() const { return symbolType_; }
    void onReduceCallback();
    void onAddCallback();
    // Red while the reel it belongs to is refused, black otherwise.
    void setRefused(bool refused);

    [[nodiscard]] engine::MenuItem* getReduceButton() const { return reduce_; }
    [[nodiscard]] engine::MenuItem* getAddButton() const { return add_; }
    [[nodiscard]] engine::LabelTTF* getCountLabel() const { return countLabel_; }

private:
    SymbolItem() = default;
    int symbolType_ = 0;
    int symbolCount_ = 8;  // before initialisation
    engine::LabelTTF* countLabel_ = nullptr;  // child
    engine::MenuItem* reduce_ = nullptr;
    engine::MenuItem* add_ = nullptr;
};
