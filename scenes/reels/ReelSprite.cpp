/*
 * Runs one reel as a strip of cells that slides down behind a clip window; cells leaving at the
 * bottom are pooled and replaced on top. Cells carry running numbers, and the stop target sets the
 * number after which the strip shows the spin's symbols, so the spin result has to be there before
 * those cells are added. A spin goes from startSpinAction() through update() to arriveAtStop() and
 * its bounce, then waits until fixWild() is called. That ends in reset(), which renumbers the
 * strip, makes the reel idle and tells the delegate.
 */
#include "scenes/reels/ReelSprite.h"

#include <cmath>

#include "config/CCRandomUtil.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/Renderer.h"
#include "model/data/GameUser.h"
#include "model/rules/Lines.h"
#include "model/rules/Reel.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsTypes.h"
#include "scenes/common/ResValues.h"
#include "ui/sound/GameSound.h"

namespace {

constexpr const char* kArrowFrame = "hero/icon_arrow.png";
// The display type every random lower cell of a tall symbol gets while the reel turns (its
// picture is the empty lower cell; the head above it draws the symbol).
constexpr int kRandomTallCell = 19;
// Cells every reel passes at least; each reel to the right passes rows x 7 / 3 more.
constexpr int kFirstReelCells = 11;

vantorel::VnResNumber* tabletAndBase(float tablet, float base) {
    return vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, tablet}, {vantorel::kVnResolutionBaseDesign, base}});
}

}  // namespace

ReelMotion ReelMotion::forMachine(int machineIndex) {
    struct Numbers {
        float startTablet, startBase, accelerationTablet, accelerationBase, decelerationTablet, bounceTablet, bounceBase;
    };
    // Machine 1's reels pick up speed a little more slowly. Deceleration has a tablet value only,
    // and it is 0: the reels run to their stop at full speed.
    constexpr Numbers machines[] = {{1000, 900, 18000, 16000, 0, 120, 60}, {1000, 900, 17000, 15000, 0, 120, 60}};
    // Index 1 takes the second row; every other index, 0 and 2 alike, takes the first.
    const Numbers& n = machines[machineIndex == 1 ? 1 : 0];
    ReelMotion motion;
    motion.startSpeed = tabletAndBase(n.startTablet, n.startBase)->floatValue();
    motion.acceleration = tabletAndBase(n.accelerationTablet, n.accelerationBase)->floatValue();
    auto* deceleration = vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, n.decelerationTablet}});
    motion.deceleration = deceleration->floatValue();
    motion.bounce = tabletAndBase(n.bounceTablet, n.bounceBase)->floatValue();
    return motion;
}

ReelSprite* ReelSprite::create(int reelIndex, int rows) {
    auto* reel = new ReelSprite();
    // Fails when the user has no current machine. The reel is not yet autoreleased at that point,
    // so it is deleted directly.
    if (!reel->initWithReel(reelIndex, rows)) {
        delete reel;
        return nullptr;
    }
    return engine::autoreleased(reel);
}

ReelSprite::~ReelSprite() = default;

bool ReelSprite::initWithReel(int reelIndex, int rows) {
    if (!Node::init()) return false;
    GameUser* user = GameUser::currentUser();
    Slots* machine = user->getCurrentSlots();
    if (!machine) return false;
    reelIndex_ = reelIndex;
    rows_ = rows;
    setReelSpinCount(false);
    motion_ = ReelMotion::forMachine(user->getCurrentSlotsIndex());
    speed_ = motion_.startSpeed;
    cellHeight_ = machine->getSlotsSymbolBaseHeight();
    setContentSize({machine->getSlotsReelWidth(), cellHeight_ * float(rows)});
    symbols_ = engine::Array::create();
    // These counts must be set before the first cell is added, since addSymbolSprite() places
    // cells by under_.
    under_ = Reel::getSymbolsCountUnderScreen();
    above_ = Reel::getSymbolsCountAboveScreen();
    total_ = under_ + above_ + rows_;
    strip_ = engine::Node::create();
    strip_->setAnchorPoint({0, 0});
    strip_->setPosition(0, 0);
    addChild(strip_, kStripZOrder);
    // The strip keeps as many cells as are added here, because each one that leaves is replaced by
    // one. Showing the whole spin result at the stop takes total_ of them. Without a Reel the
    // strip stays empty.
    if (Reel* reel = user->getReelByIndex(reelIndex))
        for (Symbol* symbol : engine::typedItems<Symbol>(reel->getInitSymbols())) addSymbolSprite(symbol);
    return true;
}

// --- cells -------------------------------------------------------------------------------------

