/*
 * Holds the outcome of a spin: a BaseResult for each win, and a SpinResult that gathers them by
 * index and sums the line pays. Positions start as plain pairs in positions_ and become an engine
 * array when getSymbolPositionArray() is first called; from then on only the array counts.
 */
#include "model/rules/SpinResult.h"

#include <climits>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"


BaseResult::BaseResult() = default;

BaseResult::~BaseResult() {
    if (symbolPositionArray_) symbolPositionArray_->release();
}

BaseResult* BaseResult::create() { return engine::autoreleased(new BaseResult); }

std::size_t BaseResult::positionCount() const {
    return symbolPositionArray_ ? symbolPositionArray_->count() : positions_.size();
}

// Converts the pairs once, each to an array of reel and row, and keeps the result, so later calls
// return the same array.
engine::Array* BaseResult::getSymbolPositionArray() const {
    if (!symbolPositionArray_) {
        auto* positions = engine::Array::createWithCapacity(positions_.size());
        for (auto [reel, row] : positions_) {
            auto* pair = engine::Array::createWithCapacity(2);
            pair->addObject(engine::Integer::create(reel));
            pair->addObject(engine::Integer::create(row));
            positions->addObject(pair);
        }
        engine::assignRetained(symbolPositionArray_, positions);
    }
    return symbolPositionArray_;
}

// Null becomes an empty array, which leaves the result without positions. A later addPosition()
// appends to the array given here.
void BaseResult::setSymbolPositionArray(engine::Array* positions) {
    positions_.clear();
    engine::assignRetained(symbolPositionArray_, positions ? positions : engine::Array::create());
}

void BaseResult::addPosition(int reel, int row) {
    if (!symbolPositionArray_) {
        positions_.emplace_back(reel, row);
        return;
    }
    // positionCount() reads the array once it exists, so a pair added only to positions_ would go
    // unseen.
    auto* pair = engine::Array::createWithCapacity(2);
    pair->addObject(engine::Integer::create(reel));
    pair->addObject(engine::Integer::create(row));
    symbolPositionArray_->addObject(pair);
}

SpinResult::SpinResult() : baseResultDic_(engine::Dictionary::create()) { baseResultDic_->retain(); }

// Made on first use, so callers get a dictionary even after null was set.
engine::Dictionary* SpinResult::getPayLineResultDic() const {
    if (!payLineResultDic_) engine::assignRetained(payLineResultDic_, engine::Dictionary::create());
    return payLineResultDic_;
}

engine::Dictionary* SpinResult::getBonusResultDic() const {
    if (!bonusResultDic_) engine::assignRetained(bonusResultDic_, engine::Dictionary::create());
    return bonusResultDic_;
}

SpinResult::~SpinResult() {
    if (payLineResultDic_) payLineResultDic_->release();
    if (bonusResultDic_) bonusResultDic_->release();
    if (baseResultDic_) baseResultDic_->release();
}

SpinResult* SpinResult::create() { return engine::autoreleased(new SpinResult); }

void SpinResult::setPayLineResultDic(engine::Dictionary* dic) { engine::assignRetained(payLineResultDic_, dic); }
void SpinResult::setBonusResultDic(engine::Dictionary* dic) { engine::assignRetained(bonusResultDic_, dic); }
void SpinResult::setBaseResultDic(engine::Dictionary* dic) { engine::assignRetained(baseResultDic_, dic); }

// Adds pay-line entries alone, since other entries count in other units. The sum runs in long long
// and is held at INT_MAX: two lines of 2000000000 give 2147483647.
int SpinResult::calculateWinCount(const engine::Array* results) {
    long long sum = 0;
    if (results)
        for (engine::Ref* item : *results) {
            auto* r = dynamic_cast<BaseResult*>(item);
            if (r && r->getBaseResultType() == kBaseResultPayLine) sum += r->getBaseRewardCount();
        }
    winCount_ = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    return winCount_;
}

BaseResult* SpinResult::getBaseResultAt(int index) const {
    return baseResultDic_ ? dynamic_cast<BaseResult*>(baseResultDic_->objectForKey(index)) : nullptr;
}

// Returns the first match in the dictionary's order; further entries of the same type, such as
// several pay lines, have to be reached by index.
BaseResult* SpinResult::findBaseResult(int type) const {
    if (!baseResultDic_) return nullptr;
    for (const auto& entry : *baseResultDic_) {
        auto* r = dynamic_cast<BaseResult*>(entry.value);
        if (r && r->getBaseResultType() == type) return r;
    }
    return nullptr;
}
