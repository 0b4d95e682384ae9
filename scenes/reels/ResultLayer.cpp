/*
 * Steps through a settled spin's result entries and plays each on the reels. The caller sets
 * reels, entries, delegate and line node, then calls begin, which marks the winning cells, dims
 * others and presents the first entry through showResult. Later entries wait for another
 * showResult call, made when a pay line's animation ends or from outside after a requested screen;
 * diamonds run straight on unless the player levels up. currentIndex_, shownCount_ and roundDone_
 * hold the position between calls. finish clears them and drops the reels, entries and line node,
 * so those must be set again before the next begin.
 */
#include "scenes/reels/ResultLayer.h"

#include <algorithm>

#include "engine/core/Value.h"
#include "model/data/GameUser.h"
#include "model/rules/SlotsTypes.h"
#include "scenes/reels/LineColors.h"
#include "scenes/reels/ReelSprite.h"
#include "scenes/reels/SymbolBorderNode.h"
#include "ui/sound/GameSound.h"

namespace {

// Both timers are started by showResult under a fixed key so that finish can cancel a screen that
// is still pending.
constexpr const char* kFeatureTimer = "result.feature";
constexpr const char* kLevelUpTimer = "result.levelUp";
// Wins strictly between these many bets sound high; smaller and larger ones low (a big win
// brings its own fanfare).
constexpr double kHighWinFrom = 1.0;
constexpr double kHighWinBelow = 5.0;

// Big win is the default case; the caller passes just five of a kind and the three win tiers, so
// nothing else falls through to it.
EffectType effectOf(int entryType) {
    switch (entryType) {
        case kBaseResultFiveOfKind: return EffectTypeFiveOfAKind;
        case kBaseResultSuperWin: return EffectTypeSuperWin;
        case kBaseResultMegaWin: return EffectTypeMegaWin;
        default: return EffectTypeBigWin;
    }
}

// Returns -1 for a null pair, a pair that is too short or an item that is not an Integer. cellAt
// turns a negative reel or row into null, so malformed positions drop out without a check in the
// callers.
int intAt(engine::Array* pair, std::size_t i) {
    auto* value = pair && pair->count() > i ? dynamic_cast<engine::Integer*>(pair->objectAtIndex(i)) : nullptr;
    return value ? value->getValue() : -1;
}

}  // namespace

