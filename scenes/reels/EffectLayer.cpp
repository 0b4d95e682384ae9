/*
 * Plays a queue of win effects, one at a time, on a single layer that swallows touches. setEffect
 * clears the previous pieces, dims the screen and builds either a tier container or a two-word
 * banner; when that has arrived, effectSpriteShowActionDone starts the particles and the count.
 * Both countEnded_ and particlesEnded_ must be set before endWhenDone arms the dismissal. The
 * fade-out leads to effectDidEnd, which starts the next queued effect on the same layer or, with
 * none left, tells the delegate.
 */
#include "scenes/reels/EffectLayer.h"

#include "config/VnResolutionHelper.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "model/data/GameUser.h"
#include "scenes/common/ResValues.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/CCParticleUtil.h"
#include "ui/sound/GameSound.h"

using engine::Point;

namespace {

constexpr const char* kLetters = "EffectABC/";
constexpr const char* kLetterTexture = "GameLayer/EffectABC.pvr.ccz";
constexpr const char* kFiveOfAKindPicture = "GameLayer/Effect_5kind.pvr.ccz";
constexpr const char* kBannerBackground = "Common/bg_win_effect.pvr.ccz";
constexpr const char* kCoinTexture = "particle_coins_1.png";
// Draw order on the layer: dim 0, banner background 1, container and banner words 3, coin
// particles 4, comets 10.
constexpr int kEffectZ = 3;
constexpr int kCometZ = 10;
// This is an order inside the win panel, not on the layer, so it does not compete with the coin
// particles.
constexpr int kCoinCountZ = 4;
// Keys of the timers an effect runs on the layer.
constexpr const char* kFiveOfAKindTimer = "effect.fiveOfAKindCount";
constexpr const char* kCometTimer = "effect.cometCount";
constexpr const char* kParticleTimer = "effect.particles";
constexpr const char* kDismissTimer = "effect.dismiss";

bool isBanner(EffectType type) { return type == EffectTypeFreeSpins || type == EffectTypeBonusGame; }

float backgroundScale() { return vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale(); }

bool onSmallIPhone() {
    return vantorel::VnResolutionHelper::sharedResolutionHelper()->getResolutionType() == vantorel::kVnResolution640x960;
}

// A banner or title word with its letters pulled together by the given offsets (base design).
vantorel::VnLabelSpriteFrame* word(const char* text, std::initializer_list<float> offsets) {
    // The list holds one offset per gap, so one fewer than the characters: "YOUGOT" takes five.
    // The strings have no spaces; a positive offset opens the break between words, as the 40 after
    // "YOU" does.
    vantorel::VnLabelSpriteFrame* label = vantorel::VnLabelSpriteFrame::create(text, kLetters, kLetterTexture);
    std::vector<Point> spacing;
    for (float x : offsets) spacing.emplace_back(scenes::resNumber(x), 0);
    label->setCharacterOffset(spacing);
    return label;
}

}  // namespace

EffectLayer* EffectLayer::createWithType(EffectType type) {
    auto* layer = new EffectLayer();
    if (!layer->initWithType(type)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

EffectLayer::~EffectLayer() {
    // Art gathered by the effects played on this layer is released here, not between effects.
    // Names ending in ".pvr.ccz" are single pictures taken straight from the texture cache; the
    // others were loaded through CCLayerBoard and go back the same way. The size test keeps size()
    // - 8 from wrapping round on a short name.
    for (const std::string& name : atlases_) {
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".pvr.ccz") == 0)
            engine::TextureCache::getInstance()->removeTextureForKey(name);
        else
            CCLayerBoard::unloadTextureForKey(name.c_str());
    }
}

bool EffectLayer::initWithType(EffectType type) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    ignoreAnchorPointForPosition(false);
    setCascadeOpacityEnabled(true);
    setEffect(type);
    // The effect being played stays at the front of the queue until effectDidEnd pops it, so the
    // opening one must be queued too, although setEffect has already started it.
    queue_.push_back(type);
    return true;
}