Symbol* ReelSprite::getSpinSymbol(int i) const {
    // Index 0 is the lowest cell of the result, below the window. Null when there is no result yet
    // or the index is outside it.
    engine::Array* spin = GameUser::currentUser()->getSpinSymbols(reelIndex_);
    if (!spin || i < 0 || i >= int(spin->count())) return nullptr;
    return dynamic_cast<Symbol*>(spin->objectAtIndex(std::size_t(i)));
}

int ReelSprite::randomDisplayType() { return CCRandomUtil::randomRangeInt(1, kSymbolRegularLast); }

// Puts one cell on top of the strip. Its type comes from the given symbol, else from the spin
// result if its number lies in the total_ numbers after the stop target, else from chance.
void ReelSprite::addSymbolSprite(Symbol* symbol) {
    const int n = nextCellNumber_;
    int type = 0;
    if (symbol) {
        type = symbol->getShowSymbolType();
    } else if (n > stopTarget_ && n <= stopTarget_ + total_) {
        Symbol* spin = getSpinSymbol(n - stopTarget_ - 1);
        type = spin ? spin->getShowSymbolType() : randomDisplayType();
        // Drops what is left of a random tall symbol, so that its lower cells do not turn up after
        // the spin's symbols.
        tallCellsLeft_ = 0;
    } else {
        const int r = randomDisplayType();
        if (tallCellsLeft_ > 0) {
            --tallCellsLeft_;
            type = kRandomTallCell;
        } else {
            type = r;
            // A symbol of size 3 sets this to 2, so the next two random cells get kRandomTallCell;
            // size 1 sets it to 0.
            tallCellsLeft_ = Symbol::createWithType(r)->getSymbolSize() - 1;
        }
    }
    engine::RefPtr<SymbolSprite> cell;
    // Pools are keyed by display type, so a pooled cell already has the right one and only needs
    // its state reset.
    auto pool = pools_.find(type);
    if (pool != pools_.end() && !pool->second.empty()) {
        cell = pool->second.back();
        pool->second.pop_back();
    } else {
        cell = SymbolSprite::createWithSymbolType(type);
        if (!cell) cell = SymbolSprite::createWithSymbolType(randomDisplayType());
    }
    cell->reset(false);
    cell->setAnchorPoint({0.5f, 0});
    // The rest of the reel reckons in cellHeight_, so a cell's own height has to equal it or the
    // strip would show gaps or overlaps.
    cell->setPosition(0, float(n - under_) * cell->getContentSize().height);
    strip_->addChild(cell, 0, n);
    symbols_->addObject(cell);
    ++nextCellNumber_;
}

void ReelSprite::updateSymbolNodePosition() {
    // Every cell that has run off the bottom goes, however far the strip moved in one frame (a
    // long frame can pass several cells), so the strip above always stays whole.
    const float lowest = -float(under_ + 1) * cellHeight_;
    while (symbols_->count() > 0) {
        auto* bottom = static_cast<SymbolSprite*>(symbols_->objectAtIndex(0));
        if (bottom->getPositionY() + strip_->getPositionY() > lowest) break;
        // Holds the cell while its parent and symbols_ let go of it, until the pool has it.
        engine::RefPtr<SymbolSprite> keep(bottom);
        bottom->removeFromParentAndCleanup(true);
        symbols_->removeObjectAtIndex(0);
        pools_[bottom->getShowSymbolType()].push_back(keep);
        // Follows the pooling at once, so the new top cell may be the very one that just left the
        // bottom.
        addSymbolSprite(nullptr);
    }
}

std::size_t ReelSprite::pooledCellCount() const {
    std::size_t n = 0;
    for (const auto& [type, cells] : pools_) n += cells.size();
    return n;
}

// --- spinning ----------------------------------------------------------------------------------

void ReelSprite::setReelSpinCount(bool quick) {
    if (!quick) {
        quickStopped_ = false;
        // With 3 rows the step is 7, so reels 0, 1 and 2 get targets 11, 18 and 25 and stop from
        // left to right. With 4 rows 9.33 rounds to 9.
        stopTarget_ = int(std::lround(double(rows_) * 7.0 / 3.0)) * reelIndex_ + kFirstReelCells;
        return;
    }
    // A reel already running into its stop keeps its target.
    if (reelStatus_ == ReelStatusStopping) return;
    // With next number 9 on reel 2 the target is 11: cells 9, 10 and 11 are still random and cell
    // 12 is the first of the result. The reel index keeps the stops staggered.
    stopTarget_ = nextCellNumber_ + reelIndex_;
    quickStopped_ = true;
}

