#pragma once
// The pay-table editor of the current machine: one row per symbol type that pays (wild, bonus,
// scatter and the regular symbols, 1 to 13), one box per count the entry pays for, each, under the
// "5 IN A ROW" to "2 IN A ROW" headers. "Return" takes the table over only when every box
// reads as a whole number that fits an int: the new table is keyed by symbol type, as the
// shipped one, replaces the machine's pay table and drops the designed results found with the
// old one. A box that does not read turns red and nothing changes.

#include <vector>

#include "engine/core/Dictionary.h"
#include "engine/scene/EditBox.h"
#include "tools/screens/EditorParts.h"

class PayTableEditorAlert : public toolscreens::ToolAlert, public engine::EditBoxDelegate {
public:
    static PayTableEditorAlert* create();

    bool createView() override;
    // Checks every box; on success applies the table and closes. False when a box was refused.
    bool onReturnCallback();

    // One edited entry: the symbol type it stands for and a box per count it pays for (5 to
    // 2), each under its own count's header.
    struct Cell {
        int count = 0;
        engine::EditBox* box = nullptr;  // child
    };
    struct Row {
        int symbolType = 0;
        std::vector<Cell> cells;
    };
    [[nodiscard]] const std::vector<Row>& getRows() const { return rows_; }
    // The box of a symbol type's count (5 to 2), or null.
    [[nodiscard]] engine::EditBox* boxOf(int symbolType, int count) const;
    // The table the boxes give, or null when one is refused (those turn red).
    engine::Dictionary* readTable();

private:
    PayTableEditorAlert() = default;
    std::vector<Row> rows_;
};