// The layer comes back autoreleased: a caller that wants to keep it must add it to a parent or
// retain it.
ResultLayer* ResultLayer::create() {
    auto* layer = new ResultLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool ResultLayer::init() {
    if (!Layer::init()) return false;
    borders_ = engine::Array::create();
    diamondCells_ = engine::Array::create();
    return true;
}

int ResultLayer::entryCount() const { return baseResultDic_ ? int(baseResultDic_->count()) : 0; }

// Entries are keyed by consecutive integers from 0, which is what lets currentIndex_ walk them. A
// missing key or an object of another type gives null.
BaseResult* ResultLayer::entryAt(int index) const {
    return baseResultDic_ ? dynamic_cast<BaseResult*>(baseResultDic_->objectForKey(index)) : nullptr;
}

// Row 0 is the bottom visible row. Hidden cells above and below the window are out of reach here;
// dimAndJoinCells goes to the whole strip for those.
SymbolSprite* ResultLayer::cellAt(int reel, int row) const {
    auto* reelSprite = reels_ && reel >= 0 && reel < int(reels_->count()) ? dynamic_cast<ReelSprite*>(reels_->objectAtIndex(std::size_t(reel))) : nullptr;
    if (!reelSprite || row < 0) return nullptr;
    engine::Array* visible = reelSprite->getSymbolsSpriteArray();
    return row < int(visible->count()) ? static_cast<SymbolSprite*>(visible->objectAtIndex(std::size_t(row))) : nullptr;
}

// A negative limit takes every position. Otherwise the limit counts cells found, not positions
// read: with limit 3 and an unresolvable second position, the first, third and fourth are
// returned.
std::vector<SymbolSprite*> ResultLayer::cellsOf(BaseResult* entry, int limit) const {
    std::vector<SymbolSprite*> out;
    engine::Array* positions = entry->getSymbolPositionArray();
    if (!positions) return out;
    for (engine::Ref* item : *positions) {
        if (limit >= 0 && int(out.size()) >= limit) break;
        auto* pair = dynamic_cast<engine::Array*>(item);
        if (SymbolSprite* cell = cellAt(intAt(pair, 0), intAt(pair, 1))) out.push_back(cell);
    }
    return out;
}

// --- starting ----------------------------------------------------------------------------------

void ResultLayer::begin(bool autoSpin) {
    // Nothing to present, so the spin button is released at once and the presentation state stays
    // untouched.
    if (entryCount() == 0) {
        if (delegate_) delegate_->activeBtnSpin(this);
        return;
    }
    autoSpin_ = autoSpin;
    payLineEntries_ = 0;
    // Diamonds come first in the entry order, so a diamond in last place means the spin brought
    // nothing else. In that case no cells are dimmed, no win sound plays and the longer auto-spin
    // wait applies.
    BaseResult* last = entryAt(entryCount() - 1);
    bool linesOrFeatures = !last || last->getBaseResultType() != kBaseResultDiamond;
    markCells(&linesOrFeatures);
    dimAndJoinCells(linesOrFeatures);
    // Saved before any reel is lowered, because raiseReels and resetAllSymbol both work from this
    // value. The first reel's order stands for all of them.
    if (reels_ && reels_->count() > 0) reelsZOrder_ = static_cast<engine::Node*>(reels_->objectAtIndex(0))->getZOrder();

    if (linesOrFeatures) {
        GameUser* user = GameUser::currentUser();
        // The win is measured in total bets, with a zero bet counted as 0. A win of 300 on a bet
        // of 100 gives 3 and sounds high; 100 gives exactly 1 and 500 exactly 5, and both sound
        // low.
        const double bets = user->getTotalBetCount() > 0 ? double(user->getWinCount()) / double(user->getTotalBetCount()) : 0;
        GameSound::sharedGameSound()->playEffect(bets > kHighWinFrom && bets < kHighWinBelow ? SoundEffectWinCoinsHigh
                                                                                            : SoundEffectWinCoinsLow);
        timeWaitForNextSpin_ = kNextSpinAfterWin;
    } else {
        timeWaitForNextSpin_ = kNextSpinAfterDiamonds;
    }
    showResult();
}

// Has to run before dimAndJoinCells, which dims whatever is left unmarked. Win tiers and five of a
// kind mark nothing themselves, as their cells belong to pay line entries.
void ResultLayer::markCells(bool* linesOrFeatures) {
    for (int i = 0; i < entryCount(); ++i) {
        BaseResult* entry = entryAt(i);
        if (!entry) continue;
        switch (entry->getBaseResultType()) {
            case kBaseResultDiamond:
            case kBaseResultScatter:
            case kBaseResultBonus:
                for (SymbolSprite* cell : cellsOf(entry, -1)) cell->setMarked(true);
                break;
            case kBaseResultPayLine:
                // The reward type serves as the number of matching cells: a three-symbol win on a
                // five-position line marks the first three and leaves the other two to be dimmed.
                for (SymbolSprite* cell : cellsOf(entry, entry->getRewardType())) cell->setMarked(true);
                ++payLineEntries_;
                *linesOrFeatures = true;
                break;
            default: break;
        }
    }
}

// Visits each reel's visible cells from the bottom up and makes tall symbols act as one piece.
// Marks set on cells higher up are seen later in the same pass, while cells below have already
// been handled and must be corrected on the spot.
void ResultLayer::dimAndJoinCells(bool linesOrFeatures) {
    if (!reels_) return;
    for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) {
        engine::Array* all = reel->getAllSymbolsSprite();
        const int under = reel->getCellsUnder();
        // Clamped to the strip's length, so a strip with fewer cells than the window needs is not
        // read past its end.
        const int end = std::min(int(all->count()), under + reel->getRows());
        auto at = [&](int i) { return static_cast<SymbolSprite*>(all->objectAtIndex(std::size_t(i))); };
        bool wildMarked = false;
        // Gathered before the dimming loop, since one marked wild anywhere in the window keeps the
        // reel's other wild cells from being dimmed as a group.
        for (int i = under; i < end; ++i) wildMarked = wildMarked || (at(i)->isMarked() && at(i)->getTrueSymbolType() == kSymbolWild);
        for (int i = under; i < end; ++i) {
            SymbolSprite* cell = at(i);
            const int trueType = cell->getTrueSymbolType();
            // Lower cells of a tall symbol have a display type above the offset but keep the
            // symbol's true type, so neighbours of one symbol are found by comparing true types.
            const bool lowerCell = cell->getShowSymbolType() > kSymbolTallOffset;
            if (!cell->isMarked()) {
                if (linesOrFeatures) {
                    cell->setNotPayAnimation();
                    // With no marked wild in the window, wild cells across the whole strip are
                    // dimmed, hidden ones included, so a wild cut by the window edge looks the
                    // same in all its parts.
                    if (trueType == kSymbolWild && !wildMarked)
                        for (int j = 0; j < int(all->count()); ++j)
                            if (at(j)->getTrueSymbolType() == kSymbolWild) at(j)->setNotPayAnimation();
                }
                // A tall symbol cut by the bottom edge stays whole: its head below is not marked.
                if (lowerCell && i == under)
                    for (int j = i - 1; j >= 0 && at(j)->getTrueSymbolType() == trueType; --j) at(j)->setMarked(false);
                continue;
            }
            if (lowerCell && i > under) {
                // A marked lower cell brings the rest of its symbol below it along.
                for (int j = i - 1; j >= 0 && at(j)->getTrueSymbolType() == trueType; --j) {
                    // This cell was visited earlier in the pass and may have been dimmed as
                    // unmarked, so it is reset before it takes the mark.
                    at(j)->reset(false);
                    at(j)->setMarked(true);
                    if (at(j)->getShowSymbolType() == trueType) break;  // the head
                }
            } else if (!lowerCell && cell->getSymbolSize() > 1) {
                // A marked head extends its mark upwards. With size 3 and the head at strip index
                // 1, cells 2 and 3 are marked too, even when they lie above the window, but never
                // beyond the strip's end.
                for (int j = i + 1; j < i + cell->getSymbolSize() && j < int(all->count()); ++j) {
                    at(j)->reset(false);
                    at(j)->setMarked(true);
                }
            }
        }
    }
}

