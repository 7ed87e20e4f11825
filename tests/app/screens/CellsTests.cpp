/*
 * Checks the two table cells that the screens build. The gauge cell has a title, a value, a
 * percentage and a progress bar. The key-value cell has a title and a value. Each cell takes its
 * label frames from the global size class at construction, so every case sets screenSizeClass
 * before it makes a cell. The cases also pin the fonts, colours, alignment and subview order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/LaunchGlobals.h"
#include "app/screens/custom1Cell.h"
#include "app/screens/custom2Cell.h"
#include "tests/support/GlobalsScope.h"

namespace {

// The cells read the launch-time size class when they are made; each case sets it, and the scope
// puts the launch value back afterwards.
class Cells : public ::testing::Test {
protected:
    GlobalsScope globals;
};

// Every label in both cells has a clear background and black text; only the font, alignment and
// shrink-to-fit setting differ between them.
void expectLabel(const ui::Label& label, const char* font, double size, ui::TextAlignment alignment, bool shrinks) {
    EXPECT_EQ(label.font(), ui::Font::fontWithName(font, size));
    EXPECT_EQ(label.textAlignment(), alignment);
    EXPECT_EQ(label.adjustsFontSizeToFitWidth(), shrinks);
    EXPECT_EQ(label.backgroundColor(), ui::Color::clearColor());
    EXPECT_EQ(label.textColor(), ui::Color::blackColor());
}

// Classes 0, 1 and 4 share one set of frames. In classes 2 and 3 the pieces meet exactly, e.g.
// class 2: title 14+217 ends at 231 where the value begins, the value ends at 361 like the
// percentage (287+74), and the bar (14+273) ends at 287 where the percentage begins.
TEST_F(Cells, theGaugeCellTakesTheFramesOfItsSizeClassAndTheTabletKeepsTheDefault) {
    struct Case {
        long sizeClass;
        ui::Rect title, value, percentage, bar;
    } cases[] = {
        {0, {14, 11, 164, 20}, {166, 11, 140, 20}, {242, 40, 64, 20}, {14, 48, 229, 9}},
        {1, {14, 11, 164, 20}, {166, 11, 140, 20}, {242, 40, 64, 20}, {14, 48, 229, 9}},
        {4, {14, 11, 164, 20}, {166, 11, 140, 20}, {242, 40, 64, 20}, {14, 48, 229, 9}},
        {2, {14, 11, 217, 20}, {231, 11, 130, 20}, {287, 40, 74, 20}, {14, 48, 273, 9}},
        {3, {14, 11, 256, 20}, {270, 11, 130, 20}, {326, 40, 74, 20}, {14, 48, 312, 9}},
    };
    for (const Case& c : cases) {
        // The frames are read only in the constructor, so this must come before make_shared;
        // changing it afterwards would not move an existing cell.
        screenSizeClass = c.sizeClass;
        auto cell = std::make_shared<custom1Cell>(ui::TableViewCellStyle::Value1, "");
        EXPECT_EQ(cell->topLeftLabel()->frame(), c.title) << "class " << c.sizeClass;
        EXPECT_EQ(cell->topRightLabel()->frame(), c.value) << "class " << c.sizeClass;
        EXPECT_EQ(cell->centerRightLabel()->frame(), c.percentage) << "class " << c.sizeClass;
        EXPECT_EQ(cell->progressView()->frame(), c.bar) << "class " << c.sizeClass;
    }
}

// In classes 2 and 3 the value label starts where the title ends (14+247=261, 14+276=290) and ends
// at 361 and 400, the same right edges as in the gauge cell.
TEST_F(Cells, theKeyValueCellTakesTheFramesOfItsSizeClassAndTheTabletKeepsTheDefault) {
    struct Case {
        long sizeClass;
        ui::Rect title, value;
    } cases[] = {
        {0, {14, 14, 210, 20}, {226, 14, 80, 20}},  {1, {14, 14, 210, 20}, {226, 14, 80, 20}},
        {4, {14, 14, 210, 20}, {226, 14, 80, 20}},  {2, {14, 14, 247, 20}, {261, 14, 100, 20}},
        {3, {14, 14, 276, 20}, {290, 14, 110, 20}},
    };
    for (const Case& c : cases) {
        screenSizeClass = c.sizeClass;
        auto cell = std::make_shared<custom2Cell>(ui::TableViewCellStyle::Value1, "");
        EXPECT_EQ(cell->topLeftLabel()->frame(), c.title) << "class " << c.sizeClass;
        EXPECT_EQ(cell->topRightLabel()->frame(), c.value) << "class " << c.sizeClass;
    }
}

TEST_F(Cells, theGaugeCellStacksItsViewsInOrderWithItsFontsAndColours) {
    screenSizeClass = 2;
    auto cell = std::make_shared<custom1Cell>(ui::TableViewCellStyle::Value1, "");
    EXPECT_EQ(cell->backgroundColor(), ui::Color::whiteColor());
    // The order here is the order the cell adds its views; the progress bar is last, so it draws
    // above the labels.
    EXPECT_EQ(cell->contentView()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{cell->topLeftLabel(), cell->topRightLabel(),
                                                      cell->centerRightLabel(), cell->progressView()}));
    // Only the title shrinks to fit in the gauge cell; its value and percentage labels keep their
    // 14-point size.
    expectLabel(*cell->topLeftLabel(), "Avenir-Heavy", 16, ui::TextAlignment::Left, true);
    expectLabel(*cell->topRightLabel(), "Avenir-Medium", 14, ui::TextAlignment::Right, false);
    expectLabel(*cell->centerRightLabel(), "Avenir-Medium", 14, ui::TextAlignment::Right, false);
    EXPECT_EQ(cell->progressView()->progressViewStyle(), ui::ProgressViewStyle::Default);
}

// No size class is set here, so the cell uses whatever value the scope restored; the checks do not
// depend on frames. Unlike the gauge cell, both labels shrink to fit.
TEST_F(Cells, theKeyValueCellShrinksBothLabelsToFit) {
    auto cell = std::make_shared<custom2Cell>(ui::TableViewCellStyle::Value1, "");
    EXPECT_EQ(cell->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(cell->contentView()->subviews(),
              (std::vector<std::shared_ptr<ui::View>>{cell->topLeftLabel(), cell->topRightLabel()}));
    expectLabel(*cell->topLeftLabel(), "Avenir-Heavy", 16, ui::TextAlignment::Left, true);
    expectLabel(*cell->topRightLabel(), "Avenir-Medium", 14, ui::TextAlignment::Right, true);
}

}  // namespace