void ReelSprite::startSpinAction(bool) {
    if (reelStatus_ != ReelStatusIdle) return;
    reelStatus_ = ReelStatusStarting;
    speed_ = motion_.startSpeed;
    stop_ = false;
    setReelSpinCount(false);
    scheduleUpdate();
    if (delegate_) delegate_->reelSpriteDidStartSpinAction(this);
}

void ReelSprite::stopSpinAction() {
    // One quick stop per spin; a second call would push the target further up the strip.
    // startSpinAction() clears the flag.
    if (stop_) return;
    stop_ = true;
    setReelSpinCount(true);
}

// For target 18 this is 19 cells down plus the bounce. The bounce then lifts the strip back to 19
// cells, where cell 19, the first of the result, rests under_ cells below the window.
float ReelSprite::stopPoint() const { return -float(stopTarget_ + 1) * cellHeight_ - motion_.bounce; }

bool ReelSprite::moveStrip(float distance) {
    // The strip never runs past its stop point, so even a long frame leaves the spin's symbols
    // on the strip; reaching it ends the run whatever the status.
    float y = strip_->getPositionY() - distance;
    const bool arrived = y <= stopPoint();
    // The clamp has to come before the recycling. With a bounce shorter than a cell, the cells up
    // to the target have then left and the result's cells are all still on the strip.
    if (arrived) y = stopPoint();
    strip_->setPositionY(y);
    updateSymbolNodePosition();
    return arrived;
}

// With 3 rows and target 18 the reel speeds up over the first 3 cells, runs evenly until 15 cells
// have passed, and covers the rest as ReelStatusStopping.
void ReelSprite::update(float dt) {
    switch (reelStatus_) {
        case ReelStatusStarting:
            speed_ += motion_.acceleration * dt;
            if (moveStrip(speed_ * dt)) return arriveAtStop();
            if (strip_->getPositionY() <= -float(rows_) * cellHeight_) reelStatus_ = ReelStatusSpinning;
            break;
        case ReelStatusSpinning:
            if (moveStrip(speed_ * dt)) return arriveAtStop();
            if (strip_->getPositionY() <= float(rows_ - stopTarget_) * cellHeight_) reelStatus_ = ReelStatusStopping;
            break;
        case ReelStatusStopping:
            speed_ -= motion_.deceleration * dt;
            // A speed used up before the stop point also ends the run; the strip is then set onto
            // the point, and the cells passed by that jump are recycled.
            if (moveStrip(speed_ * dt) || speed_ <= 0) {
                strip_->setPositionY(stopPoint());
                updateSymbolNodePosition();
                arriveAtStop();
            }
            break;
        default: break;
    }
}

void ReelSprite::arriveAtStop() {
    unscheduleUpdate();
    // The run can end from any of the moving statuses. Setting this one makes a quick stop during
    // the bounce leave the target alone.
    reelStatus_ = ReelStatusStopping;
    playSpinEffect();
    strip_->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(kBounceSeconds, {0, motion_.bounce})),
        engine::CallFunc::create(this, callfunc_selector(ReelSprite::didStopSpinBeforeFixWild))));
}

// The reel does not go on by itself from here: it ignores startSpinAction() until fixWild() has
// been called and has led to reset().
void ReelSprite::didStopSpinBeforeFixWild() {
    reelStatus_ = ReelStatusFixWild;
    if (delegate_) delegate_->reelSpriteWillFixWild(this);
}

void ReelSprite::playSpinEffect() {
    // After a quick stop only reel 0 sounds, so the reels do not each repeat it. A reel that was
    // already stopping when the quick stop came is not marked and still sounds.
    if (quickStopped_ && reelIndex_ != 0) return;
    GameSound::sharedGameSound()->playEffect(SoundEffectReelStop);
}

// --- coming to rest ----------------------------------------------------------------------------

