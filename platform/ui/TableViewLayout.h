#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class TableView;

// The vertical plan of a table, in content coordinates (y 0 is the top of the first section):
// each section is its header, its rows and its footer, stacked without gaps. Rows span the
// table's full width. Built in one pass over the data source and delegate; cells are not made.
class TableViewLayout {
public:
    struct Section {
        double top = 0;
        double headerHeight = 0;
        std::optional<std::string> headerTitle;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footerHeight = 0;
        std::optional<std::string> footerTitle;

        double rowsTop() const { return top + headerHeight; }
        double footerTop() const;
        double bottom() const { return footerTop() + footerHeight; }
    };

    // Asks, in order: the number of sections; then per section the rows, the header and footer
    // titles and heights, and every row's height. Negative counts read as 0.
    static TableViewLayout build(TableView& table);

    long numberOfSections() const { return static_cast<long>(sections_.size()); }
    // 0 for a section out of range.
    long numberOfRows(long section) const;
    bool contains(IndexPath path) const;
    // Null for a section out of range.
    const Section* section(long section) const;
    double contentHeight() const { return sections_.empty() ? 0 : sections_.back().bottom(); }
    // Section titles wrap to the table's width: a layout with titles holds only at the width it
    // was built for.
    bool fitsWidth(double width) const { return !titled_ || width == width_; }

    // Empty rectangles for places out of range.
    Rect rowRect(IndexPath path, double width) const;
    Rect headerRect(long section, double width) const;
    Rect footerRect(long section, double width) const;

    // The row under a content y, if any (headers, footers and the space below the rows are none).
    std::optional<IndexPath> rowAt(double y) const;
    // Rows that overlap the band [top, bottom), in order.
    std::vector<IndexPath> rowsBetween(double top, double bottom) const;

private:
    std::vector<Section> sections_;
    double width_ = 0;
    bool titled_ = false;
};

}  // namespace ui
