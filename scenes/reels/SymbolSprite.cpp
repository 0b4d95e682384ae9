/*
 * Shows one reel cell, swaps its picture and extras as the display type changes, and plays or
 * stops its win animation. Creation and updateSymbolType both end in modifySymbolSprite, which
 * brings the captions and the diamond number in line with the type. For a win, the cell is marked
 * first, showPayAnimation starts it, animationEnd may report to the delegate, and stopAnimation or
 * reset restores the picture. The mark steers all this: an unmarked cell plays no win and ignores
 * an unforced stop.
 */
#include "scenes/reels/SymbolSprite.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/run/Director.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsTypes.h"
#include "scenes/common/GameLayerServices.h"
#include "scenes/common/ResValues.h"

namespace {

constexpr const char* kDiamondFrames = "GameLayer/NumDiamond/";
constexpr const char* kDiamondTexture = "GameLayer/GameLayer.pvr.ccz";
constexpr const char* kDiamondCaption = "GameLayer/str_diamond.png";
constexpr const char* kBonusCaption = "hero/str_bonus.png";
constexpr const char* kScatterCaption = "hero/str_scatter.png";
constexpr const char* kWildCaption = "hero/str_wild.png";
constexpr float kRestoreSeconds = 0.5f;     // fade back to full opacity, or down to dimmed
constexpr float kWildShowSeconds = 2.0f;    // a wild's turning caption before the end call
constexpr float kQuietMinimum = 0.5f;       // shortest hold of a quiet (auto-spin) animation
constexpr float kCaptionRate = 1.55f;       // ease rate of the caption's card turn

// Can be null, so both callers test it before asking for sizes.
Slots* currentMachine() { return GameUser::currentUser()->getCurrentSlots(); }

// Layout numbers that differ between the tablet design and the two phone designs.
float byDesign(float tablet, float phone) {
    return vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, tablet},
                                          {vantorel::kVnResolutionBaseVariant1, phone},
                                          {vantorel::kVnResolutionBaseDesign, phone}})
        ->floatValue();
}

}  // namespace

// kSymbolTallOffset itself lies between the two ranges and is refused; with the offset at 14, 14 %
// 14 would give a true type of 0.
bool SymbolSprite::isValidType(int type) {
    return (type >= 1 && type <= kSymbolRegularLast) || (type > kSymbolTallOffset && type <= kSymbolDisplayTypeMax);
}

// Regular types have a picture each, while all lower cells of tall symbols share one: type 5 gives
// hero/Symbol_5.png, types 15 and 27 both give hero/Symbol_15.png.
std::string SymbolSprite::frameNameForType(int type) {
    char name[32];
    std::snprintf(name, sizeof name, "hero/Symbol_%d.png", type <= kSymbolRegularLast ? type : kSymbolTallOffset + 1);
    return name;
}

SymbolSprite* SymbolSprite::createWithSymbolType(int type) {
    auto* cell = new SymbolSprite();
    // A failed cell is deleted by hand because it has not been given to the autorelease pool yet.
    if (!cell->initWithSymbolType(type)) {
        delete cell;
        return nullptr;
    }
    return engine::autoreleased(cell);
}

bool SymbolSprite::initWithSymbolType(int type) {
    if (!isValidType(type) || !init()) return false;
    Slots* machine = currentMachine();
    // Without a machine the cell keeps the size that init gave it and is still created.
    if (machine) setContentSize({machine->getSlotsReelWidth(), machine->getSlotsSymbolBaseHeight()});
    showSymbolType_ = type;
    // Folds a lower cell onto the symbol it belongs to: 15 % 14 is 1 and 27 % 14 is 13, while 1 to
    // 13 stay as they are.
    trueSymbolType_ = type % kSymbolTallOffset;
    image_ = engine::Sprite::createWithSpriteFrameName(frameNameForType(type));
    if (image_) addChild(image_);
    // Placed first, because modifySymbolSprite reads the picture's position to lay out the
    // diamond's number.
    placeImage();
    modifySymbolSprite();
    return true;
}

void SymbolSprite::placeImage() {
    if (!image_) return;
    const engine::Size cell = getContentSize();
    // A tall head's picture covers its own cell and the lower cells above it in the strip, so
    // its bottom cell sits on this one.
    const float height = image_->getContentSize().height;
    // With a cell 100 high and a picture 300 high the anchor is 50 / 300, about 0.17. Put at
    // height 50, the picture then spans 0 to 300, three whole cells. Pictures up to one and a half
    // cells high are simply centred.
    const float anchorY = height > cell.height * 1.5f ? cell.height / 2 / height : 0.5f;
    image_->setAnchorPoint({0.5f, anchorY});
    image_->setPosition(cell.width / 2, cell.height / 2);
}

