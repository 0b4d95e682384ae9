#pragma once
// A vertical scroll layer that builds its rows lazily from a data source and recycles row cells
// by reuse identifier: the settings list. Rows run from the top; clipping is on.

#include <map>
#include <string>
#include <vector>

#include "ui/scroll/VnScrollLayer.h"
#include "ui/scroll/VnTableLayerCell.h"

namespace vantorel {

class VnTableLayer;

// Every row has the table's row height.
inline constexpr float kVnTableLayerSameRowHeight = -1.0f;

class VnTableLayerDataSource {
public:
    virtual ~VnTableLayerDataSource() = default;
    virtual int tableLayerNumberOfRows(VnTableLayer* table) = 0;
    // The cell of a row (usually dequeued for reuse first); null leaves the row empty.
    virtual VnTableLayerCell* tableLayerCellForRow(VnTableLayer* table, int row) = 0;
    // Points; kVnTableLayerSameRowHeight for the table's row height. Asked for row 0 first: a
    // height of 0 or more there means every row has its own.
    virtual float tableLayerHeightForRow(VnTableLayer* table, int row) { return kVnTableLayerSameRowHeight; }
};

class VnTableLayerDelegate {
public:
    virtual ~VnTableLayerDelegate() = default;
    virtual void tableLayerDidSelectedRow(VnTableLayer* table, int row) {}
};

// A row's span from the top of the content, for rows of their own heights.
struct VnTableCellRowPosInfo {
    float top = 0;     // points from the content's top
    float bottom = 0;
    int row = 0;
};

class VnTableLayer : public VnScrollLayer {
public:
    static constexpr float kDefaultRowHeight = 44;

    static VnTableLayer* create(const engine::Size& viewSize);
    static VnTableLayer* create(const engine::Size& viewSize, VnTableLayerDataSource* dataSource);

    bool init(const engine::Size& viewSize) override;
    using VnScrollLayer::init;
    virtual bool init(const engine::Size& viewSize, VnTableLayerDataSource* dataSource);
    // Asks the data source again and rebuilds every shown cell.
    virtual void reloadData();
    // The first pooled cell of the identifier, taken out of the pool; null when there is none.
    virtual VnTableLayerCell* dequeueReusableCellWithIdentifier(const std::string& identifier);

    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void containerDidScroll() override { refreshVisibleCells(false); }

    void setTableDataSource(VnTableLayerDataSource* dataSource) { dataSource_ = dataSource; }
    [[nodiscard]] VnTableLayerDataSource* getTableDataSource() const { return dataSource_; }
    void setTableDelegate(VnTableLayerDelegate* delegate) { tableDelegate_ = delegate; }
    [[nodiscard]] VnTableLayerDelegate* getTableDelegate() const { return tableDelegate_; }
    // 0 or less becomes 1; reloads when the table is in a tree.
    void setRowHeight(float height);
    [[nodiscard]] float getRowHeight() const { return rowHeight_; }
    [[nodiscard]] int getNumberOfRows() const { return rows_; }
    // The shown cell of a row, or null.
    [[nodiscard]] VnTableLayerCell* cellForRow(int row) const;
    // Rows with a shown cell, in order.
    [[nodiscard]] std::vector<int> visibleRows() const;
    // Cells waiting for reuse under an identifier.
    [[nodiscard]] std::size_t reusableCellCount(const std::string& identifier) const;

protected:
    VnTableLayer() = default;
    void refreshVisibleCells(bool reload);

private:
    // Rows that lie in the view now, with their spans from the content's top.
    [[nodiscard]] std::vector<VnTableCellRowPosInfo> visibleCellRowsInfo() const;
    void clearPending(bool unselect);

    float rowHeight_ = kDefaultRowHeight;  // points
    int rows_ = 0;
    VnTableLayerDataSource* dataSource_ = nullptr;  // not retained
    VnTableLayerDelegate* tableDelegate_ = nullptr;  // not retained
    std::map<std::string, std::vector<engine::RefPtr<VnTableLayerCell>>> reusableCells_;
    std::map<int, engine::RefPtr<VnTableLayerCell>> visibleCells_;
    std::vector<VnTableCellRowPosInfo> rowSpans_;  // only for rows of their own heights
    int pendingRow_ = -1;                          // row pressed, -1 none
    bool pendingRowWasSelected_ = false;
    bool loaded_ = false;                          // the first reload happened
    bool refreshing_ = false;                      // guards refreshes started from inside one
};

}  // namespace vantorel
