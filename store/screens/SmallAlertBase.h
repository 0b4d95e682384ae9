#pragma once
// What the four small alerts (locked machine, download, rating, settings) share: they slide in
// from the top, sit at touch priority -148 so that they also work when opened inside another
// alert, carry a title from the game's text table and a close button, and load their texture
// sets when made and drop them when they go.

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/board/CCAlertBase.h"

class SmallAlertBase : public CCAlertBase {
public:
    static constexpr int kSmallAlertTouchPriority = -148;

    bool load() override;
    void unload() override;

protected:
    SmallAlertBase() = default;
    // Builds `alert` on the standard frame of `frameImage` (drawn twice, the left copy mirrored)
    // with its texture sets; null when the frame cannot be drawn.
    template <class Alert>
    static Alert* createSmallAlert(Alert* alert, const char* frameImage, std::initializer_list<const char*> textureSets);
    // The common part of createView: the base alert, the slide from the top, the touch
    // priority, the title of `titleKey` and the close button (which runs closeButtonPressed).
    bool createSmallView(const char* titleKey);
    // The close button's action; plain closing unless an alert does more.
    virtual void closeButtonPressed() { dismiss(true); }

private:
    std::vector<std::string> textureSets_;
};

template <class Alert>
Alert* SmallAlertBase::createSmallAlert(Alert* alert, const char* frameImage,
                                        std::initializer_list<const char*> textureSets) {
    for (const char* set : textureSets) alert->textureSets_.emplace_back(set);
    engine::NodeRGBA* frame = createMirroredBackground(frameImage);
    if (!frame) {
        delete alert;
        return nullptr;
    }
    return buildAlert(alert, frame);
}
