/*
 * Carries one jar through its single break or its closing reveal. A tap disables the jar, asks the
 * delegate which diamond it held, plays that colour's break, and reports back after kBreakSeconds.
 * The reveal takes its colour from the caller and reports nothing. Being enabled is what marks a
 * jar as unopened, so both paths rely on that flag.
 */
#include "scenes/bonus/Jar.h"

#include <string>

#include "config/VnResPoint.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "scenes/bonus/BonusLayout.h"
#include "ui/sound/GameSound.h"

Jar* Jar::createJar() {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("BonusGame/icon_jar.png");
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName("BonusGame/icon_jar_dow.png");
    engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName("hero/Symbol_15.png");
    if (!normal || !selected) return nullptr;
    auto* jar = new Jar();
    if (!jar->initWithImages(normal, selected, disabled, nullptr, nullptr)) {
        delete jar;
        return nullptr;
    }
    jar->setTarget(jar, menu_selector(Jar::onItem));
    jar->setCascadeOpacityEnabled(true);
    return engine::autoreleased(jar);
}

// Keeps the point as given, since onItem hands it to the delegate as the jar's place.
void Jar::setPosition(const engine::Point& point) {
    lastPosition_ = point;
    engine::MenuItemSprite::setPosition(point);
}

void Jar::onEnter() { engine::MenuItemSprite::onEnter(); }
void Jar::onExit() { engine::MenuItemSprite::onExit(); }

// Disabling comes before the delegate call, so the jar already counts as opened if showDiamond is
// called from there. The colour must be stored before addIcon, which builds the movement's name
// from it.
void Jar::onItem(engine::Ref*) {
    GameSound::sharedGameSound()->playEffect(SoundEffectBreakPot);
    setEnabled(false);
    if (delegate_) {
        diamondType_ = delegate_->jarWillActive(this, lastPosition_);
        addIcon(true);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kBreakSeconds), engine::CallFunc::create([this] {
                                           if (delegate_) delegate_->jarDidActive(this);
                                           if (engine::Node* burst = getChildByTag(kBreakTag)) burst->setVisible(false);
                                       })));
}

void Jar::showDiamond(int diamondType) {
    if (!isEnabled()) return;
    diamondType_ = diamondType;
    addIcon(false);
}

// A colour outside 1 to 4, such as the delegate's 0 for none, plays nothing, but onItem's timer
// still runs. Colour 3 plays ChestBreak3 on a tap and ChestBreak_Fade3 in the reveal.
void Jar::addIcon(bool opened) {
    if (diamondType_ < 1 || diamondType_ > 4) return;
    engine::Armature* burst = engine::Armature::create("ChestBreak");
    if (!burst) {
        // Without the animation a revealed jar still becomes disabled; a tapped one already is.
        if (!opened) setEnabled(false);
        return;
    }
    const engine::Size size = getContentSize();
    const engine::Point offset = bonus_layout::breakOffset();
    burst->setPosition(size.width / 2 + offset.x, size.height / 2 + offset.y);
    addChild(burst);
    const std::string index = std::to_string(diamondType_);
    if (opened) {
        burst->getAnimation()->play("ChestBreak" + index, -1, 0);
        startPoint_ = getPosition();
        burst->setTag(kBreakTag);
        burst->runAction(engine::Sequence::create(engine::DelayTime::create(kBreakSeconds), engine::RemoveSelf::create()));
    } else {
        burst->getAnimation()->play("ChestBreak_Fade" + index, -1, 0);
        setEnabled(false);
    }
}