void SymbolSprite::updateSymbolType(int type) {
    if (type != showSymbolType_ && isValidType(type)) {
        // Compares frames, not types: going from 15 to 20 keeps the picture. Removing an old
        // picture takes its captions along, as they are its children; modifySymbolSprite adds the
        // right one to the new picture.
        if (frameNameForType(type) != frameNameForType(showSymbolType_) || !image_) {
            if (image_) image_->removeFromParentAndCleanup(true);
            image_ = engine::Sprite::createWithSpriteFrameName(frameNameForType(type));
            if (image_) addChild(image_);
        }
        showSymbolType_ = type;
        trueSymbolType_ = type % kSymbolTallOffset;
        placeImage();
    }
    modifySymbolSprite();
}

void SymbolSprite::addCaption(const char* frame, int tag) {
    // A caption already there is kept, so repeated updates neither stack copies nor disturb one
    // that is turning.
    if (!image_ || image_->getChildByTag(tag)) return;
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(frame);
    if (!caption) return;
    caption->setPosition(image_->getContentSize().width / 2, scenes::resNumber(72, 65));
    caption->setVisible(false);
    image_->addChild(caption, 0, tag);
}

engine::Sprite* SymbolSprite::getCaption(int tag) const {
    return image_ ? static_cast<engine::Sprite*>(image_->getChildByTag(tag)) : nullptr;
}

void SymbolSprite::modifySymbolSprite() {
    const engine::Point centre = image_ ? image_->getPosition() : engine::Point(getContentSize().width / 2, getContentSize().height / 2);
    if (showSymbolType_ == kSymbolDiamond) {
        // Made once and kept while the cell stays a diamond; the position and the count are
        // renewed on each call.
        if (!diamondLabel_) {
            diamondLabel_ = CCAnimateLabel::create("5", kDiamondFrames, kDiamondTexture);
            diamondLabel_->setLabelFormat(LabelFormatInteger);
            diamondLabel_->setPerfectWidth(getContentSize().width * 0.9f);
            diamondLabel_->setAnchorPoint({0.5f, 1});
            diamondLabel_->setCharacterOffset(engine::Point(byDesign(-5, -8), 0));
            addChild(diamondLabel_, 1);
        }
        diamondLabel_->setPosition(centre + engine::Point(0, byDesign(40, 40)));
        diamondLabel_->updateLabelNumber(0, GameUser::currentUser()->getCurrentDiamondCount(), false);
        if (!diamondCaption_) {
            diamondCaption_ = engine::Sprite::createWithSpriteFrameName(kDiamondCaption);
            if (diamondCaption_) addChild(diamondCaption_, 1);
        }
        if (diamondCaption_) diamondCaption_->setPosition(centre + engine::Point(0, byDesign(-55, -45)));
    } else {
        // The cell does not retain these children, so the pointers are nulled once they leave the
        // tree; otherwise the next diamond would use released objects.
        if (diamondLabel_) diamondLabel_->removeFromParentAndCleanup(true);
        if (diamondCaption_) diamondCaption_->removeFromParentAndCleanup(true);
        diamondLabel_ = nullptr;
        diamondCaption_ = nullptr;
    }
    // One caption at most: the one of this type; the others go.
    const int wanted = showSymbolType_ == kSymbolBonus     ? kBonusCaptionTag
                       : showSymbolType_ == kSymbolScatter ? kScatterCaptionTag
                       : trueSymbolType_ == kSymbolWild    ? kWildCaptionTag
                                                           : 0;
    // The wild is matched on its true type, so the lower cells of a tall wild get the caption too;
    // bonus and scatter must match the display type. A wanted tag of 0 equals none of the three,
    // so all are removed.
    for (int tag : {kScatterCaptionTag, kBonusCaptionTag, kWildCaptionTag})
        if (tag != wanted && image_) image_->removeChildByTag(tag, true);
    if (wanted == kBonusCaptionTag) addCaption(kBonusCaption, wanted);
    if (wanted == kScatterCaptionTag) addCaption(kScatterCaption, wanted);
    if (wanted == kWildCaptionTag) addCaption(kWildCaption, wanted);
}

