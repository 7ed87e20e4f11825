/*
 * Loads a scrolling table from its data source and keeps views only for the rows and section
 * titles in view. A TableViewLayout built from the table gives every row and title rect. tile
 * turns the bounds into the visible rows, drops row views that left, places cells and separators
 * for rows that arrived, then adds, moves or removes titles. Setters that change heights or
 * sources only mark a reload, which the next layoutSubviews performs; separator setters and offset
 * changes retile at once unless a reload is pending. Selection is one optional index path that
 * placed cells pick up when they appear.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

// Zero is accepted; NaN, infinities and negatives are rejected.
bool isLength(double value) { return std::isfinite(value) && value >= 0; }

// Edges only touching do not count: a title ending at y 100 does not overlap bounds starting at
// 100.
bool overlaps(Rect rect, Rect visible) { return rect.y < visible.maxY() && rect.maxY() > visible.y; }

// The largest vertical content offset: the last rows rest at the bottom edge, and content
// shorter than the table stays at the top.
double lastOffsetY(const TableViewLayout& layout, double visibleHeight) {
    // Content 1000 high in a 400-point table gives 600; content 300 high gives 0.
    return std::max(0.0, layout.contentHeight() - visibleHeight);
}

Color defaultSeparatorColor() { return Color::colorWithRed(200.0 / 255, 199.0 / 255, 204.0 / 255); }

template <typename Views>
std::shared_ptr<TableViewHeaderFooterView> titleViewFor(const Views& views, long section) {
    auto found = views.find(section);
    return found == views.end() ? nullptr : found->second;
}

}  // namespace

TableView::TableView(Rect frame, TableViewStyle style)
    : View(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Grouped ? 35 : 22),
      sectionFooterHeight_(style == TableViewStyle::Grouped ? 35 : 22),
      separatorColor_(defaultSeparatorColor()) {
    // Clipping hides rows and titles that extend past the bounds.
    setClipsToBounds(true);
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::groupTableViewBackgroundColor() : Color::whiteColor());
}

// The reload is deferred; layoutSubviews sees the flag and calls reloadData.
void TableView::markForReload() {
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    markForReload();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    markForReload();
}

void TableView::setHeight(double& field, double height) {
    // A rejected height leaves the field as it is and schedules no reload.
    if (!isLength(height)) return;
    field = height;
    markForReload();
}

void TableView::setRowHeight(double height) { setHeight(rowHeight_, height); }
void TableView::setSectionHeaderHeight(double height) { setHeight(sectionHeaderHeight_, height); }
void TableView::setSectionFooterHeight(double height) { setHeight(sectionFooterHeight_, height); }

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // A retile refreshes the existing separators' frames and colour; with a reload pending the
    // reload will tile anyway, and the layout may be out of date.
    if (!needsReload_) tile();
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    if (!needsReload_) tile();
}

void TableView::setSeparatorInset(EdgeInsets inset) {
    separatorInset_ = inset;
    if (!needsReload_) tile();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    // Setting the same view again does nothing; a new view goes to index 0, behind every cell.
    if (view == backgroundView_) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_) return;
    backgroundView_->setFrame(bounds());
    insertSubview(backgroundView_, 0);
}

void TableView::setContentOffset(Point offset, bool) {
    moveContentTo(offset);
    // Retiling makes cells for rows that came into view and drops those that left.
    if (!needsReload_) tile();
}

// The frame is put back as it was: going through the centre could round it.
void TableView::moveContentTo(Point offset) {
    Rect f = frame();
    setBounds({offset.x, offset.y, f.width, f.height});
    if (frame() != f) setFrame(f);
    // The background view follows the bounds, so it stays fixed on screen while the content
    // scrolls.
    if (backgroundView_) backgroundView_->setFrame(bounds());
}

// ---- loading and tiling ----

void TableView::reloadData() {
    // Old views and the selection go before the layout is rebuilt, and the offset is clamped
    // before tiling, so tile sees the final bounds.
    needsReload_ = false;
    removeAllContent();
    selected_.reset();
    rebuildLayout();
    tile();
}

void TableView::rebuildLayout() {
    layout_ = TableViewLayout::build(*this);
    Rect b = bounds();
    // Offset 600 with new content 500 high in a 400-point table moves to 100; offsets above the
    // end are left.
    if (double end = lastOffsetY(layout_, b.height); b.y > end) moveContentTo({b.x, end});
}

// A new width re-wraps the section titles; the cells and the selection stay.
void TableView::layoutSubviews() {
    if (backgroundView_) backgroundView_->setFrame(bounds());
    // A pending reload does the whole job, tiling included.
    if (needsReload_) return reloadData();
    if (!layout_.fitsWidth(bounds().width)) rebuildLayout();
    tile();
}

void TableView::removeAllContent() {
    // Moved out first: removing a view may run code that asks the table about its cells.
    auto rows = std::exchange(rows_, {});
    auto headers = std::exchange(headers_, {});
    auto footers = std::exchange(footers_, {});
    for (auto& [path, views] : rows) views.remove();
    for (auto& [section, view] : headers) view->removeFromSuperview();
    for (auto& [section, view] : footers) view->removeFromSuperview();
}

void TableView::tile() {
    Rect visible = bounds();
    std::vector<IndexPath> paths;
    // A table of zero height shows no rows, so every row view is dropped.
    if (visible.height > 0) paths = layout_.rowsBetween(visible.y, visible.maxY());
    dropRowsOutside(paths);
    bool addedSeparators = false;
    // Any new separator sits above the titles, so it asks the titles to be raised back to the
    // front.
    for (IndexPath path : paths) addedSeparators |= placeRow(path);
    tileTitles(visible, addedSeparators);
}

void TableView::dropRowsOutside(const std::vector<IndexPath>& visible) {
    for (auto it = rows_.begin(); it != rows_.end();) {
        // binary_search needs visible sorted by IndexPath's ordering, the same ordering rows_ is
        // keyed by.
        if (std::binary_search(visible.begin(), visible.end(), it->first)) {
            ++it;
        } else {
            std::exchange(it->second, {}).remove();
            it = rows_.erase(it);
        }
    }
}

bool TableView::placeRow(IndexPath path) {
    Rect frame = layout_.rowRect(path, bounds().width);
    // A row already in view keeps its cell; only frames are refreshed and the data source is not
    // asked again.
    if (auto found = rows_.find(path); found != rows_.end()) {
        if (found->second.cell) found->second.cell->setFrame(frame);
        return placeSeparator(found->second, path, frame);
    }
    auto source = dataSource();
    // With no data source, or a null cell, the row is still recorded, so it is not asked for again
    // while it stays in view.
    std::shared_ptr<TableViewCell> cell = source ? source->cellForRowAtIndexPath(*this, path) : nullptr;
    if (cell) {
        cell->setFrame(frame);
        // A selected row that scrolls back into view gets its selected look again.
        if (selected_ == path) cell->setSelected(true, false);
        if (auto listener = delegate()) listener->willDisplayCell(*this, *cell, path);
        // Index 1 puts the cell just above a background view that is attached; titles and
        // separators, added later with addSubview, lie above the cells.
        insertSubview(cell, backgroundView_ && backgroundView_->superview().get() == this ? 1 : 0);
        cell->layoutIfNeeded();
    }
    RowViews& views = rows_[path];
    views.cell = cell;
    return placeSeparator(views, path, frame);
}

// True when it added a separator view (which then lies above the section titles).
bool TableView::placeSeparator(RowViews& views, IndexPath path, Rect rowFrame) {
    // In a section of 3 rows, rows 0 and 1 get separators and row 2 does not.
    bool wanted =
        separatorStyle_ == TableViewCellSeparatorStyle::SingleLine && path.row + 1 < layout_.numberOfRows(path.section);
    if (!wanted) {
        if (views.separator) views.separator->removeFromSuperview();
        views.separator.reset();
        return false;
    }
    bool added = !views.separator;
    if (added) {
        views.separator = std::make_shared<View>();
        views.separator->setUserInteractionEnabled(false);
        addSubview(views.separator);
    }
    double left = separatorInset_.left;
    // Width 320 with insets left 15 and right 0 gives a line from x 15, 305 wide, on the row's
    // last half point.
    double width = std::max(0.0, rowFrame.width - left - separatorInset_.right);
    views.separator->setFrame({left, rowFrame.maxY() - 0.5, width, 0.5});
    views.separator->setBackgroundColor(separatorColor_);
    return added;
}

void TableView::tileTitles(Rect visible, bool raise) {
    // Every section is visited, so titles that left the view are removed here.
    for (long section = 0; section < layout_.numberOfSections(); ++section) {
        const TableViewLayout::Section& s = *layout_.section(section);
        using Kind = TableViewHeaderFooterView::Kind;
        placeTitle(headers_, section, layout_.headerRect(section, visible.width), s.headerTitle, Kind::Header, visible,
                   raise);
        placeTitle(footers_, section, layout_.footerRect(section, visible.width), s.footerTitle, Kind::Footer, visible,
                   raise);
    }
}

void TableView::placeTitle(TitleViews& views, long section, Rect frame, const std::optional<std::string>& title,
                           TableViewHeaderFooterView::Kind kind, Rect visible, bool raise) {
    auto found = views.find(section);
    // No title, no height or out of view: any kept view is removed and its entry erased.
    if (!title || frame.height <= 0 || !overlaps(frame, visible)) {
        if (found == views.end()) return;
        std::exchange(found->second, nullptr)->removeFromSuperview();
        views.erase(found);
        return;
    }
    // The map entry is created only once a title is to be shown.
    auto& view = found == views.end() ? views[section] : found->second;
    if (!view) {
        view = std::make_shared<TableViewHeaderFooterView>(frame, style_, kind);
        // The title is set only when the view is made; a reload rebuilds every title view.
        view->setTitle(*title);
        addSubview(view);
    } else if (raise) {
        // Raising keeps titles above separators added in this same tile.
        bringSubviewToFront(view);
    }
    view->setFrame(frame);
    view->layoutIfNeeded();
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
    // Points left or right of the table find no row; the row is found from y alone.
    if (point.x < 0 || point.x >= bounds().width) return std::nullopt;
    return layout_.rowAt(point.y);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath path) const {
    auto found = rows_.find(path);
    return found == rows_.end() ? nullptr : found->second.cell;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    // rows_ is ordered by IndexPath, so cells come in row order; rows without a cell are left out
    // here but still listed by indexPathsForVisibleRows.
    for (auto& [path, views] : rows_) {
        if (views.cell) cells.push_back(views.cell);
    }
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (auto& [path, views] : rows_) paths.push_back(path);
    return paths;
}

std::shared_ptr<TableViewHeaderFooterView> TableView::headerViewForSection(long section) const {
    return titleViewFor(headers_, section);
}

std::shared_ptr<TableViewHeaderFooterView> TableView::footerViewForSection(long section) const {
    return titleViewFor(footers_, section);
}

// ---- selection and input ----

void TableView::setCellSelected(IndexPath path, bool selected, bool animated) {
    if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(selected, animated);
}

void TableView::selectRowAtIndexPath(IndexPath path, bool animated) {
    // Paths the layout lacks are ignored; a row out of view stays selected, and its cell shows it
    // when placed.
    if (!layout_.contains(path)) return;
    if (selected_ && *selected_ != path) setCellSelected(*selected_, false, animated);
    selected_ = path;
    setCellSelected(path, true, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool animated) {
    // The cell is told to deselect even when the path was not the selection.
    if (selected_ == path) selected_.reset();
    setCellSelected(path, false, animated);
}

void TableView::selectByTap(IndexPath path) {
    // The selection is cleared before didDeselect, so the delegate sees none; tapping the selected
    // row again still calls didSelect.
    if (auto previous = selected_; previous && *previous != path) {
        selected_.reset();
        setCellSelected(*previous, false, false);
        if (auto listener = delegate()) listener->didDeselectRowAtIndexPath(*this, *previous);
    }
    selected_ = path;
    setCellSelected(path, true, false);
    if (auto listener = delegate()) listener->didSelectRowAtIndexPath(*this, path);
}

bool TableView::handleTap(Point point) {
    if (!allowsSelection_) return false;
    auto path = indexPathForRowAtPoint(point);
    if (!path) return false;
    selectByTap(*path);
    return true;
}

bool TableView::handleSwipe(SwipeDirection direction) {
    bool vertical = direction == SwipeDirection::Up || direction == SwipeDirection::Down;
    if (!vertical) return false;
    // Swiping up pulls the content up, showing what lies below.
    double page = bounds().height;
    // In a 400-point table a swipe up scrolls by +400, a swipe down by -400.
    return handleScroll(direction == SwipeDirection::Up ? page : -page);
}

bool TableView::handleScroll(double distance) {
    if (!scrollEnabled_) return false;
    Rect b = bounds();
    // Offset 500, distance 400 and end 600 stops at 600; the upper limit is never below 0, so the
    // clamp range is always valid.
    setContentOffset({b.x, std::clamp(b.y + distance, 0.0, lastOffsetY(layout_, b.height))});
    return true;
}

}  // namespace ui
