/*
 * Builds a sample alert in one of two variants, chosen by the pushed flag. The factory stores the
 * animation type and the flag, and createView reads both to pick the title, the close action and
 * the second button. A first alert dismisses itself or pushes a second one; the pushed one can
 * only pop itself, from either button. The win label stays still until alertShown starts its
 * count, so whoever shows an alert calls that afterwards, as pushSecond does.
 */
#include "ui/gallery/GallerySampleAlert.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "ui/gallery/GalleryParts.h"

namespace {
const char* const kTypeNames[] = {"None", "Pop", "Left", "Top", "Right", "Bottom", "Fade", "Flash"};
}

GallerySampleAlert* GallerySampleAlert::create(CCAlertAnimationType type, bool pushed) {
    CCLayerBoard::loadTextureForKey(kFrameAtlas);
    engine::NodeRGBA* frame = createMirroredBackground(std::string(kFrameAtlas) + ".png");
    if (!frame) frame = gallery::picture("", {540, 356}, {90, 20, 40, 255});
    auto* alert = new GallerySampleAlert();
    // Both fields are set before buildAlert, because createView reads them when it chooses texts
    // and buttons.
    alert->type_ = type;
    alert->pushed_ = pushed;
    return buildAlert(alert, frame);
}

bool GallerySampleAlert::load() {
    loadTextureForKey(kFrameAtlas);
    loadTextureForKey("GameLayer/GameLayer");
    return true;
}

void GallerySampleAlert::unload() {
    // The gallery keeps its atlases for every alert it opens; they go with the gallery.
}

bool GallerySampleAlert::createView() {
    // A second call must stop here, or the title, label and buttons would be added twice.
    if (getLayerCreated()) return true;
    CCAlertBase::createView();
    setAnimationType(type_);
    const engine::Size size = getBackgroundNode()->getContentSize();
    const int named = type_ >= 0 && type_ <= 7 ? type_ : 0;

    // The + operators bind tighter than ?:, so a pushed alert is titled just "Pushed alert", while
    // type 3 gives "Alert 3: Top".
    engine::Node* title = gallery::caption(pushed_ ? std::string("Pushed alert") : std::string("Alert ") +
                                                                                  std::to_string(named) + ": " +
                                                                                  kTypeNames[named],
                                           gallery::kTitleFont);
    title->setPosition(size.width / 2, size.height * 0.82f);
    addChild(title, 2);

    winLabel_ = CCAnimateLabel::create("0.00", "GameLayer/NumWin/", "GameLayer/GameLayer.pvr.ccz");
    winLabel_->setPosition(size.width / 2, size.height * 0.55f);
    winLabel_->setPerfectWidth(size.width * 0.7f);
    addChild(winLabel_, 2);

    engine::Menu* menu = getMenu();
    engine::MenuItem* close = gallery::button("common/btn_close_nor.png", "common/btn_close_dow.png", "",
                                              [this] { pushed_ ? popAlert(CCAlertAnimationTypeRight) : dismiss(true); },
                                              {60, 60});
    close->setPosition(size.width - 50, size.height - 50);
    menu->addChild(close);
    engine::MenuItem* second =
        pushed_ ? gallery::button("PromptAlert/btn_blue_nor.png", "PromptAlert/btn_blue_dow.png", "Back",
                                  [this] { popAlert(CCAlertAnimationTypeRight); })
                : gallery::button("PromptAlert/btn_blue_nor.png", "PromptAlert/btn_blue_dow.png", "Push",
                                  [this] { pushSecond(); });
    second->setPosition(size.width / 2, size.height * 0.22f);
    menu->addChild(second);
    return true;
}

// Needs createView to have run, since winLabel_ is null until then. The target lies below 100000,
// so the default format keeps its decimals and the count ends on "98,765.43".
void GallerySampleAlert::alertShown() { winLabel_->updateLabelNumber(0, 98765.43, true); }

void GallerySampleAlert::pushSecond() {
    GallerySampleAlert* next = create(CCAlertAnimationTypeRight, true);
    if (!next) return;
    next->setLastKeypadDelegate(this);
    pushAlert(next, CCAlertAnimationTypeRight);
    next->alertShown();
}
