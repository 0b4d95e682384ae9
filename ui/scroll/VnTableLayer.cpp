/*
 * Keeps cells only for the rows that lie in the view and asks the data source for others as
 * scrolling uncovers them. reloadData reads the row count and heights, sizes the container and
 * rebuilds the cells; containerDidScroll runs the same refreshVisibleCells without a rebuild. Rows
 * are measured downwards from the content's top while the container's coordinates run upwards, so
 * positions are turned over with the content height. A touch highlights a row as pending, and its
 * release without a move in between selects it.
 */
#include "ui/scroll/VnTableLayer.h"

#include <algorithm>
#include <cmath>

namespace vantorel {

VnTableLayer* VnTableLayer::create(const engine::Size& viewSize) { return create(viewSize, nullptr); }

VnTableLayer* VnTableLayer::create(const engine::Size& viewSize, VnTableLayerDataSource* dataSource) {
    auto* table = new VnTableLayer();
    if (!table->init(viewSize, dataSource)) {
        delete table;
        return nullptr;
    }
    return engine::autoreleased(table);
}

bool VnTableLayer::init(const engine::Size& viewSize) { return init(viewSize, nullptr); }

bool VnTableLayer::init(const engine::Size& viewSize, VnTableLayerDataSource* dataSource) {
    if (!VnScrollLayer::init(viewSize, viewSize)) return false;
    setStyle(VnScrollLayerStyleVertical);
    rowHeight_ = kDefaultRowHeight;
    // With no rows a refresh finds nothing to show, so the data source is not asked for cells
    // before the first reload.
    rows_ = 0;
    setClipToBounds(true);
    dataSource_ = dataSource;
    return true;
}

// Entering a tree reloads each time, so changes made while the table was outside one show up here.
void VnTableLayer::onEnter() {
    VnScrollLayer::onEnter();
    reloadData();
}

void VnTableLayer::setRowHeight(float height) {
    // The height has to stay above 0, as visibleCellRowsInfo divides by it.
    rowHeight_ = height > 0 ? height : 1;
    if (getParent()) reloadData();
}

VnTableLayerCell* VnTableLayer::cellForRow(int row) const {
    auto it = visibleCells_.find(row);
    return it == visibleCells_.end() ? nullptr : it->second.get();
}

std::vector<int> VnTableLayer::visibleRows() const {
    std::vector<int> out;
    for (const auto& [row, cell] : visibleCells_) out.push_back(row);
    return out;
}

std::size_t VnTableLayer::reusableCellCount(const std::string& identifier) const {
    auto it = reusableCells_.find(identifier);
    return it == reusableCells_.end() ? 0 : it->second.size();
}

// Hands out the cell that has waited longest under the identifier. It comes back as it was left,
// contents and selection included, so the data source has to set both.
VnTableLayerCell* VnTableLayer::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusableCells_.find(identifier);
    if (it == reusableCells_.end() || it->second.empty()) return nullptr;
    engine::RefPtr<VnTableLayerCell> cell = it->second.front();
    it->second.erase(it->second.begin());
    // Pooled cells live only in the pool; hand this one over to the frame's pool until the data
    // source places it.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void VnTableLayer::reloadData() {
    rows_ = dataSource_ ? std::max(0, dataSource_->tableLayerNumberOfRows(this)) : 0;
    // An empty list means that all rows share rowHeight_; it is filled only when row 0 reports a
    // height of its own.
    rowSpans_.clear();
    float total = float(rows_) * rowHeight_;
    // A table without rows has no row 0 to ask about.
    if (rows_ > 0 && dataSource_->tableLayerHeightForRow(this, 0) >= 0) {
        float top = 0;
        for (int i = 0; i < rows_; ++i) {
            float h = dataSource_->tableLayerHeightForRow(this, i);
            // A single row may still ask for the table's height. This also keeps the spans in
            // rising order without gaps, which the search in visibleCellRowsInfo relies on.
            if (h < 0) h = rowHeight_;
            rowSpans_.push_back({top, top + h, i});
            top += h;
        }
        total = top;
    }
    const engine::Size view = getBoundSize();
    // The content is at least one point taller than the view: 3 rows of 44 in a view of 200 give
    // 201, not 132.
    const float height = total < view.height + 1 ? view.height + 1 : total;
    engine::Node* container = getContainer();
    container->setContentSize({view.width, height});
    // The content's top shows: at once on the first load, later only if the rows fell below it.
    const float topShown = view.height - height;
    // Going from 10 rows of 44 to 6 in a view of 200, topShown rises from -240 to -64. A container
    // still at -240 would show empty space above row 0, so it moves to -64.
    if (!loaded_ || container->getPositionY() < topShown) container->setPositionY(topShown);
    loaded_ = true;
    refreshVisibleCells(true);
}

