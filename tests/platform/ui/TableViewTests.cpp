/*
 * Tests the table view's layout, cell creation, selection, scrolling, section titles and
 * separators. It also tests the cell's own layout and selection. Each table test builds a table
 * over one shared `Rows` object through `makeTable`, triggers layout, taps, swipes or scrolls, and
 * compares frames, visible rows and the order of questions in `Rows::log`. The default of ten
 * 44-point rows in one section gives 440 points of content, which most of the numbers below come
 * from. `separatorFrames` reads the separators back out of the table's subviews.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;

std::string name(IndexPath p) { return std::to_string(p.section) + "." + std::to_string(p.row); }

// Answers from its fields and logs every question a table asks.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section, holding that section's row count; the number of entries is the
    // section count. The default `{10}` is one section of ten rows, not ten empty sections.
    std::vector<long> rows{10};
    // Per-row heights; rows with no entry fall back to the delegate base class's answer.
    std::map<IndexPath, double> heights;
    // When empty, the header height answer is `TableViewAutomaticDimension`, leaving the height to
    // the table's style and title rules.
    std::optional<double> headerHeight;
    std::map<long, std::string> headerTitles, footerTitles;
    // Prefix for every cell's label, so a reload with a new prefix shows whether cells were really
    // remade.
    std::string text = "a";
    // When set, the delegate deselects inside its own selection callback, testing re-entrant
    // deselection.
    bool deselectOnSelect = false;
    Log log;

    // Logs "sections" and answers with the number of entries in `rows`.
    long numberOfSectionsInTableView(TableView&) override { return note("sections", static_cast<long>(rows.size())); }
    // Logs "rows <section>". It indexes `rows` without a bounds check, so the table must not ask
    // about sections beyond the count it was given.
    long numberOfRowsInSection(TableView&, long s) override { return note("rows " + std::to_string(s), rows[s]); }
    // Each call makes a brand-new Value1 cell labelled with `text` and the index path, and logs
    // "cell s.r". Tests count these log entries to see exactly which cells were built.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath p) override {
        log.push_back("cell " + name(p));
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1);
        cell->textLabel()->setText(text + name(p));
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long s) override { return find(headerTitles, s); }
    std::optional<std::string> titleForFooterInSection(TableView&, long s) override { return find(footerTitles, s); }
    // A row with no entry in `heights` gets the base delegate's height, so the table's own
    // row-height rules still apply to it.
    double heightForRowAtIndexPath(TableView& t, IndexPath p) override {
        auto found = heights.find(p);
        return found == heights.end() ? TableViewDelegate::heightForRowAtIndexPath(t, p) : found->second;
    }
    double heightForHeaderInSection(TableView&, long) override {
        return headerHeight.value_or(TableViewAutomaticDimension);
    }
    // Logs the selection first, then optionally deselects from inside the callback.
    void didSelectRowAtIndexPath(TableView& t, IndexPath p) override {
        log.push_back("select " + name(p));
        if (deselectOnSelect) t.deselectRowAtIndexPath(p, true);
    }
    void didDeselectRowAtIndexPath(TableView&, IndexPath p) override { log.push_back("deselect " + name(p)); }

private:
    long note(const std::string& what, long value) {
        log.push_back(what);
        return value;
    }
    // Returns the title only for sections present in the map; an absent section gives no title at
    // all, not an empty one.
    static std::optional<std::string> find(const std::map<long, std::string>& m, long s) {
        return m.count(s) ? std::optional<std::string>(m.at(s)) : std::nullopt;
    }
};

// Picks out separators as the table's direct subviews of plain class "View" with a height of
// exactly 0.5.
std::vector<Rect> separatorFrames(const TableView& table) {
    std::vector<Rect> frames;
    for (auto& v : table.subviews()) {
        if (v->className() == "View" && v->frame().height == 0.5) frames.push_back(v->frame());
    }
    return frames;
}

}  // namespace

class TableViewTest : public UiTest {
protected:
    // Builds a table wired to `heldRows` as both data source and delegate; nothing is asked until
    // layout or reload.
    std::shared_ptr<TableView> makeTable(Rect frame, TableViewStyle style = TableViewStyle::Plain) {
        auto table = std::make_shared<TableView>(frame, style);
        table->setDataSource(heldRows);
        table->setDelegate(heldRows);
        return table;
    }

    // The table holds its data source and delegate weakly.
    std::shared_ptr<Rows> heldRows = std::make_shared<Rows>();
    // Shorthand for the object `heldRows` owns; it is valid only while `heldRows` still holds that
    // object.
    Rows& rows = *heldRows;
};

// A 100-point-high table shows rows 0 to 2 (0–44, 44–88, 88–132), so only those three cells are
// made. Content height is 10 × 44 = 440, and row 3 has no cell.
TEST_F(TableViewTest, firstLayoutAsksTheDataSourceAndMakesCellsOnlyForRowsInView) {
    auto table = makeTable({0, 0, 320, 100});
    // Making the table and setting its data source asks nothing yet.
    EXPECT_TRUE(rows.log.empty());
    table->layoutIfNeeded();
    EXPECT_EQ(rows.log, (Log{"sections", "rows 0", "cell 0.0", "cell 0.1", "cell 0.2"}));
    EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(table->contentSize(), (Size{320, 440}));
    auto cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->superview(), table);
    EXPECT_EQ(cell->frame(), (Rect{0, 88, 320, 44}));
    EXPECT_EQ(cell->contentView()->frame(), (Rect{0, 0, 320, 44}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3}), nullptr);
}

// Rows 0 and 1 are 68 high, so row 1 starts at 68. Row 2's −3 is unusable and falls back to 44,
// starting at 136, so row 3 starts at 180. Row 4 does not exist and gets an empty rect.
TEST_F(TableViewTest, delegateHeightsPlaceTheRowsAndUnusableHeightsFallBackToRowHeight) {
    rows.rows = {4};
    rows.heights = {{{0, 0}, 68}, {{0, 1}, 68}, {{0, 2}, -3}};
    auto table = makeTable({0, 0, 320, 400});
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 68, 320, 68}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}), (Rect{0, 136, 320, 44}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}), (Rect{0, 180, 320, 44}));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}), Rect{});
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->frame(), (Rect{0, 180, 320, 44}));
}

// A reload asks every question again, replaces the old cell (now detached), shows the new "b"
// text, and drops the selection made before it.
TEST_F(TableViewTest, reloadDataAsksAnewAndReplacesEveryCell) {
    rows.rows = {2};
    auto table = makeTable({0, 0, 320, 400});
    table->layoutIfNeeded();
    auto old = table->cellForRowAtIndexPath({0, 0});
    table->selectRowAtIndexPath({0, 1}, false);
    rows.log.clear();
    rows.rows = {3};
    rows.text = "b";
    table->reloadData();
    EXPECT_EQ(rows.log, (Log{"sections", "rows 0", "cell 0.0", "cell 0.1", "cell 0.2"}));
    EXPECT_EQ(old->superview(), nullptr);
    auto fresh = table->cellForRowAtIndexPath({0, 0});
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->textLabel()->text(), "b0.0");
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// A negative row count is treated as zero rows: no cells and no content height.
TEST_F(TableViewTest, countsBelowZeroShowNothing) {
    rows.rows = {-5};
    auto table = makeTable({0, 0, 320, 400});
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table->visibleCells().empty());
    EXPECT_EQ(table->contentSize().height, 0);
}

// The table sits at y 64, so a tap at window y 114 is table y 50, which is row 1 (44–88). After
// scrolling by 44, the same tap lands at content y 94, which is row 2 (88–132). The delegate hears
// the old row deselected before the new one is selected.
TEST_F(TableViewTest, tapSelectsTheRowUnderItInContentCoordinatesAndTellsTheDelegate) {
    auto window = std::make_shared<Window>(Screen::mainScreen().bounds());
    window->makeKeyAndVisible();
    auto table = makeTable({0, 64, 320, 300});
    window->addSubview(table);

    EXPECT_TRUE(window->sendTap({100, 64 + 50}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    // A selected cell shows its selected background view in its hierarchy; deselecting removes it
    // again.
    EXPECT_NE(table->cellForRowAtIndexPath({0, 1})->selectedBackgroundView()->superview(), nullptr);

    table->setContentOffset({0, 44});
    rows.log.clear();
    EXPECT_TRUE(window->sendTap({100, 64 + 50}));
    EXPECT_EQ(rows.log, (Log{"deselect 0.1", "select 0.2"}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

    table->deselectRowAtIndexPath({0, 2}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->selectedBackgroundView()->superview(), nullptr);
}

// Tap y 50 hits row 1, and the delegate deselects it during the callback, so nothing stays
// selected. Two rows end at y 88, so a tap at 200 is refused and nothing is logged.
TEST_F(TableViewTest, delegateMayDeselectWhileHearingOfTheSelection) {
    rows.rows = {2};
    rows.deselectOnSelect = true;
    auto table = makeTable({0, 0, 320, 400});
    table->layoutIfNeeded();
    EXPECT_TRUE(table->handleTap({10, 50}));
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
    // Below the last row there is nothing to select.
    rows.log.clear();
    EXPECT_FALSE(table->handleTap({10, 200}));
    EXPECT_TRUE(rows.log.empty());
}

// While `shortLived` is the delegate, row 0 is 68 high and row 1 starts at 68. Once it is
// destroyed, rows fall back to 44 and taps still select with no delegate to tell. Once the data
// source is gone too, a reload sees no sections.
TEST_F(TableViewTest, aDelegateOrDataSourceThatHasGoneIsNoLongerAsked) {
    rows.rows = {3};
    auto table = makeTable({0, 0, 320, 400});
    auto shortLived = std::make_shared<Rows>();
    shortLived->heights = {{{0, 0}, 68}};
    table->setDelegate(shortLived);
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 68, 320, 44}));

    shortLived.reset();
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 44, 320, 44}));
    EXPECT_TRUE(table->handleTap({10, 50}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));

    heldRows.reset();  // rows is not used after this
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

// Grouped, untitled section 0 gets a 35-point header, so rows sit at 35–79 and 79–123. Section 0
// has no footer title and section 1's header begins right at 123, so that footer takes no height.
// Section 1 then adds a 35 header, one 44 row and a 35 footer: 123 + 35 + 44 + 35 = 237.
TEST_F(TableViewTest, groupedTableSpacesFullWidthGroupsByTheirHeadersAndTitlesThem) {
    rows.rows = {2, 1};
    rows.headerTitles = {{1, "Battery 2"}};
    rows.footerTitles = {{1, "Read only."}};
    auto table = makeTable({0, 0, 320, 480}, TableViewStyle::Grouped);
    table->layoutIfNeeded();
    EXPECT_EQ(table->backgroundColor(), Color::groupTableViewBackgroundColor());
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->frame(), (Rect{0, 35, 320, 44}));
    EXPECT_EQ(table->rectForHeaderInSection(1), (Rect{0, 123, 320, 35}));
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->frame(), (Rect{0, 158, 320, 44}));
    EXPECT_EQ(table->rectForFooterInSection(1), (Rect{0, 202, 320, 35}));
    EXPECT_EQ(table->contentSize().height, 237);

    EXPECT_EQ(table->headerViewForSection(0), nullptr);
    ASSERT_NE(table->headerViewForSection(1), nullptr);
    // Header titles are shown upper-cased, while footer titles keep their case. The footer view
    // ends up as the table's last, topmost subview.
    EXPECT_EQ(table->headerViewForSection(1)->textLabel()->text(), "BATTERY 2");
    EXPECT_EQ(table->footerViewForSection(1)->textLabel()->text(), "Read only.");
    EXPECT_EQ(table->subviews().back(), table->footerViewForSection(1));
}

// The delegate's height wins whenever it gives one, even 0 for a titled header. Otherwise a plain
// header is 0 when untitled and 22 when titled, and a grouped one is 35. A `sectionHeaderHeight`
// of 0 overrides that grouped default. Row 0 always starts right below the header.
TEST_F(TableViewTest, headerHeightsFollowTheDelegateElseStyleAndTitle) {
    struct Case {
        TableViewStyle style;
        bool titled;
        std::optional<double> fromDelegate;
        std::optional<double> sectionHeaderHeight;
        double expected;
    };
    const auto plain = TableViewStyle::Plain, grouped = TableViewStyle::Grouped;
    for (const Case& c : std::vector<Case>{{plain, false, {}, {}, 0},
                                           {plain, true, {}, {}, 22},
                                           {grouped, false, {}, {}, 35},
                                           {grouped, true, 0.0, {}, 0},
                                           {plain, false, 10.0, {}, 10},
                                           {grouped, false, {}, 0.0, 0}}) {
        rows.headerTitles.clear();
        if (c.titled) rows.headerTitles[0] = "T";
        rows.headerHeight = c.fromDelegate;
        auto table = makeTable({0, 0, 320, 480}, c.style);
        if (c.sectionHeaderHeight) table->setSectionHeaderHeight(*c.sectionHeaderHeight);
        table->reloadData();
        EXPECT_EQ(table->rectForHeaderInSection(0).height, c.expected)
            << "style " << static_cast<int>(c.style) << " titled " << c.titled;
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y, c.expected);
    }
}

// Long enough to need three lines of footer text on a 320-point table, and two at 480.
const std::string threeLines =
    "A footer that explains its group at some length, as the settings do, "
    "wraps onto a third line on the narrowest phones.";

// Short titles keep the style's 35 points, while long ones grow to hold their wrapped text. The
// checks measure the text at width 290 on a 320-point table. Each title's label must fit
// vertically inside its view, and the following header and row stack directly below the grown
// footer.
TEST_F(TableViewTest, titlesTakeTheHeightOfTheirWrappedTextAndShortOnesKeepTheStylesHeight) {
    rows.rows = {1, 1, 1};
    rows.footerTitles = {{0, "Read only."}, {1, threeLines}};
    rows.headerTitles = {{2, threeLines}};
    auto table = makeTable({0, 0, 320, 1000}, TableViewStyle::Grouped);
    table->layoutIfNeeded();
    const Font footerFont = Font::systemFontOfSize(13);
    const double line = TextMetrics::measure("Read only.", footerFont).height;
    // Guards the premise: at width 290 the long text really takes at least three lines.
    ASSERT_GE(TextMetrics::measure(threeLines, footerFont, 290).height, 3 * line);

    EXPECT_EQ(table->rectForFooterInSection(0).height, 35);
    for (const auto& title : {table->footerViewForSection(1), table->headerViewForSection(2)}) {
        ASSERT_NE(title, nullptr);
        const auto label = title->textLabel();
        EXPECT_GE(label->frame().height, TextMetrics::measure(label->text(), label->font(), 290).height);
        EXPECT_LE(label->frame().maxY(), title->bounds().height);
        EXPECT_GE(label->frame().y, 0);
    }
    EXPECT_GT(table->rectForFooterInSection(1).height, 35 + line);
    EXPECT_EQ(table->rectForHeaderInSection(2).y, table->rectForFooterInSection(1).maxY());
    EXPECT_EQ(table->cellForRowAtIndexPath({2, 0})->frame().y, table->rectForHeaderInSection(2).maxY());

    // A plain table's single-line header stays 22 high.
    rows.headerTitles = {{0, "Battery"}};
    auto plain = makeTable({0, 0, 320, 480});
    plain->layoutIfNeeded();
    EXPECT_EQ(plain->rectForHeaderInSection(0).height, 22);
}

// Widening from 320 to 480 rewraps the footer to fewer lines, so it gets shorter. Layout then
// moves the same cell object to its new rect and keeps the selection.
TEST_F(TableViewTest, aNewWidthRewrapsTheTitlesAndKeepsTheCellsAndSelection) {
    rows.rows = {1, 1};
    rows.footerTitles = {{0, threeLines}};
    auto table = makeTable({0, 0, 320, 480}, TableViewStyle::Grouped);
    table->layoutIfNeeded();
    table->selectRowAtIndexPath({1, 0}, false);
    const auto cell = table->cellForRowAtIndexPath({1, 0});
    const double narrow = table->rectForFooterInSection(0).height;

    table->setFrame({0, 0, 480, 320});
    table->layoutIfNeeded();
    EXPECT_LT(table->rectForFooterInSection(0).height, narrow);
    EXPECT_EQ(table->footerViewForSection(0)->frame(), table->rectForFooterInSection(0));
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0}), cell);
    EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath({1, 0}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 0}));
}

// Separators are 0.5 high at each row's bottom edge (43.5, 87.5), inset 15 points and therefore
// 320 − 15 = 305 wide. None is drawn under row 2, the last of section 0, or under the single row
// of section 1.
TEST_F(TableViewTest, separatorsLieUnderEveryRowButTheLastOfASection) {
    rows.rows = {3, 1};
    auto table = makeTable({0, 0, 320, 480});
    table->layoutIfNeeded();
    EXPECT_EQ(separatorFrames(*table), (std::vector<Rect>{{15, 43.5, 305, 0.5}, {15, 87.5, 305, 0.5}}));
    // Changing the inset or the style takes effect without an explicit layout call.
    table->setSeparatorInset({0, 0, 0, 0});
    EXPECT_EQ(separatorFrames(*table).front(), (Rect{0, 43.5, 320, 0.5}));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    EXPECT_TRUE(separatorFrames(*table).empty());
}

// A swipe up scrolls one table height (100), showing rows 2–4 over content 100–200. Only rows 3
// and 4 need new cells, and row 0's cell is detached. The offset stops at 440 − 100 = 340 after
// 100, 200, 300, 340, and swipes down stop at 0. Disabling scrolling makes swipes refused.
TEST_F(TableViewTest, verticalSwipesScrollAPageWithinTheContentAndBringRowsIntoView) {
    auto table = makeTable({0, 0, 320, 100});
    table->layoutIfNeeded();
    auto first = table->cellForRowAtIndexPath({0, 0});
    table->selectRowAtIndexPath({0, 0}, false);
    rows.log.clear();
    EXPECT_TRUE(table->handleSwipe(SwipeDirection::Up));
    EXPECT_EQ(table->contentOffset(), (Point{0, 100}));
    EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<IndexPath>{{0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(rows.log, (Log{"cell 0.3", "cell 0.4"}));
    EXPECT_EQ(first->superview(), nullptr);

    for (int i = 0; i < 5; ++i) table->handleSwipe(SwipeDirection::Up);
    EXPECT_EQ(table->contentOffset(), (Point{0, 340}));
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), (IndexPath{0, 9}));
    for (int i = 0; i < 5; ++i) table->handleSwipe(SwipeDirection::Down);
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
    // The row came back with a new cell, which still shows the selection.
    EXPECT_NE(table->cellForRowAtIndexPath({0, 0}), first);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 0})->isSelected());

    table->setScrollEnabled(false);
    EXPECT_FALSE(table->handleSwipe(SwipeDirection::Up));
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
}

// The wheel's path: the table under the point scrolls, within its content, and its area is
// marked for the next frame as a swipe's is.
TEST_F(TableViewTest, aScrollSentToTheWindowMovesTheTableUnderThePointWithinItsContent) {
    // The table spans window y 100–200. Points at 150 are inside it; 50 and 250 are outside.
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto table = makeTable({0, 100, 320, 100});  // 10 rows of 44: offsets from 0 to 340
    window->addSubview(table);
    // Clears the changed region left by adding the table, so each case sees only its own scroll's
    // region.
    window->takeFrame();
    struct Case {
        Point at;
        double distance;
        bool taken;
        double offset;
    } cases[] = {
        {{160, 150}, 60, true, 60},    {{160, 150}, 25.5, true, 85.5}, {{160, 150}, -200, true, 0},
        {{160, 150}, 1000, true, 340}, {{160, 50}, -100, false, 340},  {{160, 250}, -100, false, 340},
    };
    // 60 moves to 60; +25.5 moves to 85.5; −200 clamps at 0; +1000 clamps at 340. Scrolls outside
    // the table are refused and leave the offset at 340. Only a taken scroll marks a region over
    // the table.
    for (const Case& c : cases) {
        EXPECT_EQ(window->sendScroll(c.at, c.distance), c.taken) << c.distance;
        EXPECT_EQ(table->contentOffset(), (Point{0, c.offset})) << c.distance;
        EXPECT_EQ(window->takeFrame().region.intersects(table->frame()), c.taken) << c.distance;
    }
    table->setScrollEnabled(false);
    EXPECT_FALSE(window->sendScroll({160, 150}, -100));
    EXPECT_EQ(table->contentOffset(), (Point{0, 340}));
}

// A left swipe over a table reaches the `Catcher` behind it, and the table's offset stays at 0.
TEST_F(TableViewTest, horizontalSwipeIsLeftToTheViewsBehindTheTable) {
    struct Catcher : View {
        using View::View;
        // Records and accepts only a left swipe.
        bool handleSwipe(SwipeDirection d) override { return (caught = d == SwipeDirection::Left); }
        bool caught = false;
    };
    auto window = std::make_shared<Window>(Screen::mainScreen().bounds());
    window->makeKeyAndVisible();
    auto page = std::make_shared<Catcher>(window->bounds());
    window->addSubview(page);
    auto table = makeTable(page->bounds());
    page->addSubview(table);
    EXPECT_TRUE(window->sendSwipe(SwipeDirection::Left));
    EXPECT_TRUE(page->caught);
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
}

// The default style makes no detail label. A subtitle cell puts both labels in its content view.
// At width 375, a disclosure indicator narrows the content view to 342, with the detail label
// inside that width and below the text label.
TEST(TableViewCell, stylesMakeTheirLabelsAndTheAccessoryNarrowsTheContent) {
    EXPECT_EQ(std::make_shared<TableViewCell>()->detailTextLabel(), nullptr);
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "id");
    auto text = cell->textLabel(), detail = cell->detailTextLabel();
    EXPECT_EQ(text->superview(), cell->contentView());
    EXPECT_EQ(detail->superview(), cell->contentView());
    EXPECT_EQ(cell->contentView()->superview(), cell);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->setFrame({0, 0, 375, 60});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contentView()->frame(), (Rect{0, 0, 342, 60}));
    EXPECT_LT(text->frame().maxY(), detail->frame().maxY());
    EXPECT_LE(detail->frame().maxX(), 342);
}

// Selecting inserts the grey background below the content view. With selection style None, the
// cell stays selected but the background is taken out of the hierarchy.
TEST(TableViewCell, selectionShowsTheGreyBackgroundUnlessTheStyleIsNone) {
    auto cell = std::make_shared<TableViewCell>();
    cell->setSelected(true, false);
    ASSERT_NE(cell->selectedBackgroundView(), nullptr);
    EXPECT_EQ(cell->subviews().front(), cell->selectedBackgroundView());
    EXPECT_EQ(cell->subviews().back(), cell->contentView());
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->selectedBackgroundView()->superview(), nullptr);
}
