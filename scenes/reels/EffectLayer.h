#pragma once
// The full-screen win effects: big, mega and super win with a coin count-up and coin
// particles, five of a kind, and the free-spin and bonus banners with two comets. The layer
// darkens the screen and swallows every touch while it plays; effects asked for meanwhile wait
// in its queue and play one after another. When the queue has played out the delegate is told.
//
// An effect ends when its count has ended and its particles have had their second: the coin
// count reaching the win, five of a kind after 2 s, the banners 0.5 s after the comets' flight
// would have ended (whether or not the comets could be made).

#include <deque>
#include <set>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/reels/EffectType.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/CCAnimateLabelDelegate.h"
#include "ui/label/VnLabelSpriteFrame.h"

class EffectLayer : public engine::Layer, public CCAnimateLabelDelegate {
public:
    static constexpr int kTouchPriority = -149;
    static constexpr int kTitleTag = 100;
    static constexpr std::uint8_t kDimOpacity = 180;
    static constexpr float kCountSeconds = 3.0f;         // coin count-up
    static constexpr float kParticleSeconds = 1.0f;      // particles before the effect may end
    static constexpr float kFiveOfAKindCount = 2.0f;     // five of a kind has no count: it ends after this
    static constexpr float kCometSeconds = 0.618f;       // a comet's flight across the banner
    static constexpr float kAfterComets = 0.5f;          // the banner's count ends this long after it
    static constexpr float kFiveOfAKindLinger = 1.2f;    // from the end to the dismissal
    static constexpr float kLinger = 1.5f;
    static constexpr float kDismissSeconds = 0.2f;

    // Null for a type outside EffectType.
    static EffectLayer* createWithType(EffectType type);
    ~EffectLayer() override;
    bool initWithType(EffectType type);

    void pushANewEffect(EffectType type);
    [[nodiscard]] bool isEffectQueueEmpty() const { return queue_.empty(); }

    void animatedLabelDidUpdated(CCAnimateLabel* label) override;
    [[nodiscard]] virtual EffectLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(EffectLayerDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] virtual EffectType getEffectType() const { return effectType_; }
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // What is on screen, for tests and tools.
    [[nodiscard]] engine::Node* getContainer() const { return container_; }
    [[nodiscard]] CCAnimateLabel* getCoinLabel() const { return coinLabel_; }
    [[nodiscard]] vantorel::VnLabelSpriteFrame* getText(int i) const { return texts_[i]; }
    [[nodiscard]] engine::Sprite* getEffectBackground() const { return background_; }
    [[nodiscard]] engine::ParticleSystem* getCoinParticles() const { return coinParticles_; }
    [[nodiscard]] engine::LayerColor* getDimLayer() const { return dimLayer_; }
    [[nodiscard]] int getWinAmount() const { return winAmount_; }
    [[nodiscard]] bool isParticlesEnded() const { return particlesEnded_; }
    [[nodiscard]] bool isCountEnded() const { return countEnded_; }
    [[nodiscard]] bool isBreathing() const { return breathing_; }

private:
    EffectLayer() = default;
    void setEffect(EffectType type);
    void clearEffectNodes();
    void loadAtlas(const char* name);
    void buildTierContainer(EffectType type);
    void buildBanner(EffectType type);
    void effectSpriteShowActionDone();
    void addCoinParticles(const char* file, const engine::Point& at);
    void addComets();
    void willEndParticle();
    void countDidEnd();
    // Lets the effect go once both its count and its particles have ended.
    void endWhenDone();
    void breathe();
    void dismissSprite();
    void effectDidEnd();

    EffectLayerDelegate* delegate_ = nullptr;  // not retained
    EffectType effectType_ = EffectTypeBigWin;
    engine::LayerColor* dimLayer_ = nullptr;        // children of this layer, replaced per effect
    engine::NodeRGBA* container_ = nullptr;
    CCAnimateLabel* coinLabel_ = nullptr;
    vantorel::VnLabelSpriteFrame* texts_[2] = {nullptr, nullptr};
    engine::Sprite* background_ = nullptr;
    engine::ParticleSystem* coinParticles_ = nullptr;
    engine::ParticleSystem* comets_[2] = {nullptr, nullptr};
    int winAmount_ = 0;
    bool particlesEnded_ = false;
    bool countEnded_ = false;
    bool breathing_ = false;
    bool ending_ = false;        // the end has been scheduled for this effect
    float breatheScale_ = 1.05f; // the next breathing target
    std::deque<EffectType> queue_;  // the playing effect first
    std::set<std::string> atlases_;  // atlases and pictures to release with the layer
};