// --- presenting --------------------------------------------------------------------------------

void ResultLayer::showResult() {
    for (;;) {
        // finish clears the entries, so an animation that ends after it lands here and does
        // nothing.
        if (!baseResultDic_ || !delegate_) return;
        if (resetBeforeNext_)
            resetAllSymbol(false);
        else
            resetBeforeNext_ = true;
        // The walk ends when shownCount_ covers every entry, which takes a spin without pay lines
        // or a scatter. With pay lines it ends after one round in auto-spin; otherwise they keep
        // cycling and the delegate is not told of an end.
        if (shownCount_ >= entryCount() || (autoSpin_ && roundDone_)) {
            delegate_->resultLayerDidFinsished(this);
            return;
        }
        BaseResult* entry = entryAt(currentIndex_);
        if (!entry) return;
        switch (entry->getBaseResultType()) {
            case kBaseResultDiamond: {
                // Cells are only collected here, so that their stars start together with the next
                // entry that calls addDiamond. A diamond entry standing alone has no such
                // successor and plays at once.
                for (SymbolSprite* cell : cellsOf(entry, -1)) diamondCells_->addObject(cell);
                float flight = 0;
                if (entryCount() == 1) flight = addDiamond();
                ++shownCount_;
                increaseResultIndex();
                if (GameUser::currentUser()->isLevelUp()) {
                    // If the lone-entry case above already played the stars, the list is empty and
                    // this call returns the 1 second minimum; the maximum keeps the longer flight,
                    // so the level-up screen waits for the stars.
                    flight = std::max(flight, addDiamond());
                    scheduleOnce([this](float) {
                        if (delegate_) delegate_->showLevelUpLayer(this);
                    }, kLevelUpTimer, flight);
                    return;
                }
                resetBeforeNext_ = false;  // the stars fly on beside the next entry
                continue;
            }
            case kBaseResultFiveOfKind:
            case kBaseResultSuperWin:
            case kBaseResultMegaWin:
            case kBaseResultBigWin:
                if (tipSprite_) tipSprite_->updataTips(TipTypeWin, 0, GameUser::currentUser()->getWinCount(), kSymbolNone);
                ++shownCount_;
                // Position and count advance before the delegate is called, so a showResult made
                // from inside that call presents the next entry and not this one again.
                increaseResultIndex();
                delegate_->showEffectLayer(this, effectOf(entry->getBaseResultType()));
                return;
            case kBaseResultScatter:
                addDiamond();
                for (SymbolSprite* cell : cellsOf(entry, -1)) cell->showPayAnimation(false, 0.3f);
                // Counting everything as shown makes the next showResult call report the end.
                shownCount_ = entryCount();  // the pay lines after it are not shown
                increaseResultIndex();
                scheduleOnce([this](float) {
                    if (delegate_) delegate_->showFreeSpinsLayer(this);
                }, kFeatureTimer, kFeatureDelay);
                return;
            case kBaseResultBonus: {
                addDiamond();
                std::vector<bool> raised(reels_ ? reels_->count() : 0, false);
                engine::Array* positions = entry->getSymbolPositionArray();
                for (engine::Ref* item : positions ? *positions : *engine::Array::create()) {
                    auto* pair = dynamic_cast<engine::Array*>(item);
                    const int reel = intAt(pair, 0);
                    if (SymbolSprite* cell = cellAt(reel, intAt(pair, 1))) {
                        cell->showPayAnimation(false, 0.3f);
                        // A reel is noted only when a cell was found on it, so reels without a
                        // visible bonus symbol are lowered behind the others.
                        if (reel >= 0 && reel < int(raised.size())) raised[std::size_t(reel)] = true;
                    }
                }
                raiseReels(raised);
                ++shownCount_;
                increaseResultIndex();
                scheduleOnce([this](float) {
                    if (delegate_) delegate_->showBonusLayer(this);
                }, kFeatureTimer, kFeatureDelay);
                return;
            }
            case kBaseResultPayLine:
                addDiamond();
                showPayLine(entry);
                increaseResultIndex();
                return;
            default: return;
        }
    }
}

