#pragma once

#include "platform/ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

// A height that asks the table for its own choice: rowHeight for rows; for section headers and
// footers the style's rule (see TableView).
inline constexpr double TableViewAutomaticDimension = -1;

// How a table looks and what a tap does. Held weakly by the table (see TableViewDataSource). Heights
// are in points; a negative or not-a-number height counts as TableViewAutomaticDimension.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // The table's rowHeight unless overridden.
    virtual double heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    virtual double heightForHeaderInSection(TableView&, long) { return TableViewAutomaticDimension; }
    virtual double heightForFooterInSection(TableView&, long) { return TableViewAutomaticDimension; }
    // Just before the cell joins the table's view tree, with its final frame.
    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
    // After a tap selected the row (not for selectRowAtIndexPath).
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
    // After a tap on another row took the selection away from this one.
    virtual void didDeselectRowAtIndexPath(TableView&, IndexPath) {}
};

}  // namespace ui