// With content of 440, the container at -100 and a view of 200, the view covers 140 to 340 from
// the content's top. Rows of 44 then start at floor(140 / 44) = 3 and end with row 7, whose top is
// 308; row 8 would begin at 352.
std::vector<VnTableCellRowPosInfo> VnTableLayer::visibleCellRowsInfo() const {
    std::vector<VnTableCellRowPosInfo> out;
    const engine::Node* container = getContainer();
    const float contentHeight = container->getContentSize().height;
    const float y = container->getPositionY();
    const float viewTop = contentHeight + y - getBoundSize().height;  // from the content's top
    const float viewBottom = contentHeight + y;
    if (rowSpans_.empty()) {
        int first = int(std::floor(viewTop / rowHeight_));
        // Pulled down past its top, the content starts below the view's upper edge and viewTop is
        // negative, which would give rows below 0.
        first = std::max(first, 0);
        for (int i = first; i < rows_ && float(i) * rowHeight_ <= viewBottom; ++i)
            out.push_back({float(i) * rowHeight_, float(i + 1) * rowHeight_, i});
        return out;
    }
    std::size_t i = 0;
    while (i < rowSpans_.size() && rowSpans_[i].bottom <= viewTop) ++i;
    for (; i < rowSpans_.size() && rowSpans_[i].top <= viewBottom; ++i) out.push_back(rowSpans_[i]);
    return out;
}

// Builds the new set of shown cells beside the old one, then pools the old cells that are not in
// it. With reload, each visible row is asked for again; otherwise cells already shown are kept
// untouched.
void VnTableLayer::refreshVisibleCells(bool reload) {
    // The data source is called below and may scroll or reload the table; such a nested refresh
    // returns here, so the maps do not change under the loops.
    if (refreshing_) return;
    refreshing_ = true;
    // Holds the table until the end, in case a call to the data source drops the last other
    // reference to it.
    engine::RefPtr<VnTableLayer> keep(this);
    // Emptied before the data source is asked, so a reload does not build rows from cells pooled
    // earlier.
    if (reload) reusableCells_.clear();
    engine::Node* container = getContainer();
    const float contentHeight = container->getContentSize().height;
    const float width = getBoundSize().width;

    std::map<int, engine::RefPtr<VnTableLayerCell>> shown;
    for (const VnTableCellRowPosInfo& span : visibleCellRowsInfo()) {
        auto it = visibleCells_.find(span.row);
        if (!reload && it != visibleCells_.end()) {
            shown[span.row] = it->second;
            continue;
        }
        VnTableLayerCell* cell = dataSource_ ? dataSource_->tableLayerCellForRow(this, span.row) : nullptr;
        // The row stays out of the shown set, so the data source is asked for it again at the next
        // refresh.
        if (!cell) continue;
        // From the top-down span to the container's upward axis: in content of 440, row 3 ends at
        // 176 and its cell sits at 264.
        cell->setPosition(0, contentHeight - span.bottom);
        cell->setContentSize({width, span.bottom - span.top});
        if (cell->getParent() != container) {
            // A node has one parent at a time. Detaching without clean-up leaves the cell's
            // running actions in place.
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            container->addChild(cell);
        }
        shown[span.row] = cell;
    }

    // Cells that nobody dequeued are let go here, so the pool holds just those that leave the view
    // in this refresh, ready for the next one.
    reusableCells_.clear();
    for (auto& entry : visibleCells_) {
        // A named reference, not a structured binding: lambdas may not capture those in C++20.
        const engine::RefPtr<VnTableLayerCell>& cell = entry.second;
        // Compares cells, not row numbers, because a reload may return a shown cell for a
        // different row; pooling it would take it off the screen.
        const bool stays = std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return s.second == cell; });
        if (stays) continue;
        // The pool's reference keeps the cell alive once the container and the old map have let go
        // of it.
        reusableCells_[cell->getReuseIdentifier()].push_back(cell);
        cell->removeFromParentAndCleanup(true);
    }
    visibleCells_ = std::move(shown);
    refreshing_ = false;
}

// --- touches -----------------------------------------------------------------------------------

bool VnTableLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // A row is pressed only once the scroll layer took the touch.
    if (!VnScrollLayer::ccTouchBegan(touch, event)) return false;
    // Cell bounding boxes are in their parent's coordinates, so the touch is converted to the
    // container's space.
    const engine::Point p = getContainer()->convertTouchToNodeSpace(touch);
    for (auto& [row, cell] : visibleCells_) {
        if (!cell->boundingBox().containsPoint(p)) continue;
        pendingRow_ = row;
        // Remembered so that clearPending takes back only a highlight made by this touch.
        pendingRowWasSelected_ = cell->getIsSelected();
        cell->setSelected(true, true);
        break;
    }
    return true;
}

void VnTableLayer::clearPending(bool unselect) {
    if (pendingRow_ < 0) return;
    if (unselect && !pendingRowWasSelected_)
        if (VnTableLayerCell* cell = cellForRow(pendingRow_)) cell->setSelected(false, true);
    pendingRow_ = -1;
}

void VnTableLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Any reported move turns the press into a scroll. The highlight goes before the scroll layer
    // handles the move and cells may be recycled.
    clearPending(true);
    VnScrollLayer::ccTouchMoved(touch, event);
}

void VnTableLayer::ccTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<VnTableLayer> keep(this);  // the delegate may take the table down
    if (pendingRow_ >= 0 && tableDelegate_) tableDelegate_->tableLayerDidSelectedRow(this, pendingRow_);
    // Follows the delegate call, so the row is still highlighted while the delegate runs. A
    // selection the delegate makes on this row's cell is undone here unless the row was selected
    // before the touch.
    clearPending(true);
    VnScrollLayer::ccTouchEnded(touch, event);
}

void VnTableLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event) {
    clearPending(true);
    VnScrollLayer::ccTouchCancelled(touch, event);
}

}  // namespace vantorel