void SymbolSprite::reset(bool fade) {
    // Must run before the mark is cleared, since an unforced stop skips unmarked cells.
    stopAnimation(false);
    if (showSymbolType_ == kSymbolDiamond && diamondLabel_)
        diamondLabel_->updateLabelNumber(0, GameUser::currentUser()->getCurrentDiamondCount(), false);
    symbolDelegate_ = nullptr;
    marked_ = false;
    if (!image_) return;
    image_->restoreCamera();
    image_->stopAllActions();
    // A marked cell is already back at 255 after the stop above, so the fade is seen only on
    // unmarked, dimmed cells, which go from 128 to 255.
    if (fade)
        image_->runAction(engine::FadeTo::create(kRestoreSeconds, 255));
    else
        image_->setOpacity(255);
}

// Runs on the cell, not on the picture, so stopping the picture's actions does not cancel it;
// stopAnimation removes it by its tag.
void SymbolSprite::endAfter(float seconds) {
    engine::Action* end = engine::Sequence::create(engine::DelayTime::create(seconds),
                                                   engine::CallFunc::create(this, callfunc_selector(SymbolSprite::animationEnd)));
    end->setTag(kAnimationEndTag);
    runAction(end);
}

// One turn takes 0.5 + 1.0 + 0.5 = 2 seconds, the same as kWildShowSeconds. The horizontal scale
// goes 0, 1, -1, 0, so the caption opens, swings over to its mirror image and closes. It gives no
// end call; the wild schedules that separately with endAfter.
void SymbolSprite::flipCaption(int tag) {
    engine::Sprite* caption = getCaption(tag);
    if (!caption) return;
    caption->stopAllActions();
    caption->setScale(0, 0.5f);
    caption->setVisible(true);
    caption->setOpacity(0);
    caption->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1, 0.9f), kCaptionRate),
                              engine::EaseOut::create(engine::FadeIn::create(0.5f), kCaptionRate)),
        engine::EaseInOut::create(engine::ScaleTo::create(1.0f, -1, 0.9f), kCaptionRate),
        engine::Spawn::create(engine::EaseIn::create(engine::ScaleTo::create(0.5f, 0, 0.5f), kCaptionRate),
                              engine::EaseOut::create(engine::FadeOut::create(0.5f), kCaptionRate))));
}

// Only wilds and plain symbols lead to animationEnd. The diamond, bonus and scatter branches
// return without scheduling it and ignore `quiet`, so a caller must not wait for the delegate on
// those cells.
void SymbolSprite::showPayAnimation(bool quiet, float minimum) {
    if (!marked_) return;
    // Clears isShowPay_ and payLineConnected_ along with any earlier animation, so both may be set
    // only after this call.
    stopAnimation(true);
    if (image_) image_->setOpacity(255);
    isShowPay_ = true;
    // A minimum of 0.2 is raised to 0.5 seconds; 1.2 stays 1.2.
    const float hold = std::max(minimum, kQuietMinimum);
    switch (trueSymbolType_) {
        case kSymbolDiamond: {
            if (image_) image_->setScale(1);
            // The stars belong to the game layer, so the cell's centre is handed over in world
            // space.
            const engine::Point centre = convertToWorldSpace({getContentSize().width / 2, getContentSize().height / 2});
            GameLayerServices* game = GameLayerServices::runningGameLayer();
            starFlightSeconds_ = game ? game->addFlyingStars(centre) : 0;
            return;
        }
        case kSymbolBonus:
        case kSymbolScatter:
            flipCaption(trueSymbolType_ == kSymbolBonus ? kBonusCaptionTag : kScatterCaptionTag);
            return;
        case kSymbolWild:
            payLineConnected_ = true;
            if (quiet) {
                if (engine::Sprite* caption = getCaption(kWildCaptionTag)) {
                    caption->setVisible(true);
                    caption->setScale(1);
                    caption->setOpacity(255);
                }
                endAfter(hold);
            } else {
                flipCaption(kWildCaptionTag);
                endAfter(kWildShowSeconds);
            }
            return;
        default: break;
    }
    payLineConnected_ = true;
    // Nothing moves here, so the end call is timed on the cell: after `hold` when quiet, or, when
    // the picture is missing, after the 2 seconds the moving version would take.
    if (quiet || !image_) {
        endAfter(quiet ? hold : kWildShowSeconds);
        return;
    }
    image_->setScale(1);
    // Becomes the last step of the picture's own sequence, so stopping the picture's actions drops
    // the end call as well.
    auto* done = engine::CallFunc::create(this, callfunc_selector(SymbolSprite::animationEnd));
    // Both branches last 2 seconds. The turning one also sets the projection of the shared
    // director, which reaches beyond this cell.
    if (trueSymbolType_ <= 8) {
        // The high symbols turn about their vertical axis while they breathe.
        engine::Director::getInstance()->setProjection(engine::Projection::TwoD);
        // One breath is 4 x 0.25 = 1 second, so two of them end together with the 2 second orbit
        // and `done` follows at once.
        auto* breathe = engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 1.1f, 1.05f)),
                                                 engine::EaseSineIn::create(engine::ScaleTo::create(0.25f, 1)),
                                                 engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 0.9f, 0.95f)),
                                                 engine::EaseSineIn::create(engine::ScaleTo::create(0.25f, 1)));
        image_->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::OrbitCamera::create(2.0f, 1, 0, 0, 360, 0, 0), engine::Repeat::create(breathe, 2)),
            done));
    } else {
        constexpr float rate = 0.55f;
        auto* breathe = engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.25f, 1.05f), rate),
                                                 engine::EaseOut::create(engine::ScaleTo::create(0.25f, 1), rate),
                                                 engine::EaseIn::create(engine::ScaleTo::create(0.25f, 0.95f), rate),
                                                 engine::EaseOut::create(engine::ScaleTo::create(0.25f, 1), rate));
        image_->runAction(engine::Sequence::create(engine::Repeat::create(breathe, 2), done));
    }
}