void EffectLayer::registerWithTouchDispatcher() {
    // The last argument asks the dispatcher to swallow claimed touches. As ccTouchBegan claims
    // each one, delegates that come later in priority order get none while the layer is up.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool EffectLayer::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

// Only queues: the effect starts when effectDidEnd reaches it. It must therefore be pushed before
// the last effect has ended, as nothing else reads the queue.
void EffectLayer::pushANewEffect(EffectType type) { queue_.push_back(type); }

void EffectLayer::loadAtlas(const char* name) {
    CCLayerBoard::loadTextureForKey(name);
    atlases_.insert(name);
}

void EffectLayer::clearEffectNodes() {
    // coinLabel_ is missing from this list because it sits inside container_ and goes with it; it
    // only needs its pointer reset below. Removing with cleanup also stops the nodes' actions,
    // some of which call back into this layer.
    for (engine::Node* node : std::initializer_list<engine::Node*>{dimLayer_, container_, texts_[0], texts_[1], background_,
                                                                   coinParticles_, comets_[0], comets_[1]})
        if (node) node->removeFromParentAndCleanup(true);
    dimLayer_ = nullptr;
    container_ = nullptr;
    coinLabel_ = nullptr;
    texts_[0] = texts_[1] = nullptr;
    background_ = nullptr;
    coinParticles_ = nullptr;
    comets_[0] = comets_[1] = nullptr;
    // A timer left over from the previous effect would otherwise set the new effect's flags or
    // dismiss it too early.
    for (const char* timer : {kFiveOfAKindTimer, kCometTimer, kParticleTimer, kDismissTimer}) unschedule(timer);
}

void EffectLayer::setEffect(EffectType type) {
    // The order matters: old actions, nodes and timers go first, then the flags are reset, so that
    // no late callback can mark the new effect as ended.
    stopAllActions();
    clearEffectNodes();
    effectType_ = type;
    particlesEnded_ = false;
    countEnded_ = false;
    breathing_ = false;
    ending_ = false;
    // The previous effect's dismissal faded the whole layer to 0, and with cascading opacity the
    // new pieces would stay invisible.
    setOpacity(255);

    GameSound* sound = GameSound::sharedGameSound();
    if (type == EffectTypeFiveOfAKind) {
        sound->playEffect(SoundEffectFiveOfAKind);
    } else {
        loadAtlas("GameLayer/EffectWin");
        switch (type) {
            case EffectTypeBigWin: sound->playEffect(SoundEffectBigWin); loadAtlas("GameLayer/EffectWinBig"); break;
            case EffectTypeMegaWin: sound->playEffect(SoundEffectMegaWin); loadAtlas("GameLayer/EffectWinMega"); break;
            case EffectTypeSuperWin: sound->playEffect(SoundEffectSuperWin); loadAtlas("GameLayer/EffectWinSuper"); break;
            case EffectTypeFreeSpins: sound->playEffect(SoundEffectFreeSpin); break;
            case EffectTypeBonusGame: sound->playEffect(SoundEffectBonusGame); break;
            default: break;
        }
    }
    // The amount is read when the effect starts, not when it was queued, so a waiting effect shows
    // the spin reward current at that moment.
    winAmount_ = GameUser::currentUser()->getRewardCurrentSpin();

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dimLayer_ = engine::LayerColor::create({0, 0, 0, 255}, win.width, win.height);
    dimLayer_->ignoreAnchorPointForPosition(false);
    dimLayer_->setAnchorPoint({0.5f, 0.5f});
    dimLayer_->setPosition(win.width / 2, win.height / 2);
    dimLayer_->setOpacity(0);
    addChild(dimLayer_, 0);
    dimLayer_->runAction(engine::FadeTo::create(0.4f, kDimOpacity));

    if (isBanner(type))
        buildBanner(type);
    else
        buildTierContainer(type);
}

void EffectLayer::buildTierContainer(EffectType type) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float centreY = scenes::resPoint({0, 870}, {0, 728}).y;
    container_ = engine::NodeRGBA::create();
    container_->setCascadeOpacityEnabled(true);
    container_->setAnchorPoint({0.5f, 0.5f});
    container_->setPosition(win.width / 2, centreY);
    if (type == EffectTypeFiveOfAKind) {
        // The name is recorded by hand because Sprite::create loads the picture itself, without
        // loadAtlas; the destructor still has to release it.
        atlases_.insert(kFiveOfAKindPicture);
        if (engine::Sprite* picture = engine::Sprite::create(kFiveOfAKindPicture)) container_->addChild(picture);
    } else {
        // Returns null when the frame is missing, so each piece is optional and callers test the
        // result before adjusting it.
        auto add = [&](const char* frame, const Point& at, int z) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
            if (sprite) {
                sprite->setPosition(at);
                container_->addChild(sprite, z);
            }
            return sprite;
        };
        add("icon_circle.png", scenes::resPoint(0, 300), 0);
        if (engine::Sprite* glow = add("bg_effect.png", {0, 0}, -1)) glow->setScale(10);
        add("title_effect_right.png", scenes::resPoint(380, 105), 0);
        if (engine::Sprite* left = add("title_effect_right.png", scenes::resPoint(-380, 105), 0)) left->setFlipX(true);
        vantorel::VnLabelSpriteFrame* title = type == EffectTypeMegaWin    ? word("MEGAW", {-55, -65, -70, -40})
                                              : type == EffectTypeSuperWin ? word("SUPERW", {-55, -62, -75, -40})
                                                                           : word("BIGW", {-65, -75, 25});
        if (type == EffectTypeMegaWin || type == EffectTypeSuperWin) title->setScale(0.9f);
        title->setAnchorPoint({0.5f, 0.5f});
        container_->addChild(title, 1, kTitleTag);
        // coinLabel_ is made only if the panel exists. Without it the pointer stays null and
        // effectSpriteShowActionDone ends the count itself.
        if (engine::Sprite* panel = add("bg_win.png", {container_->getContentSize().width / 2, scenes::resNumber(-280)}, 0)) {
            panel->setCascadeOpacityEnabled(true);
            coinLabel_ = CCAnimateLabel::create("0", "NumCoins/", "GameLayer/EffectWin.pvr.ccz");
            coinLabel_->setAnchorPoint({0.5f, 0.5f});
            coinLabel_->setPosition(scenes::resPoint({710, 127}, {680, 127}));
            // The label reports the end of its count to this layer through
            // animatedLabelDidUpdated; that report is what sets countEnded_ for a win that counts
            // up.
            coinLabel_->setDelegate(this);
            coinLabel_->setDuration(kCountSeconds);
            coinLabel_->setPerfectWidth(scenes::resNumber(540));
            coinLabel_->setCharacterOffset(engine::Point(scenes::resNumber(-5), 0));
            coinLabel_->setLabelFormat(LabelFormatInteger);
            coinLabel_->setOpacity(0);
            coinLabel_->setScale(0.5f);
            panel->addChild(coinLabel_, kCoinCountZ);
            coinLabel_->runAction(engine::EaseSineIn::create(
                engine::Spawn::create(engine::FadeTo::create(0.5f, 255), engine::ScaleTo::create(0.5f, 1))));
            if (engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("icon_gold_effect.png")) {
                coins->setPosition(scenes::resPoint({350, 127}, {340, 127}));
                panel->addChild(coins);
            }
        }
    }
    container_->setScale(0.5f);
    container_->setOpacity(0);
    addChild(container_, kEffectZ);
    // The container grows from 0.5 to 1.05 in 0.15 s and settles at 1 in 0.3 s, while the fade
    // takes 0.5 s. The spawn lasts as long as its longer part, so the callback comes after 0.5 s,
    // with the container at full size and opacity.
    container_->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::Spawn::create(
            engine::FadeTo::create(0.5f, 255),
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.05f)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 1))))),
        engine::CallFunc::create(this, callfunc_selector(EffectLayer::effectSpriteShowActionDone))));
}