// Leaves shownCount_ alone, which is what keeps pay lines repeating.
void ResultLayer::showPayLine(BaseResult* entry) {
    const int need = entry->getRewardType();
    engine::Array* positions = entry->getSymbolPositionArray();
    if (positions && positions->count() > 4) {
        // The spin button is released with the first line, so the player need not sit through the
        // cycle. linesShown_ keeps later lines from releasing it again.
        if (linesShown_ == 0 && delegate_) delegate_->activeBtnSpin(this);
        ++linesShown_;
        const std::vector<SymbolSprite*> cells = cellsOf(entry, need);
        // One round is shared among the lines: three pay lines get 0.5 seconds each, a single one
        // the full 1.5.
        const float minimum = payLineEntries_ > 0 ? kLineCycleSeconds / float(payLineEntries_) : kLineCycleSeconds;
        for (SymbolSprite* cell : cells) {
            cell->showPayAnimation(autoSpin_, minimum);
            addABorder(cell, entry->getLineIndex());
        }
        // One cell reports the end of its animation, so the walk moves on once per line and not
        // once per winning cell.
        if (!cells.empty()) cells.front()->setSymbolDelegate(this);
        std::vector<bool> raised(reels_ ? reels_->count() : 0, false);
        // Wins count from the leftmost reel, so a win of three keeps reels 0 to 2 in front and
        // lowers the rest.
        for (std::size_t i = 0; i < raised.size() && int(i) < need; ++i) raised[i] = true;
        raiseReels(raised);
        if (entry->getLineIndex() >= 0 && payLineNode_ && reels_) {
            auto* through = engine::Array::create();
            for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_))
                if (SymbolSprite* cell = reel->getSymbolSpriteOnLines(entry->getLineIndex())) through->addObject(cell);
            payLineNode_->drawLine(through, entry->getLineIndex(), true, true);
        }
    }
    if (tipSprite_)
        tipSprite_->updataTips(TipTypePayLine, need, GameUser::currentUser()->getCurrentBet() * entry->getBaseRewardCount(),
                               SymbolType(entry->getSymbolType()));
}

