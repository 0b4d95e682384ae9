/*
 * Lays out the settings frame and serves as the data source of its own table, which asks back here
 * for the row count and the cells. The track and the enabled state reach the rows in two ways:
 * they are pushed at once to the visible rows, and set again on each cell as it is handed out.
 * Until createView has built the table, the setters only store their value and getItem finds
 * nothing.
 */
#include "store/screens/SettingAlert.h"

#include <algorithm>

#include "store/screens/AlertParts.h"

SettingAlert* SettingAlert::create() {
    return createSmallAlert(new SettingAlert(), kFrameImage, {kSettingAtlas, kFrameAtlas});
}

bool SettingAlert::createView() {
    if (getLayerCreated()) return true;
    createSmallView("Title.Setting");
    const engine::Size size = getBackgroundNode()->getContentSize();
    // Rows as high as their bar; the five fill the frame under the title.
    rowSize_ = storescreens::frameSprite("SettingAlert/item_bar.png")->getContentSize();
    if (rowSize_.width <= 0 || rowSize_.height <= 0) rowSize_ = {size.width * 0.8f, size.height * 0.16f};
    // Caps the row so that five fit in 78% of the frame: at a frame height of 500 a 90-high bar
    // gives rows of 78, and the list runs from 25 up to 415.
    rowSize_.height = std::min(rowSize_.height, size.height * 0.78f / kRowCount);
    table_ = vantorel::VnTableLayer::create({rowSize_.width, rowSize_.height * kRowCount}, this);
    table_->setRowHeight(rowSize_.height);
    table_->setTouchPriority(kListTouchPriority);
    table_->setPosition((size.width - rowSize_.width) / 2, size.height * 0.05f);
    addChild(table_, 2);
    return true;
}

void SettingAlert::setEnabled(bool enabled) {
    SmallAlertBase::setEnabled(enabled);
    if (!table_) return;
    for (int row : table_->visibleRows())
        if (auto* item = dynamic_cast<SettingItem*>(table_->cellForRow(row))) item->setControlEnabled(enabled);
}

void SettingAlert::setBgm(SoundBackground track) {
    bgm_ = track;
    if (!table_) return;
    for (int row : table_->visibleRows())
        if (auto* item = dynamic_cast<SettingItem*>(table_->cellForRow(row))) item->setBgm(track);
}

SettingItem* SettingAlert::getItem(ItemType type) const {
    if (!table_) return nullptr;
    for (int row : table_->visibleRows())
        if (auto* item = dynamic_cast<SettingItem*>(table_->cellForRow(row)); item && item->getItemType() == type)
            return item;
    return nullptr;
}

int SettingAlert::tableLayerNumberOfRows(vantorel::VnTableLayer*) { return kRowCount; }

vantorel::VnTableLayerCell* SettingAlert::tableLayerCellForRow(vantorel::VnTableLayer* table, int row) {
    auto* item = dynamic_cast<SettingItem*>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!item) item = SettingItem::create(kCellIdentifier, rowSize_);
    if (!item) return nullptr;
    // The row index is the enum value, so the order of ItemType is the order on screen.
    item->setItemType(ItemType(row));
    item->setBgm(bgm_);
    item->setControlEnabled(isEnabled());
    return item;
}
