/*
 * Builds the in-game menu and answers its buttons. create() makes the frame, and createView()
 * turns a table of icon, text key and handler into the rows, then adds the close button. Three
 * handlers open another alert through showInside(), on top of this one, which stays open. The
 * other two dismiss this alert, and returnLobbyLayer_ tells whoever reads it afterwards whether
 * the player asked for the lobby or just closed the menu.
 */
#include "scenes/game/PauseAlert.h"

#include <string>

#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "scenes/game/GameLayout.h"
#include "scenes/game/PayTableAlert.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"
#include "ui/label/VnLabelBMFont.h"

using game_layout::number;
using game_layout::point;
using vantorel::kVnResolution1536x2048;
using vantorel::kVnResolutionBaseDesign;

namespace {

constexpr const char* kGameText = "Text/GameText.plist";

struct Row {
    const char* icon;
    const char* textKey;
    engine::SEL_MenuHandler handler;
};

// Returns a string of its own, so callers need not care how long the localized text object lives.
std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, kGameText)->getCString();
}

// The row's bar with the blue button (normal or pressed) at its left.
engine::Sprite* rowFace(const char* button, float buttonX) {
    // Each face of a row needs a bar of its own, so createView() calls this twice per row. Without
    // either picture there is no face, and the alert is not built.
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("PauseAlert/item_bar.png");
    engine::Sprite* blue = engine::Sprite::createWithSpriteFrameName(button);
    if (!bar || !blue) return nullptr;
    blue->setPosition(buttonX, bar->getContentSize().height / 2);
    bar->addChild(blue);
    return bar;
}

}  // namespace

PauseAlert* PauseAlert::create() {
    engine::NodeRGBA* background = createMirroredBackground("Common/bg_alert_1.pvr.ccz");
    if (!background) return nullptr;
    return buildAlert(new PauseAlert(), background);
}

void PauseAlert::onEnterTransitionDidFinish() { CCAlertBase::onEnterTransitionDidFinish(); }

bool PauseAlert::load() {
    loadTextureForKey("GameLayer/PauseAlert");
    return true;
}

void PauseAlert::unload() {
    // The frame's texture is named in create(), not in load(), but it is released here with the
    // rest.
    unloadTextureForKey("GameLayer/PauseAlert");
    unloadTextureForKey("Common/bg_alert_1");
}

bool PauseAlert::createView() {
    // A second call finds the view built and adds nothing twice.
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeTop);
    // The order here is the order on screen from the top, and the index getRow() takes.
    const Row kRows[kRowCount] = {
        {"PauseAlert/icon_store.png", "Setting.Store", menu_selector(PauseAlert::onStoreCallback)},
        {"PauseAlert/icon_setting.png", "Setting.Options", menu_selector(PauseAlert::onSettingCallback)},
        {"PauseAlert/icon_help.png", "Setting.PayTable", menu_selector(PauseAlert::onPaytableCallback)},
        {"PauseAlert/icon_return.png", "Setting.Back", menu_selector(PauseAlert::onReturnCallback)},
    };
    const float w = getBackgroundNode()->getContentSize().width;
    const float y0 = number({{kVnResolution1536x2048, 835}, {kVnResolutionBaseDesign, 745}});
    const float buttonX = number({{kVnResolution1536x2048, 287}, {kVnResolutionBaseDesign, 287}});
    const bool english = vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeEnglish;
    for (int i = 0; i < kRowCount; ++i) {
        engine::Sprite* normal = rowFace("PauseAlert/btn_blue_nor.png", buttonX);
        engine::Sprite* selected = rowFace("PauseAlert/btn_blue_dow.png", buttonX);
        if (!normal || !selected) return false;
        auto* item = engine::MenuItemSprite::create(normal, selected, nullptr, this, kRows[i].handler);
        const float barHeight = item->getContentSize().height;
        // The icon sits on the item, not on a face, so one icon serves both the normal and the
        // pressed state. A row can do without its icon.
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kRows[i].icon)) {
            icon->setPosition(buttonX, barHeight / 2);
            item->addChild(icon, 1);
        }
        // Rows stack edge to edge: with y0 = 745 and a bar 100 points high they stand at 745, 645,
        // 545 and 445. The text below is a child of the alert, not of the item, and so needs the
        // same y.
        const float y = y0 - float(i) * barHeight;
        item->setPosition(w / 2, y);
        getMenu()->addChild(item);
        rows_[i] = item;
        if (vantorel::VnLabelBMFont* text = vantorel::VnLabelBMFont::create(localized(kRows[i].textKey), "Font/Setting.fnt")) {
            if (!english) text->setLetterKerning(5);
            text->setAnchorPoint({0, 0.5f});
            text->setPosition(number({{kVnResolution1536x2048, 520}, {kVnResolutionBaseDesign, 520}}), y);
            addChild(text, kTextZ);
        }
    }

    closeButton_ = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("common/btn_close_nor.png"),
                                                  engine::Sprite::createWithSpriteFrameName("common/btn_close_dow.png"),
                                                  nullptr, this, menu_selector(PauseAlert::onCloseCallback));
    if (closeButton_) {
        closeButton_->setPosition(point({{kVnResolution1536x2048, {1328, 920}}, {kVnResolutionBaseDesign, {1314, 822}}}));
        // A menu of its own lets the close button have a touch priority apart from the rows.
        engine::Menu* closeMenu = engine::Menu::createWithItem(closeButton_);
        closeMenu->setPosition(0, 0);
        closeMenu->setHandlerPriority(kCloseTouchPriority);
        addChild(closeMenu, kTextZ);
    }
    return true;
}

void PauseAlert::showInside(CCAlertBase* alert) {
    if (!alert) return;  // a screen that cannot be built is simply not shown
    alert->setLastKeypadDelegate(this);
    alert->showInNode(this, true);
}

void PauseAlert::onStoreCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    showInside(StoreAlert::create(StoreAlertTabTypeCoins));
}

void PauseAlert::onSettingCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    SettingAlert* settings = SettingAlert::create();
    // The null check is needed for this call; showInside() makes its own.
    if (settings) settings->setBgm(SoundBackgroundGame);
    showInside(settings);
}

void PauseAlert::onPaytableCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    showInside(PayTableAlert::create());
}

void PauseAlert::onReturnCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    // Set before dismiss(), so that anything run by the closing already sees the choice.
    returnLobbyLayer_ = true;
    dismiss(false);
}

void PauseAlert::onCloseCallback(engine::Ref*) {
    playEffect(SoundEffectButton);
    dismiss(true);
}
