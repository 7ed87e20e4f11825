/*
 * Turns what a table's data source and delegate report into the stacked geometry of sections,
 * headers, rows and footers, then answers position queries from it. build makes one pass:
 * buildSection asks for each section's counts, titles and heights and stacks them from the
 * previous section's bottom. The helper functions read a negative, infinite or not-a-number height
 * as "automatic" and fall back to the table's own defaults. The finished Section records hold
 * sorted row tops, which rowsBetween searches with a binary search. A layout with titles records
 * the width it was measured at, because wrapped titles change height with width.
 */
#include "platform/ui/TableViewLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TableView.h"

namespace ui {

namespace {

// Rejects infinity as well as negatives and not-a-number, so any of them falls back to the
// automatic height.
bool isGiven(double height) { return std::isfinite(height) && height >= 0; }

double rowHeightFor(TableView& table, IndexPath path) {
    auto delegate = table.delegate();
    // With no delegate, or with a delegate that does not override the row height, the row takes
    // the table's rowHeight.
    double height = delegate ? delegate->heightForRowAtIndexPath(table, path) : table.rowHeight();
    return isGiven(height) ? height : table.rowHeight();
}

// A title takes the table's height for its kind, or more when its text needs more.
double titleHeight(TableView& table, const std::string& title, TableViewHeaderFooterView::Kind kind, double least) {
    // The wrap is measured at the table's current bounds width, which is why build records width_
    // for fitsWidth.
    return std::max(least, TableViewHeaderFooterView::fittingHeight(title, table.style(), kind, table.bounds().width));
}

// Grouped tables space every group by its header height, titled or not; plain tables and footers
// take room only for a title.
double headerHeightFor(TableView& table, long section, const std::optional<std::string>& title) {
    auto delegate = table.delegate();
    double height = delegate ? delegate->heightForHeaderInSection(table, section) : TableViewAutomaticDimension;
    if (isGiven(height)) return height;
    // A title needs at least sectionHeaderHeight, and more if it wraps onto more lines.
    if (title) return titleHeight(table, *title, TableViewHeaderFooterView::Kind::Header, table.sectionHeaderHeight());
    // An untitled header still takes sectionHeaderHeight in a grouped table, so groups stay apart,
    // but takes 0 in a plain table.
    return table.style() == TableViewStyle::Grouped ? table.sectionHeaderHeight() : 0;
}

double footerHeightFor(TableView& table, long section, const std::optional<std::string>& title) {
    auto delegate = table.delegate();
    double height = delegate ? delegate->heightForFooterInSection(table, section) : TableViewAutomaticDimension;
    if (isGiven(height)) return height;
    // An untitled footer takes no room in either style.
    return title ? titleHeight(table, *title, TableViewHeaderFooterView::Kind::Footer, table.sectionFooterHeight()) : 0;
}

TableViewLayout::Section buildSection(TableView& table, TableViewDataSource& source, long index, double top) {
    TableViewLayout::Section section;
    section.top = top;
    long rows = std::max(0L, source.numberOfRowsInSection(table, index));
    // The titles are asked for before the heights because headerHeightFor and footerHeightFor size
    // the room from them.
    section.headerTitle = source.titleForHeaderInSection(table, index);
    section.footerTitle = source.titleForFooterInSection(table, index);
    section.headerHeight = headerHeightFor(table, index, section.headerTitle);
    section.footerHeight = footerHeightFor(table, index, section.footerTitle);
    // Rows start under the header. For example, a section at top 0 with a 10-point header and two
    // 44-point rows gets row tops 10 and 54, and its footer top is 98.
    double y = section.rowsTop();
    section.rowTops.reserve(static_cast<std::size_t>(rows));
    section.rowHeights.reserve(static_cast<std::size_t>(rows));
    for (long row = 0; row < rows; ++row) {
        double height = rowHeightFor(table, {index, row});
        section.rowTops.push_back(y);
        section.rowHeights.push_back(height);
        y += height;
    }
    return section;
}

}  // namespace

double TableViewLayout::Section::footerTop() const {
    // A section with no rows puts its footer directly under its header.
    return rowTops.empty() ? rowsTop() : rowTops.back() + rowHeights.back();
}

TableViewLayout TableViewLayout::build(TableView& table) {
    TableViewLayout layout;
    std::shared_ptr<TableViewDataSource> source = table.dataSource();
    layout.width_ = table.bounds().width;
    // Without a data source the layout has no sections, but it still records the width.
    if (!source) return layout;
    long count = std::max(0L, source->numberOfSectionsInTableView(table));
    double top = 0;
    for (long index = 0; index < count; ++index) {
        // The reference is used only before the next emplace_back, so the vector cannot reallocate
        // under it.
        const Section& section = layout.sections_.emplace_back(buildSection(table, *source, index, top));
        // A single titled section anywhere ties the whole layout to width_ (see fitsWidth).
        layout.titled_ = layout.titled_ || section.headerTitle || section.footerTitle;
        // Each section starts exactly at the previous section's bottom, with no gap.
        top = section.bottom();
    }
    return layout;
}

long TableViewLayout::numberOfRows(long index) const {
    const Section* s = section(index);
    return s ? static_cast<long>(s->rowTops.size()) : 0;
}

// A section out of range has 0 rows, so any path in it fails the row check.
bool TableViewLayout::contains(IndexPath path) const { return path.row >= 0 && path.row < numberOfRows(path.section); }

const TableViewLayout::Section* TableViewLayout::section(long index) const {
    if (index < 0 || index >= numberOfSections()) return nullptr;
    return &sections_[static_cast<std::size_t>(index)];
}

Rect TableViewLayout::rowRect(IndexPath path, double width) const {
    // A path outside the layout yields an empty rectangle, not a rectangle clamped into range.
    if (!contains(path)) return {};
    const Section& s = *section(path.section);
    auto row = static_cast<std::size_t>(path.row);
    return {0, s.rowTops[row], width, s.rowHeights[row]};
}

Rect TableViewLayout::headerRect(long index, double width) const {
    const Section* s = section(index);
    return s ? Rect{0, s->top, width, s->headerHeight} : Rect{};
}

Rect TableViewLayout::footerRect(long index, double width) const {
    const Section* s = section(index);
    return s ? Rect{0, s->footerTop(), width, s->footerHeight} : Rect{};
}

std::optional<IndexPath> TableViewLayout::rowAt(double y) const {
    // A band of zero height at y finds the row that contains y.
    auto rows = rowsBetween(y, y);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// A band of no height still finds the row it lies in, so rowAt can share this search.
std::vector<IndexPath> TableViewLayout::rowsBetween(double top, double bottom) const {
    std::vector<IndexPath> found;
    for (long index = 0; index < numberOfSections(); ++index) {
        const Section& s = sections_[static_cast<std::size_t>(index)];
        // Skips sections that lie wholly above or below the band.
        if (s.top > bottom || s.bottom() <= top) continue;
        // upper_bound finds the first row starting below top, and the step back picks the row that
        // contains top. With tops {10, 54}, a top of 60 picks row 1, and a top of 5 picks row 0,
        // which the overlap test then rejects.
        auto first = std::upper_bound(s.rowTops.begin(), s.rowTops.end(), top);
        std::size_t row = first == s.rowTops.begin() ? 0 : static_cast<std::size_t>(first - s.rowTops.begin()) - 1;
        for (; row < s.rowTops.size() && s.rowTops[row] <= bottom; ++row) {
            double rowBottom = s.rowTops[row] + s.rowHeights[row];
            // Row bottoms are exclusive. For rowAt(54) with rows [10, 54) and [54, 98), row 0
            // fails the bottom test and row 1 matches through the zero-height case.
            bool overlaps = rowBottom > top && (s.rowTops[row] < bottom || top == bottom);
            if (overlaps) found.push_back({index, static_cast<long>(row)});
        }
    }
    return found;
}

}  // namespace ui
