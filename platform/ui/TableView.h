#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/TableViewLayout.h"
#include "platform/ui/View.h"

namespace ui {

// Grouped tables have the flat look: rows span the full width on the grouped background, and
// every group is preceded by its header height (35 points unless set or given by the delegate).
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };

// A vertically scrolling list of sections of rows. The table's bounds origin is its content
// offset: cells, separators and section titles lie at their content coordinates as subviews, and
// only the rows that overlap the bounds have cells. Cells come from the data source whenever a
// row comes into view (reloadData, a first layout, scrolling) and are dropped when it leaves;
// nothing is reused. The first layout loads the data when reloadData has not run since the data
// source or delegate was set.
//
// Subviews, back to front: the background view, the cells, the separators, the section titles.
// A separator is a 0.5-point view in separatorColor on the bottom of every row except the last
// of its section, from separatorInset.left to separatorInset.right from the right edge. Section
// titles scroll with the rows (they do not stay pinned at the top).
//
// Section header and footer heights, unless the delegate gives one: a section with a title gets
// sectionHeaderHeight / sectionFooterHeight (22 in plain style, 35 grouped), or the height of its
// wrapped text and padding where that is more; without a title grouped headers still get
// sectionHeaderHeight, and the others get 0.
class TableView : public View {
public:
    explicit TableView(Rect frame, TableViewStyle style = TableViewStyle::Plain);

    std::string className() const override { return "TableView"; }
    TableViewStyle style() const { return style_; }

    // Held weakly: once the data source has gone the next reload finds no rows, and a delegate
    // that has gone is not asked.
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // Heights in points; negative or not-a-number values are ignored. A change shows after the
    // next reload (the next layout reloads).
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets inset);

    // Fills the bounds behind the rows and does not scroll; null (the default) shows the table's
    // background colour.
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    // The content point shown at the table's top-left corner. Set directly it may be any point;
    // swipes and scrolls keep it between 0 and the end of the content. animated moves at once.
    Point contentOffset() const { return bounds().origin(); }
    void setContentOffset(Point offset, bool animated = false);
    // The bounds' width and the height of all sections.
    Size contentSize() const { return {bounds().width, layout_.contentHeight()}; }

    // Forgets the cells, the section titles and the selection, asks the data source and delegate
    // anew and makes cells for the rows in view.
    void reloadData();

    long numberOfSections() const { return layout_.numberOfSections(); }
    long numberOfRowsInSection(long section) const { return layout_.numberOfRows(section); }
    // Content coordinates; empty for a row or section that does not exist.
    Rect rectForRowAtIndexPath(IndexPath path) const { return layout_.rowRect(path, bounds().width); }
    Rect rectForHeaderInSection(long section) const { return layout_.headerRect(section, bounds().width); }
    Rect rectForFooterInSection(long section) const { return layout_.footerRect(section, bounds().width); }
    // point in content coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;

    // Only rows in view have cells; null for the others.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath path) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // Null for a section without a title in view.
    std::shared_ptr<TableViewHeaderFooterView> headerViewForSection(long section) const;
    std::shared_ptr<TableViewHeaderFooterView> footerViewForSection(long section) const;

    // One row at most is selected. The programmatic forms do not call the delegate.
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(IndexPath path, bool animated);
    void deselectRowAtIndexPath(IndexPath path, bool animated);

    void layoutSubviews() override;
    // A tap on a row selects it and tells the delegate; taps elsewhere are not taken.
    bool handleTap(Point point) override;
    // A vertical swipe scrolls a page while scrolling is enabled; horizontal swipes are not taken.
    bool handleSwipe(SwipeDirection direction) override;
    // Scrolls by distance while scrolling is enabled, no further than either end of the content.
    bool handleScroll(double distance) override;

private:
    struct RowViews {
        std::shared_ptr<TableViewCell> cell;
        std::shared_ptr<View> separator;
        void remove() const {
            if (cell) cell->removeFromSuperview();
            if (separator) separator->removeFromSuperview();
        }
    };
    using TitleViews = std::map<long, std::shared_ptr<TableViewHeaderFooterView>>;

    void markForReload();
    void rebuildLayout();
    void setHeight(double& field, double height);
    void moveContentTo(Point offset);
    void tile();
    void dropRowsOutside(const std::vector<IndexPath>& visible);
    bool placeRow(IndexPath path);
    bool placeSeparator(RowViews& views, IndexPath path, Rect rowFrame);
    void tileTitles(Rect visible, bool raise);
    void placeTitle(TitleViews& views, long section, Rect frame, const std::optional<std::string>& title,
                    TableViewHeaderFooterView::Kind kind, Rect visible, bool raise);
    void removeAllContent();
    void setCellSelected(IndexPath path, bool selected, bool animated);
    void selectByTap(IndexPath path);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<View> backgroundView_;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool allowsSelection_ = true;
    bool needsReload_ = true;
    TableViewLayout layout_;
    std::map<IndexPath, RowViews> rows_;
    TitleViews headers_;
    TitleViews footers_;
    std::optional<IndexPath> selected_;
};

}  // namespace ui
