#pragma once
// One row of the settings list on its bar: a caption and its control. Music, sound effects (and
// the local-notification switch no row shows) are two-state toggles, blue with a tick when on,
// red with a cross when off; support and rating are blue buttons; the version row shows the
// running app version in digit pictures. Switch changes stay in memory until the next save.

#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "ui/scroll/VnTableLayerCell.h"
#include "ui/sound/GameSound.h"

enum ItemType : int {
    ItemTypeMusic = 0,
    ItemTypeSound = 1,
    ItemTypeSupport = 2,
    ItemTypeRate = 3,
    ItemTypeVersion = 4,
    ItemTypeLocalNotification = 5,  // the action exists; no row shows it
};

class SettingItem : public vantorel::VnTableLayerCell {
public:
    // Touches of the row's control, served before the list's own (which follows drags).
    static constexpr int kControlTouchPriority = -150;

    static SettingItem* create(const std::string& identifier, const engine::Size& size);

    // Shows the row of a type (a reused row drops what it showed before).
    void setItemType(ItemType type);
    [[nodiscard]] ItemType getItemType() const { return type_; }
    // The track the music switch starts when it is turned on.
    void setBgm(SoundBackground track) { bgm_ = track; }
    [[nodiscard]] SoundBackground getBgm() const { return bgm_; }
    // The control takes touches only while the alert is enabled.
    void setControlEnabled(bool enabled);

    // What touching the control does: flip a switch, send the support mail or rate.
    void itemAction();
    // The switch of a toggle row as the settings hold it now (false for other rows).
    [[nodiscard]] bool isSwitchOn() const;
    [[nodiscard]] engine::MenuItem* getControl() const { return control_; }
    [[nodiscard]] engine::Menu* getControlMenu() const { return menu_; }
    [[nodiscard]] engine::Node* getCaption() const { return caption_; }

private:
    SettingItem() = default;
    bool initWithSize(const std::string& identifier, const engine::Size& size);
    [[nodiscard]] bool isToggle() const;
    // Shows a toggle's state on its faces.
    void showSwitch();
    void flipSwitch();

    ItemType type_ = ItemTypeVersion;
    SoundBackground bgm_ = SoundBackgroundNone;
    engine::Size rowSize_;
    engine::Menu* menu_ = nullptr;             // children
    engine::Node* caption_ = nullptr;
    engine::Node* value_ = nullptr;            // the version digits
    engine::MenuItemSprite* control_ = nullptr;  // item of the menu
    engine::Sprite* icon_ = nullptr;            // on the control
};