void EffectLayer::buildBanner(EffectType type) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float centreY = scenes::resPoint({0, 870}, {0, 728}).y;
    const bool bonus = type == EffectTypeBonusGame;
    atlases_.insert(kBannerBackground);
    background_ = engine::Sprite::create(kBannerBackground);
    if (background_) {
        background_->setPosition(win.width / 2, centreY);
        background_->setScale(10 * backgroundScale());
        background_->setOpacity(0);
        addChild(background_, 1);
        background_->runAction(engine::FadeIn::create(bonus ? 1.0f : 0.5f));
    }
    texts_[0] = bonus ? word("BONUSGAME", {-55, -83, -47, -66, 25, -75, -51, -51})
                      : word("YOUGOT", {-105, -80, 40, -55, -55});
    texts_[1] = bonus ? word("ACTIVATED!", {-90, -50, -50, -52, -120, -100, -55, -55, -20})
                      : word("FREESPINS!", {-65, -75, -62, 40, -60, -68, -53, -68, -10});
    // On the 640x960 resolution the words shrink by a further tenth: 0.85 becomes 0.765 for the
    // bonus game and 0.9 becomes 0.81 for free spins.
    const float scale = (bonus ? 0.85f : 0.9f) * (onSmallIPhone() ? 0.9f : 1.0f);
    const float gap = scenes::resNumber(20);
    const float skew = scenes::resNumber(30);
    for (int i = 0; i < 2; ++i) {
        vantorel::VnLabelSpriteFrame* text = texts_[i];
        const bool left = i == 0;
        text->setScale(scale);
        // The left word is anchored at its right edge and starts at x 0, the right word at its
        // left edge and starts at the window's width, so both begin just outside the screen. They
        // stop one gap either side of the middle, on the same line, and lose their skew on the
        // way.
        text->setAnchorPoint({left ? 1.0f : 0.0f, 0.5f});
        text->setPosition(left ? 0 : win.width, centreY);
        text->setSkewX(left ? skew : -skew);
        addChild(text, kEffectZ);
        auto* arrive = engine::EaseBackInOut::create(engine::Spawn::create(
            engine::MoveTo::create(0.5f, {win.width / 2 + (left ? -gap : gap), centreY}), engine::SkewTo::create(0.5f, 0, 0)));
        // Both words take 0.5 s, but only the left one calls back; a second call would add another
        // pair of comets and another set of timers' work.
        if (left)
            text->runAction(engine::Sequence::create(
                arrive, engine::CallFunc::create(this, callfunc_selector(EffectLayer::effectSpriteShowActionDone))));
        else
            text->runAction(arrive);
    }
}

