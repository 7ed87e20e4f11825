/*
 * Tests how labels choose a font size to fit their width, using a graphics context whose text
 * measure is simple enough to work out by hand. fittingFontSize shrinks a font until the text
 * fits, but never below a given floor. A label shrinks only when adjustsFontSizeToFitWidth is on,
 * and stops at its minimum scale factor, its minimum font size, or half its font size. The
 * recording context keeps every string it is asked to show, with its rect and style, so a test can
 * read back what a label drew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"

using namespace ui;

namespace {

// Every character is half the font size wide; records what is set.
class RecordingContext : public GraphicsContext {
public:
    struct Shown {
        std::string text;
        Rect rect;
        TextStyle style;
    };
    std::vector<Shown> shown;

    void save() override {}
    void restore() override {}
    void concatTransform(const AffineTransform&) override {}
    double alpha() const override { return 1; }
    void setAlpha(double) override {}
    void clipToRect(Rect) override {}
    void fillRect(Rect, Color) override {}
    void strokeLine(Point, Point, Color, double) override {}
    void fillRoundedRect(Rect, double, Color) override {}
    void fillEllipse(Rect, Color) override {}
    void strokeEllipse(Rect, Color, double) override {}
    void drawImage(const Image&, Rect) override {}
    Size measureText(const std::string& text, const Font& font, double) const override {
        // Each byte is half the point size wide and the height is 1.2 times the point size; the
        // third argument is ignored.
        return {static_cast<double>(text.size()) * font.pointSize() / 2, font.pointSize() * 1.2};
    }

protected:
    void showText(const std::string& text, Rect rect, const TextStyle& style) override {
        shown.push_back({text, rect, style});
    }
};

// A 100-point label in Avenir-Heavy 16 showing twenty characters: 160 points wide at full size.
double drawnSize(bool adjusts, double scaleFactor = 0, double minimumFontSize = 0) {
    Label label({0, 0, 100, 20});
    label.setFont(Font::fontWithName("Avenir-Heavy", 16));
    label.setText(std::string(20, 'x'));
    label.setAdjustsFontSizeToFitWidth(adjusts);
    label.setMinimumScaleFactor(scaleFactor);
    label.setMinimumFontSize(minimumFontSize);
    RecordingContext context;
    label.draw(context);
    EXPECT_EQ(context.shown.size(), 1u);
    // Returns 0 when the label showed nothing.
    return context.shown.empty() ? 0 : context.shown.front().style.font.pointSize();
}

}  // namespace

TEST(TextFitting, fittingShrinksTheFontUntilTheLineFitsButNotBelowTheFloor) {
    RecordingContext context;
    Font font = Font::fontWithName("Avenir-Medium", 14);
    // Thirteen characters at 14 points measure 91, which is within 200, so the size stays 14.
    EXPECT_DOUBLE_EQ(context.fittingFontSize("1520/1810 mAh", font, 200, 7), 14);
    // Ten characters need 5 points each to fit in 50, so the size drops to 10.
    EXPECT_DOUBLE_EQ(context.fittingFontSize(std::string(10, 'x'), font, 50, 7), 10);
    // Forty characters would need 2.5 points, which is below the floor, so the size stops at 7.
    EXPECT_DOUBLE_EQ(context.fittingFontSize(std::string(40, 'x'), font, 50, 7), 7);
}

TEST(TextFitting, labelsShrinkOnlyWhenAskedAndDownToTheirLimit) {
    EXPECT_DOUBLE_EQ(drawnSize(false), 16);
    // Twenty characters fit in 100 points at size 10. A factor of 0.75 stops the shrinking at 12,
    // and a minimum size of 13 stops it at 13.
    EXPECT_DOUBLE_EQ(drawnSize(true), 10);
    EXPECT_DOUBLE_EQ(drawnSize(true, 0.75), 12);
    EXPECT_DOUBLE_EQ(drawnSize(true, 0, 13), 13);
    // With no limit of its own a label stops at half its size.
    Label tiny({0, 0, 10, 20});
    tiny.setFont(Font::fontWithName("Avenir-Heavy", 16));
    tiny.setText(std::string(20, 'x'));
    tiny.setAdjustsFontSizeToFitWidth(true);
    // The 10-point label would need a 1-point font, so the floor of half of 16 is what limits it.
    EXPECT_DOUBLE_EQ(tiny.fittingFloor(), 8);
}

TEST(TextFitting, labelsSetTheirTextInTheirBoundsWithTheirColourAndAlignment) {
    Label label({30, 40, 120, 20});
    label.setText("Voltage");
    label.setTextColor(Color::redColor());
    label.setTextAlignment(TextAlignment::Right);
    RecordingContext context;
    label.draw(context);
    ASSERT_EQ(context.shown.size(), 1u);
    // Text is set in the label's bounds at the origin, not in its frame at (30, 40).
    EXPECT_EQ(context.shown[0].rect, (Rect{0, 0, 120, 20}));
    EXPECT_EQ(context.shown[0].style.color, Color::redColor());
    EXPECT_EQ(context.shown[0].style.alignment, TextAlignment::Right);
    EXPECT_FALSE(context.shown[0].style.wraps);

    // With an empty text the label shows nothing at all.
    label.setText("");
    RecordingContext empty;
    label.draw(empty);
    EXPECT_TRUE(empty.shown.empty());
}
