/*
 * Builds a coin emitter above the window and, on request, a dark layer behind it. Both are
 * children of the node, so they go when it removes itself. Stopping ends the emission, fades the
 * shadow and starts the timed removal.
 */
#include "ui/effect/CoinsRainNode.h"

#include "config/VnResNumber.h"
#include "config/VnResolutionHelper.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"

namespace {
// 60 % of the full 255.
constexpr std::uint8_t kShadowOpacity = 153;
// Below the particles, which are added at the default order of 0.
constexpr int kShadowZ = -1;
}  // namespace

CoinsRainNode* CoinsRainNode::create() {
    auto* node = new CoinsRainNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool CoinsRainNode::init() {
    if (!engine::Node::init()) return false;
    particles_ = engine::ParticleSystem::create(kParticleFile);
    if (!particles_) return true;  // no rain to show; the node still works
    if (engine::Texture2D* coin = engine::TextureCache::getInstance()->addImage(kCoinTexture)) particles_->setTexture(coin);
    // Centred above the window's top edge; the 50 points are laid out per resolution.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float above = vantorel::VnResNumber::create({{vantorel::kVnResolution1536x2048, 50.0f},
                                                       {vantorel::kVnResolutionBaseDesign, 50.0f}})
                            ->floatValue();
    // In a window of 2048 by 1536 with an offset of 50, the emitter sits at (1024, 1586).
    particles_->setPosition(win.width / 2, win.height + above);
    particles_->setScale(vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale());
    addChild(particles_);
    return true;
}

void CoinsRainNode::addShadow() {
    if (!shadow_) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        shadow_ = engine::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
        addChild(shadow_, kShadowZ);
    }
    // A fade still running from removeShadow() would go on changing the opacity against the new
    // one.
    shadow_->stopAllActions();
    shadow_->setOpacity(0);
    shadow_->runAction(engine::EaseSineOut::create(engine::FadeTo::create(1.0f, kShadowOpacity)));
}

void CoinsRainNode::removeShadow() {
    if (!shadow_) return;
    shadow_->stopAllActions();
    // The fade-out starts from full shadow even when the fade-in was only part of the way.
    shadow_->setOpacity(kShadowOpacity);
    shadow_->runAction(engine::FadeTo::create(0.2f, 0));
}

void CoinsRainNode::stopParticle() {
    if (particles_) {
        particles_->stopSystem();
        particles_->setAutoRemoveOnFinish(true);
    }
    removeShadow();
    // The delay leaves the coins already in the air time to fall before the node takes them away
    // with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay), engine::RemoveSelf::create()));
}