void SymbolSprite::stopCaption(int tag) {
    engine::Sprite* caption = getCaption(tag);
    if (!caption) return;
    // A turn can be cut off at any point, even mirrored or half faded, so scale and opacity are
    // restored along with the hiding.
    caption->stopAllActions();
    caption->setVisible(false);
    caption->setScale(1);
    caption->setOpacity(255);
}

void SymbolSprite::stopAnimation(bool force) {
    // Skipping unmarked cells keeps a dimmed cell from jumping to full opacity. The mark itself
    // survives a stop, so the win can be played again.
    if (!force && !marked_) return;
    wildSelected_ = false;
    isShowPay_ = false;
    // The end call waits either here or in the picture's sequence; both are cancelled, so a
    // stopped animation does not report.
    stopActionByTag(kAnimationEndTag);
    if (image_) {
        image_->stopAllActions();
        image_->setScale(1);
        image_->setOpacity(255);
        image_->restoreCamera();
    }
    payLineConnected_ = false;
    for (int tag : {kScatterCaptionTag, kBonusCaptionTag, kWildCaptionTag}) stopCaption(tag);
}

void SymbolSprite::fadeIn() {
    stopAnimation(false);
    if (!image_) return;
    image_->restoreCamera();
    image_->runAction(engine::FadeTo::create(kRestoreSeconds, 255));
}

void SymbolSprite::setNotPayAnimation() {
    // isShowPay_ stays true after animationEnd until the next stop, so a winner that has finished
    // is not dimmed either.
    if (isShowPay_ || !image_) return;
    image_->runAction(engine::FadeTo::create(kRestoreSeconds, kDimmedOpacity));
}

// Takes the node's position as the middle of the cell's bottom edge: a cell of 80 x 60 at (100,
// 200) has its centre at (100, 230) and its side middles at (60, 230) and (140, 230).
engine::Point SymbolSprite::getSymbolSpirtePosition() const { return getPosition() + engine::Point(0, getContentSize().height / 2); }

engine::Point SymbolSprite::getLeftMiddlePosition() const {
    return getPosition() + engine::Point(-getContentSize().width / 2, getContentSize().height / 2);
}

engine::Point SymbolSprite::getRightMiddlePosition() const {
    return getPosition() + engine::Point(getContentSize().width / 2, getContentSize().height / 2);
}

int SymbolSprite::getSymbolSize() const {
    // Tests the display type, not the true one, so the lower cells of a tall wild count as 1 and
    // only its head gives the full size.
    if (showSymbolType_ != kSymbolWild) return 1;
    Slots* machine = currentMachine();
    return machine ? machine->getSymbolWildSize() : 1;
}

// The delegate is not retained, so it must be cleared before its object goes away.
void SymbolSprite::animationEnd() {
    if (symbolDelegate_) symbolDelegate_->symbolAnimationDidEnd();
}
