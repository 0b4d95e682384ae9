#pragma once
// A layer that follows the host's banner ad: between a "will show" and the next "will dismiss"
// notification the subclass is told to use its ad layout, otherwise its normal layout.

#include "engine/scene/Layer.h"

namespace vantorel {

// Posted by the ad control when the host is about to show or take away the banner.
inline constexpr const char* kNotificationWillShowBannerAd = "kNotificationWillShowBannerAd";
inline constexpr const char* kNotificationWillDismissBannerAd = "kNotificationWillDismissBannerAd";

class VnAdLayer : public engine::Layer {
public:
    bool init() override;
    void onEnter() override;
    // Drops every notification observer of this layer, not only the two banner ones.
    void onExit() override;

    virtual void willChangeToAdUI() = 0;
    virtual void willChangeToNormalUI() = 0;
    virtual void willShowAd(engine::Ref* object);
    virtual void willDismissAd(engine::Ref* object);

    [[nodiscard]] bool isAdLayoutActive() const { return adLayoutActive_; }

protected:
    VnAdLayer() = default;
    // The key this layer's observers are registered under in the notification centre.
    [[nodiscard]] const void* notificationTarget() const { return static_cast<const engine::Node*>(this); }

private:
    bool adLayoutActive_ = false;  // a banner is on screen
};

}  // namespace vantorel