void EffectLayer::addCoinParticles(const char* file, const Point& at) {
    coinParticles_ = engine::ParticleSystem::create(file);
    // A missing particle file costs only the picture: the effect's end hangs on timers and the
    // count, not on this node.
    if (!coinParticles_) return;
    if (engine::Texture2D* coin = engine::TextureCache::getInstance()->addImage(kCoinTexture)) coinParticles_->setTexture(coin);
    coinParticles_->setScale(0.8f * backgroundScale());
    // The particles are a child of the layer, not of the container, so they need layer coordinates
    // and do not follow the container's scaling.
    coinParticles_->setPosition(at);
    addChild(coinParticles_, kEffectZ + 1);
}

void EffectLayer::addComets() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float rise = scenes::resNumber(130);
    // The comets start 0.7 of the width from the middle and fly 1.4 widths, crossing each other's
    // way: in a window 1000 wide the left one goes from -200 to 1200 and the right one from 1200
    // to -200.
    const Point starts[2] = {{win.width / 2 - 0.7f * win.width, win.height / 2 - rise},
                             {win.width / 2 + 0.7f * win.width, win.height / 2 + rise}};
    for (int i = 0; i < 2; ++i) {
        comets_[i] = CCParticleUtil::createWithParticleType(ParticleTypeStarComet);
        if (!comets_[i]) continue;
        comets_[i]->setPosition(starts[i]);
        addChild(comets_[i], kCometZ);
        comets_[i]->runAction(engine::EaseIn::create(
            engine::MoveBy::create(kCometSeconds, {i == 0 ? 1.4f * win.width : -1.4f * win.width, 0}), 0.8f));
    }
    // The banner's count ends after the comets' flight, whether or not they could be made.
    scheduleOnce([this](float) { countDidEnd(); }, kCometTimer, kCometSeconds + kAfterComets);
}