void ReelSprite::fixWild() {
    GameUser* user = GameUser::currentUser();
    Reel* reel = user->getCurrentSlotsIndex() == 1 ? user->getReelByIndex(reelIndex_) : nullptr;
    const int shift = reel ? reel->fixWild() : 0;
    // With nothing to shift, reset() runs at once, so the delegate hears of the stop before
    // fixWild() returns.
    if (shift == 0) return reset();

    const float cells = float(std::abs(shift));
    const float slide = cells * kFixSecondsPerCell;
    // A positive shift moves the strip up, a negative one down. reset() then puts the strip back
    // to 0 and shows the spin symbols by index, so these must stand shifted by then or the picture
    // jumps.
    const engine::Point by(0, float(shift) * cellHeight_);
    strip_->runAction(engine::Sequence::create(engine::DelayTime::create(kFixPause), engine::MoveBy::create(slide, by),
                                               engine::CallFunc::create(this, callfunc_selector(ReelSprite::reset))));
    for (int i = 0; i < kArrowCount; ++i) {
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
        if (!arrow) break;
        arrow->setFlipY(shift < 0);
        arrow->setOpacity(0);
        arrow->setPosition(0, arrow->getContentSize().height * (float(i) + 0.5f));
        addChild(arrow, kArrowZOrder);
        // Fading in, holding and fading out take 0.1 + (slide + 0.2) + 0.1 seconds, the same as
        // the move of slide + 0.4, so the arrow is removed just as both end.
        arrow->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::Sequence::create(engine::FadeIn::create(0.1f), engine::DelayTime::create(slide + 0.2f),
                                                           engine::FadeOut::create(0.1f)),
                                  engine::MoveBy::create(slide + 0.4f, by)),
            engine::RemoveSelf::create()));
    }
}

void ReelSprite::reset() {
    reelStatus_ = ReelStatusIdle;
    speed_ = motion_.startSpeed;
    setReelSpinCount(false);
    int k = 0;
    for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(symbols_)) {
        // Reads the result again, so changes made to it after the cells were added show up here.
        if (Symbol* symbol = getSpinSymbol(k); symbol && symbol->getShowSymbolType() != cell->getShowSymbolType())
            cell->updateSymbolType(symbol->getShowSymbolType());
        // After target 18, cell 19 stood at 19 - under_ cells on a strip 19 cells down. As number
        // 0 it stands at -under_ on a strip at 0, which is the same place on screen.
        cell->setPosition(cell->getPositionX(), float(k - under_) * cellHeight_);
        cell->setTag(k);
        ++k;
    }
    // The next cell goes on top of the last one, so the next spin keeps the strip whole.
    nextCellNumber_ = k;
    strip_->setPositionY(0);
    // Comes last, so a spin started from within this call finds the reel idle and the strip
    // renumbered.
    if (delegate_) delegate_->reelSpriteDidStopSpinAction(this);
}

void ReelSprite::endLinesResult() {
    for (SymbolSprite* cell : engine::typedItems<SymbolSprite>(symbols_)) cell->stopAnimation(false);
}

engine::Array* ReelSprite::getSymbolsSpriteArray() const {
    auto* out = engine::Array::createWithCapacity(std::size_t(rows_));
    // symbols_ runs from bottom to top, so the visible rows start at under_ and the result begins
    // with the lowest one.
    for (int i = under_; i < under_ + rows_ && i < int(symbols_->count()); ++i) out->addObject(symbols_->objectAtIndex(std::size_t(i)));
    return out;
}

// Rows count from the lowest visible one. Null without a machine or a definition for the line, or
// when its row lies outside the window.
SymbolSprite* ReelSprite::getSymbolSpriteOnLines(int line) const {
    Slots* machine = GameUser::currentUser()->getCurrentSlots();
    Lines* definition = machine ? machine->getLineWithIndex(line) : nullptr;
    if (!definition) return nullptr;
    const int row = definition->getPositionInReel(reelIndex_, rows_);
    const int index = under_ + row;
    if (row < 0 || row >= rows_ || index >= int(symbols_->count())) return nullptr;
    return static_cast<SymbolSprite*>(symbols_->objectAtIndex(std::size_t(index)));
}

// --- clipping ----------------------------------------------------------------------------------

engine::Rect ReelSprite::windowInWorld() const {
    // Cells stand at x = 0 on their bottom centre, so the window reaches half the width to each
    // side: a width of 200 spans -100 to 100.
    const engine::Size size = getContentSize();
    return nodeToWorldTransform().applyToRect({-size.width / 2, 0, size.width, size.height});
}

void ReelSprite::beforeDraw(engine::Renderer& renderer) {
    clipPushed_ = true;
    // The result only decides whether the children are drawn; the clip is popped in either case,
    // which keeps the renderer's clip stack balanced.
    clipActive_ = renderer.pushClip(windowInWorld());
}

void ReelSprite::afterDraw(engine::Renderer& renderer) {
    if (clipPushed_) renderer.popClip();
    clipPushed_ = false;
}

void ReelSprite::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    // Leaves before the clip is pushed, so a hidden reel does not touch the stack.
    if (!isVisible()) return;
    beforeDraw(renderer);
    if (clipActive_) Node::visit(renderer, parentToWorld);
    afterDraw(renderer);
}
