#pragma once
// The settings: a list of five rows (music, sound effects, support mail, rating, version) on
// the settings frame. Selecting a row does nothing; the controls inside the rows act. The
// music row starts the alert's background music (setBgm) when switched on.

#include "store/screens/SettingItem.h"
#include "store/screens/SmallAlertBase.h"
#include "ui/scroll/VnTableLayer.h"

class SettingAlert : public SmallAlertBase, public vantorel::VnTableLayerDataSource {
public:
    static constexpr const char* kSettingAtlas = "Common/SettingAlert";
    static constexpr const char* kFrameAtlas = "Common/bg_alert_1";
    static constexpr const char* kFrameImage = "Common/bg_alert_1.pvr.ccz";
    static constexpr const char* kCellIdentifier = "cellIdentifier";
    static constexpr int kRowCount = 5;
    // The list sits between the alert (-148) and the row controls (-150).
    static constexpr int kListTouchPriority = -149;

    static SettingAlert* create();
    bool createView() override;
    void setEnabled(bool enabled) override;

    // Handed to every row, also to rows already shown.
    void setBgm(SoundBackground track);
    [[nodiscard]] SoundBackground getBgm() const { return bgm_; }
    [[nodiscard]] vantorel::VnTableLayer* getTable() const { return table_; }
    // The shown row of a type, or null.
    [[nodiscard]] SettingItem* getItem(ItemType type) const;

    int tableLayerNumberOfRows(vantorel::VnTableLayer* table) override;
    vantorel::VnTableLayerCell* tableLayerCellForRow(vantorel::VnTableLayer* table, int row) override;

private:
    SettingAlert() = default;

    SoundBackground bgm_ = SoundBackgroundNone;
    vantorel::VnTableLayer* table_ = nullptr;  // child (in the background)
    engine::Size rowSize_;
};
