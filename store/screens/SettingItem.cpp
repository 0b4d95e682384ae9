/*
 * Builds a table row in two stages: initWithSize makes the bar and the menu that every type
 * shares, and setItemType then fills in the caption and the control, again each time the row is
 * reused. A touch goes from the control's callback to itemAction, which flips a switch or calls
 * out to mail or rating. Switch state is not kept in the row; it is read from AppSetting whenever
 * the faces are drawn, so the setting has to be written before showSwitch runs.
 */
#include "store/screens/SettingItem.h"

#include <algorithm>

#include "config/AppSetting.h"
#include "config/VnLocalizedString.h"
#include "engine/scene/Label.h"
#include "kit/VnGameCommon.h"
#include "kit/VnUmengHelper.h"
#include "model/data/AppInfo.h"
#include "model/data/DataSource.h"
#include "store/screens/AlertParts.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/label/VnLabelSpriteFrame.h"
#include "ui/menu/CCIgnoreMoveMenu.h"

using storescreens::frameSprite;

namespace {

constexpr const char* kRowFont = "Font/Setting.fnt";

const char* captionKey(ItemType type) {
    switch (type) {
        case ItemTypeMusic: return "Setting.Music";
        case ItemTypeSound: return "Setting.Sound";
        case ItemTypeSupport: return "Setting.Support";
        case ItemTypeRate: return "Setting.Rate";
        case ItemTypeVersion: return "Setting.Version";
        case ItemTypeLocalNotification: return nullptr;
    }
    // Reached only by a value outside the enum; setItemType turns a null key into an empty
    // caption.
    return nullptr;
}

engine::Node* rowCaption(const std::string& text) {
    // Falls back to a plain text label when the bitmap font label cannot be made.
    if (auto* label = vantorel::VnLabelBMFont::create(text, kRowFont, -1, engine::TextHAlignment::Left)) return label;
    return engine::LabelTTF::create(text, "", 24);
}

std::string kitText(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key)->getString();
}

}  // namespace