// Past the last entry the index wraps to shownCount_, the first pay line, because the other
// entries precede the lines. With a diamond, a big win and three lines, shownCount_ is 2 and the
// index runs 0, 1, 2, 3, 4, then 2 again.
void ResultLayer::increaseResultIndex() {
    ++currentIndex_;
    if (currentIndex_ >= entryCount()) {
        currentIndex_ = shownCount_;
        roundDone_ = true;
    }
}

// Empties the list, so the same stars are not launched twice when several entries call this.
float ResultLayer::addDiamond() {
    float longest = 0;
    for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(diamondCells_)) {
        cell->showPayAnimation(false, 0.3f);
        longest = std::max(longest, cell->getStarFlightSeconds());
    }
    diamondCells_->removeAllObjects();
    return std::max(longest, kShortestStarFlight);
}

void ResultLayer::addABorder(SymbolSprite* cell, int lineIndex) {
    SymbolBorderNode* border = SymbolBorderNode::createWithBorlderColor(reels::lineColorValue(lineIndex));
    if (!border || !cell->getParent()) return;
    // The cell's position is in its strip's space. It goes through world space into this layer's,
    // where the frame is added as a child.
    const engine::Point world = cell->getParent()->convertToWorldSpace(cell->getSymbolSpirtePosition());
    border->setPosition(convertToNodeSpace(world));
    borders_->addObject(border);
    addChild(border);
}

void ResultLayer::raiseReels(const std::vector<bool>& raised) {
    if (!reels_) return;
    for (std::size_t i = 0; i < reels_->count() && i < raised.size(); ++i)
        static_cast<engine::Node*>(reels_->objectAtIndex(i))->setZOrder(raised[i] ? reelsZOrder_ : reelsZOrder_ - 1);
}

// --- ending ------------------------------------------------------------------------------------

void ResultLayer::resetAllSymbol(bool force) {
    // Ends the look of one entry but keeps the position in the walk, so showResult can call it
    // between entries. Cell marks are not cleared here.
    for (SymbolBorderNode* border : engine::typedItems<SymbolBorderNode>(borders_)) border->scaleOut();
    borders_->removeAllObjects();
    if (reels_)
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) {
            for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(reel->getSymbolsSpriteArray())) cell->stopAnimation(force);
            reel->setZOrder(reelsZOrder_);
        }
    if (payLineNode_) payLineNode_->clearLine();
    if (tipSprite_) tipSprite_->updataTips(TipTypeNormal, 0, 0, kSymbolNone);
}

void ResultLayer::finish(bool fade) {
    // Must come first: it needs the reels and the line node that are released below.
    resetAllSymbol(false);
    currentIndex_ = 0;
    shownCount_ = 0;
    linesShown_ = 0;
    roundDone_ = false;
    finish_ = true;
    resetBeforeNext_ = true;
    if (reels_)
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_))
            for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(reel->getSymbolsSpriteArray())) cell->reset(fade);
    // Without this, a free spins, bonus or level-up screen still waiting on its delay would open
    // during the next spin.
    unschedule(kFeatureTimer);
    unschedule(kLevelUpTimer);
    diamondCells_->removeAllObjects();
    reels_ = nullptr;
    // The entries belong to the profile's spin result: let go of them, leave them whole.
    baseResultDic_ = nullptr;
    if (payLineNode_) payLineNode_->clearLine();
    payLineNode_ = nullptr;
    if (tipSprite_) tipSprite_->updataTips(TipTypeNormal, 0, 0, kSymbolNone);
}