void EffectLayer::effectSpriteShowActionDone() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    switch (effectType_) {
        case EffectTypeFreeSpins:
        case EffectTypeBonusGame: addComets(); break;
        case EffectTypeMegaWin: addCoinParticles("CoinsRadiation.plist", container_->getPosition()); break;
        case EffectTypeSuperWin:
        case EffectTypeFiveOfAKind:
            addCoinParticles("CoinsRain.plist", {win.width / 2, win.height + scenes::resNumber(100)});
            break;
        default: addCoinParticles("CoinsFountain.plist", container_->getPosition()); break;
    }
    // This effect has no coin label, so a timer stands in for the count's end.
    if (effectType_ == EffectTypeFiveOfAKind) scheduleOnce([this](float) { countDidEnd(); }, kFiveOfAKindTimer, kFiveOfAKindCount);
    scheduleOnce([this](float) { willEndParticle(); }, kParticleTimer, kParticleSeconds);
    if (coinLabel_) {
        coinLabel_->updateLabelNumber(0, winAmount_, true);
        GameSound::sharedGameSound()->playEffect(SoundEffectCoinsEffect);
        // A count with nothing to count reports no end; the effect must end all the same.
        if (!coinLabel_->isCounting()) countDidEnd();
    } else if (!isBanner(effectType_) && effectType_ != EffectTypeFiveOfAKind) {
        countDidEnd();  // the tier pieces are missing: nothing to wait for
    }
    if (effectType_ == EffectTypeFiveOfAKind && container_) {
        // The pulse begins by shrinking to 0.95 in 0.3 s; breathe then swings to 1.05, back to
        // 0.95 and so on, 0.6 s each, until breathing_ is cleared.
        breathing_ = true;
        breatheScale_ = 1.05f;
        container_->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, 0.95f)),
                                                       engine::CallFunc::create(this, callfunc_selector(EffectLayer::breathe))));
    }
}

void EffectLayer::breathe() {
    // Reached at the end of a swing after dismissSprite cleared the flag. Dismissing from here
    // means the closing scale starts only when no breathing scale is still running on the
    // container.
    if (!breathing_) return dismissSprite();
    const float target = breatheScale_;
    breatheScale_ = target > 1 ? 0.95f : 1.05f;
    container_->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.6f, target)),
                                                   engine::CallFunc::create(this, callfunc_selector(EffectLayer::breathe))));
}

void EffectLayer::willEndParticle() {
    particlesEnded_ = true;
    endWhenDone();
}

void EffectLayer::countDidEnd() {
    countEnded_ = true;
    endWhenDone();
}

void EffectLayer::animatedLabelDidUpdated(CCAnimateLabel* label) {
    if (label == coinLabel_) countDidEnd();
}

void EffectLayer::endWhenDone() {
    // The count and the particle timer may finish in either order, and countDidEnd may be called
    // more than once; ending_ lets the dismissal be armed a single time per effect.
    if (!countEnded_ || !particlesEnded_ || ending_) return;
    ending_ = true;
    // Stopping only ends the emission, so coins already in the air finish their flight during the
    // linger.
    if (coinParticles_) coinParticles_->stopSystem();
    scheduleOnce([this](float) { dismissSprite(); }, kDismissTimer,
                 effectType_ == EffectTypeFiveOfAKind ? kFiveOfAKindLinger : kLinger);
}

void EffectLayer::dismissSprite() {
    // For five of a kind the first call only asks the breathing to stop, so the real dismissal can
    // come up to one swing of 0.6 s later, through breathe.
    if (breathing_) {
        breathing_ = false;  // the breathing step comes back here when its swing is over
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (isBanner(effectType_)) {
        for (int i = 0; i < 2; ++i)
            if (texts_[i]) texts_[i]->runAction(engine::MoveBy::create(kDismissSeconds, {i == 0 ? -win.width : win.width, 0}));
        if (background_) background_->runAction(engine::FadeOut::create(kDismissSeconds));
    } else if (container_) {
        container_->runAction(engine::EaseOut::create(engine::ScaleTo::create(kDismissSeconds, 1.2f), 0.5f));
    }
    if (dimLayer_) dimLayer_->runAction(engine::FadeTo::create(kDismissSeconds, 0));
    setOpacity(250);
    // The pieces' exits and this fade all last kDismissSeconds, so effectDidEnd runs once they are
    // out of view. It is the layer's own action, and so does not depend on which pieces exist.
    runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::FadeTo::create(kDismissSeconds, 0)),
                                       engine::CallFunc::create(this, callfunc_selector(EffectLayer::effectDidEnd))));
}

void EffectLayer::effectDidEnd() {
    // The front entry is the effect that has just ended. With two queued, the second starts here
    // and the delegate hears nothing until that one ends as well.
    if (!queue_.empty()) queue_.pop_front();
    if (!queue_.empty()) return setEffect(queue_.front());
    // This stays the last statement, so nothing here touches the layer after the delegate has had
    // its chance to remove it.
    if (delegate_) delegate_->effectLayerDidFinished(this);
}
