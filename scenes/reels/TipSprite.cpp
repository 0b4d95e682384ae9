/*
 * Shows one line of localized text with numbers filled in, plus a small symbol picture for pay
 * lines. Each call to updataTips starts by hiding the picture, so it reappears only when a pay
 * line names a symbol whose frame is loaded. init has to run first, as create does, because the
 * picture is used without a null check.
 */
#include "scenes/reels/TipSprite.h"

#include <cstdio>

#include "config/VnLocalizedString.h"
#include "engine/scene/SpriteFrame.h"
#include "model/data/GameUser.h"
#include "scenes/common/TextFormat.h"

namespace {

std::string localized(const char* key) {
    engine::String* text = vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, TipSprite::kTextTable);
    // A missing key gives empty text instead of failing.
    return text ? text->getString() : std::string();
}

}  // namespace

TipSprite* TipSprite::create() {
    auto* tip = new TipSprite();
    if (!tip->init()) {
        delete tip;
        return nullptr;
    }
    return engine::autoreleased(tip);
}

bool TipSprite::init() {
    if (!Node::init()) return false;
    label_ = vantorel::VnLabelBMFont::create("Good luck!", kFont);
    if (label_) addChild(label_);
    icon_ = engine::Sprite::create();
    icon_->setAnchorPoint({1, 0.5f});
    icon_->setVisible(false);
    addChild(icon_);
    return true;
}

void TipSprite::updataTips(TipType type, int a, int b, SymbolType symbol) {
    // Done before the switch, so even an unknown type hides the picture, while the old text stays.
    icon_->setVisible(false);
    std::string text;
    switch (type) {
        case TipTypeNormal: text = scenes::formatNumbers(localized("GameTip.Normal"), {GameUser::currentUser()->getLineCount()}); break;
        case TipTypeWin: text = scenes::formatNumbers(localized("GameTip.Win"), {b}); break;
        case TipTypeFreeSpins: text = scenes::formatNumbers(localized("GameTip.FreeSpins"), {a}); break;
        // Whole coins only: a pay of 250 hundredths shows as 2, and 99 shows as 0.
        case TipTypePayLine: text = scenes::formatNumbers(localized("GameTip.Payline"), {a, b / 100}); break;
        default: return;
    }
    if (label_) label_->setString(text);
    if (type != TipTypePayLine || symbol == kSymbolNone) return;
    char frame[32];
    std::snprintf(frame, sizeof frame, "hero/Small_%d.png", int(symbol));
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(frame)) return;
    icon_->setDisplayFrame(frames->spriteFrameByName(frame));
    icon_->setScale(kIconScale);
    // The picture is anchored at its right middle, so this puts it directly left of the centred
    // text: a label 300 wide at scale 1 gives x = -150.
    icon_->setPosition(-(label_ ? label_->getContentSize().width * label_->getScaleX() : 0) / 2, 0);
    icon_->setVisible(true);
}
