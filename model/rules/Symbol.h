#pragma once
// One cell of a reel strip: the type it was placed as (drawing) and the type it plays as.

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "model/rules/SlotsTypes.h"

class Symbol : public engine::Ref {
public:
    // showType is a display type (0 to 27); the true type is showType % 14.
    static Symbol* createWithType(int showType);
    ~Symbol() override;

    [[nodiscard]] virtual int getTrueSymbolType() const { return trueSymbolType_; }
    virtual void setTrueSymbolType(int type) { trueSymbolType_ = type; }
    [[nodiscard]] virtual int getShowSymbolType() const { return showSymbolType_; }
    virtual void setShowSymbolType(int type) { showSymbolType_ = type; }
    [[nodiscard]] virtual engine::String* getSymbolName() const { return symbolName_; }
    virtual void setSymbolName(engine::String* name);

    // Cells this symbol covers: a wild head takes the current machine's wild size, all else 1.
    [[nodiscard]] int getSymbolSize() const;

    // The true type of a display type (the remainder by 14, never negative).
    static int trueTypeOf(int showType);

private:
    explicit Symbol(int showType);
    int trueSymbolType_;
    int showSymbolType_;
    engine::String* symbolName_ = nullptr;  // retained, may be null
};