SettingItem* SettingItem::create(const std::string& identifier, const engine::Size& size) {
    auto* item = new SettingItem();
    if (!item->initWithSize(identifier, size)) {
        delete item;
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool SettingItem::initWithSize(const std::string& identifier, const engine::Size& size) {
    if (!VnTableLayerCell::init(identifier)) return false;
    rowSize_ = size;
    setContentSize(size);
    // A 90-high bar in a 78-high row gets the scale 0.832 and is drawn 74.88 high; a bar that
    // already fits keeps its height, because the scale stops at 1.
    engine::Sprite* bar = frameSprite("SettingAlert/item_bar.png");
    bar->setPosition(size.width / 2, size.height / 2);
    // Rows may be lower than their bar on short frames; a small gap keeps the bars apart.
    if (bar->getContentSize().height > 0) bar->setScaleY(std::min(1.0f, size.height * 0.96f / bar->getContentSize().height));
    addChild(bar, -10);
    // The list follows drags that start on a control, so the control's menu does not swallow.
    menu_ = CCIgnoreMoveMenu::create();
    menu_->setPosition(0, 0);
    menu_->setHandlerPriority(kControlTouchPriority);
    addChild(menu_, 10);
    return true;
}

bool SettingItem::isToggle() const {
    return type_ == ItemTypeMusic || type_ == ItemTypeSound || type_ == ItemTypeLocalNotification;
}

// Switches the whole menu rather than the control, so it also works on a version row, which has no
// control, and the state outlasts a change of type.
void SettingItem::setControlEnabled(bool enabled) { menu_->setEnabled(enabled); }

void SettingItem::setItemType(ItemType type) {
    // Stored first, because isToggle and showSwitch below read the member and not the parameter.
    type_ = type;
    for (engine::Node** node : {&caption_, &value_}) {
        if (*node) (*node)->removeFromParentAndCleanup(true);
        *node = nullptr;
    }
    // The control goes with the menu's children and the icon goes with the control, so both
    // pointers are cleared here. Otherwise showSwitch would try to remove an icon that belonged to
    // the row's previous content.
    menu_->removeAllChildrenWithCleanup(true);
    control_ = nullptr;
    icon_ = nullptr;

    const float midY = rowSize_.height / 2;
    const char* key = captionKey(type);
    caption_ = rowCaption(key ? storescreens::gameText(key) : std::string());
    caption_->setAnchorPoint({0, 0.5f});
    caption_->setPosition(rowSize_.width * 0.08f, midY);
    addChild(caption_, 1);

    if (type == ItemTypeVersion) {
        value_ = vantorel::VnLabelSpriteFrame::create(AppInfo::currentAppVersion(), "SettingAlert/VerNum/",
                                                      "Common/SettingAlert.pvr.ccz");
        // Anchored at its right edge, so a longer version number grows to the left and the margin
        // of 8% matches the caption's on the other side.
        value_->setAnchorPoint({1, 0.5f});
        value_->setPosition(rowSize_.width * 0.92f, midY);
        addChild(value_, 1);
        return;
    }
    control_ = engine::MenuItemSprite::create(frameSprite("SettingAlert/btn_blue_nor.png"),
                                              frameSprite("SettingAlert/btn_blue_dow.png"));
    control_->setPosition(rowSize_.width * 0.86f, midY);
    control_->setCallback([this](engine::Ref*) { itemAction(); });
    menu_->addChild(control_);
    if (isToggle()) {
        // Replaces the blue faces given at creation with those of the current setting and adds the
        // matching icon.
        showSwitch();
    } else {
        icon_ = frameSprite(type == ItemTypeSupport ? "SettingAlert/icon_mail.png" : "SettingAlert/icon_rate.png");
        icon_->setPosition(control_->getContentSize().width / 2, control_->getContentSize().height / 2);
        control_->addChild(icon_, 5);
    }
}

bool SettingItem::isSwitchOn() const {
    AppSetting* setting = AppSetting::currentAppSetting();
    switch (type_) {
        case ItemTypeMusic: return setting->getIsBackgroundSoundOn();
        case ItemTypeSound: return setting->getIsEffectSoundOn();
        case ItemTypeLocalNotification: return setting->getIsLocalNotificationOn();
        default: return false;
    }
}

void SettingItem::showSwitch() {
    const bool on = isSwitchOn();
    // Only the pictures of the existing control change. A flip runs inside that control's own
    // callback, so rebuilding the row here would remove the control while it is still handling the
    // touch.
    control_->setNormalImage(frameSprite(on ? "SettingAlert/btn_blue_nor.png" : "SettingAlert/btn_red_nor.png"));
    control_->setSelectedImage(frameSprite(on ? "SettingAlert/btn_blue_dow.png" : "SettingAlert/btn_red_dow.png"));
    if (icon_) icon_->removeFromParentAndCleanup(true);
    icon_ = frameSprite(on ? "SettingAlert/icon_hook.png" : "SettingAlert/icon_x.png");
    icon_->setPosition(control_->getContentSize().width / 2, control_->getContentSize().height / 2);
    control_->addChild(icon_, 5);
}

void SettingItem::flipSwitch() {
    AppSetting* setting = AppSetting::currentAppSetting();
    switch (type_) {
        case ItemTypeMusic: {
            // The new state is stored before the sound starts or stops. The track is the one last
            // given to setBgm, and stays SoundBackgroundNone if none was given.
            const bool on = !setting->getIsBackgroundSoundOn();
            setting->setIsBackgroundSoundOn(on);
            if (on)
                GameSound::sharedGameSound()->playBackground(bgm_, true);
            else
                GameSound::sharedGameSound()->stopBackground();
            break;
        }
        case ItemTypeSound: setting->setIsEffectSoundOn(!setting->getIsEffectSoundOn()); break;
        case ItemTypeLocalNotification: setting->setIsLocalNotificationOn(!setting->getIsLocalNotificationOn()); break;
        // Leaves before showSwitch, which uses the control without a check and would fail on a
        // version row.
        default: return;
    }
    showSwitch();
}

void SettingItem::itemAction() {
    // Requested before the flip, so the click of the sound switch itself comes while the old
    // effect setting still holds.
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
    switch (type_) {
        case ItemTypeMusic:
        case ItemTypeSound:
        case ItemTypeLocalNotification: flipSwitch(); break;
        case ItemTypeSupport:
            vantorel::VnGameCommon::sendSupportMail(kitText("Support").c_str(), kitText("SupportMessage").c_str(),
                                                    kitText("Send").c_str());
            break;
        case ItemTypeRate:
            vantorel::VnGameCommon::openRateUrl();
            // Marked as soon as the rating page is requested; nothing here learns whether a rating
            // was given.
            DataSource::sharedDataSource()->getAppInfo()->setDidRate(true);
            vantorel::VnUmengHelper::event("Rate_In_SetttingAlert");
            break;
        case ItemTypeVersion: break;
    }
}
