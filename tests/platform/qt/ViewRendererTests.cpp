/*
 * Renders small windows into pixel images through the drawing fixture and checks pixels at chosen
 * points. The views covered are progress bars and their transforms, hidden and faded views,
 * clipping with a shifted bounds origin, an open alert, label text, navigation bar images, page
 * dots and a spinner. The frame test renders into one reused image after each change and compares
 * it with a fresh render of the whole window, so an incremental repaint must leave the same
 * pixels. Colours are compared with near, and translucent ones through overWhite against the white
 * window; colorAt takes pixel coordinates, at 1 or 2 pixels a point.
 */
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "tests/platform/qt/DrawFixture.h"
#include "tests/support/TemporaryFolder.h"

using namespace ui;

namespace {

const Color barColor = Color::colorWithHue(1.0 / 3, 0.9, 0.9);
// The bar's colour at a quarter alpha, so the track shows over white as a pale tint of it.
const Color trackColor = Color::colorWithHue(1.0 / 3, 0.9, 0.9, 0.25);

// Rows of the pixel column x whose colour is c: {first row, count}.
std::pair<int, int> rowsOfColour(const RenderedImage& image, int x, Color c) {
    // first stays -1 and count 0 when no pixel matches; matching rows need not be adjacent, since
    // only the first row and the total are kept.
    int first = -1, count = 0;
    for (int y = 0; y < image.height; ++y) {
        if (!near(image.colorAt(x, y), c)) continue;
        if (first < 0) first = y;
        ++count;
    }
    return {first, count};
}

std::shared_ptr<View> filled(Rect frame, Color color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    return view;
}

class ViewRendering : public DrawTest {
protected:
    // A bar across most of a 100 x 80 window, its 9-point frame centred on y = 44.5.
    std::shared_ptr<ProgressView> addBar(Window& window) {
        auto bar = std::make_shared<ProgressView>();
        // Progress 0.5 fills x 10 to 50 points, which is pixels 20 to 100 at 2 pixels a point, and
        // the rest of the bar is track.
        bar->setFrame({10, 40, 80, 9});
        bar->setProgress(0.5f);
        bar->setProgressTintColor(barColor);
        bar->setTrackTintColor(trackColor);
        window.addSubview(bar);
        return bar;
    }
};

}  // namespace

TEST_F(ViewRendering, progressBarShowsItsFillAndTrackColoursTwoPointsThickAtTheFramesMiddle) {
    auto window = makeWindow(100, 80);
    addBar(*window);
    RenderedImage image = renderToImage(*window, 2);
    // 100 x 80 points at 2 pixels a point.
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 160);
    // At 2 pixels per point the 2-point bar spans y 43.5 to 45.5: pixel rows 87 to 90.
    EXPECT_EQ(rowsOfColour(image, 40, barColor), std::make_pair(87, 4));
    // Pixel column 150 is x 75 points, in the unfilled track.
    EXPECT_EQ(rowsOfColour(image, 150, overWhite(trackColor)), std::make_pair(87, 4));
    // Pixel row 80 is y 40, the top of the frame but above the 2-point bar, so it is white.
    EXPECT_TRUE(near(image.colorAt(40, 80), Color::whiteColor()));
}

TEST_F(ViewRendering, aOneByThreeTransformDrawsTheBarThreeTimesAsThickAboutItsCentre) {
    auto window = makeWindow(100, 80);
    addBar(*window)->setTransform(AffineTransform::makeScale(1, 3));
    RenderedImage image = renderToImage(*window, 2);
    // 6 points about y = 44.5: 41.5 to 47.5, pixel rows 83 to 94; the length is unchanged.
    EXPECT_EQ(rowsOfColour(image, 40, barColor), std::make_pair(83, 12));
    // Pixel 19 is x 9.5, just left of the bar's start at 10, and pixel 21 is x 10.5, inside it.
    EXPECT_TRUE(near(image.colorAt(19, 88), Color::whiteColor()));
    EXPECT_TRUE(near(image.colorAt(21, 88), barColor));
}

TEST_F(ViewRendering, hiddenAndNearlyTransparentViewsAreSkippedAndAlphaBlends) {
    auto window = makeWindow(100, 80);
    auto hidden = filled({0, 0, 30, 30}, Color::redColor());
    hidden->setHidden(true);
    auto faint = filled({30, 0, 30, 30}, Color::redColor());
    // An alpha of 0.005 counts as nearly transparent, so this view is left out entirely rather
    // than drawn faintly.
    faint->setAlpha(0.005);
    auto half = filled({60, 0, 30, 30}, Color::redColor());
    half->setAlpha(0.5);
    // Alpha multiplies down the tree.
    auto child = filled({0, 40, 30, 30}, Color::redColor());
    auto parent = filled({60, 0, 30, 80}, Color::clearColor());
    parent->setAlpha(0.5);
    parent->addSubview(child);
    for (auto& view : {hidden, faint, half, parent}) window->addSubview(view);
    RenderedImage image = renderToImage(*window, 1);
    EXPECT_TRUE(near(image.colorAt(15, 15), Color::whiteColor()));
    EXPECT_TRUE(near(image.colorAt(45, 15), Color::whiteColor()));
    // Half-alpha red over white gives red 1 with green and blue at 0.5.
    EXPECT_TRUE(near(image.colorAt(75, 15), Color::colorWithRed(1, 0.5, 0.5)));
    // The child covers (60, 40) to (90, 70) in the window; its own alpha is 1, but the parent's
    // 0.5 blends it the same way as the half view.
    EXPECT_TRUE(near(image.colorAt(75, 55), Color::colorWithRed(1, 0.5, 0.5)));
}

TEST_F(ViewRendering, clippingCutsSubviewsAtTheBoundsWhoseOriginShiftsTheContent) {
    auto window = makeWindow(100, 100);
    auto parent = filled({10, 10, 40, 40}, Color::clearColor());
    parent->addSubview(filled({30, 30, 40, 40}, Color::redColor()));
    window->addSubview(parent);
    // Without clipping, the child spans 40 to 80 in the window and draws past the parent's edge at
    // 50.
    EXPECT_TRUE(near(renderToImage(*window, 1).colorAt(60, 60), Color::redColor()));

    parent->setClipsToBounds(true);
    RenderedImage clipped = renderToImage(*window, 1);
    EXPECT_TRUE(near(clipped.colorAt(45, 45), Color::redColor()));
    // Pixel 60 lies outside the parent's span of 10 to 50, so clipping cuts it.
    EXPECT_TRUE(near(clipped.colorAt(60, 60), Color::whiteColor()));

    // The top-left corner (10, 10) now shows content point (20, 20): the child moves from 40 to 20.
    parent->setBounds({20, 20, 40, 40});
    RenderedImage shifted = renderToImage(*window, 1);
    // Pixel 22 falls inside the moved child, which now starts at 20, and pixel 18 falls just
    // before it.
    EXPECT_TRUE(near(shifted.colorAt(22, 22), Color::redColor()));
    EXPECT_TRUE(near(shifted.colorAt(18, 18), Color::whiteColor()));
}

TEST_F(ViewRendering, anOpenAlertDimsTheWindowUnderAPanelInTheMiddle) {
    auto window = makeWindow(320, 480);
    auto alert = std::make_shared<AlertView>("Title", "Message", nullptr, "Back");
    alert->show();
    RenderedImage image = renderToImage(*window, 1);
    // Outside the panel, the white window is dimmed to a white of 0.6.
    EXPECT_TRUE(near(image.colorAt(5, 5), Color::colorWithWhite(0.6)));
    // The panel is 270 points wide, centred: from x 25 to 295.
    EXPECT_TRUE(near(image.colorAt(30, 240), Color::colorWithWhite(0.97)));
    EXPECT_TRUE(near(image.colorAt(20, 240), Color::colorWithWhite(0.6)));
}

TEST_F(ViewRendering, labelTextStaysInsideItsFrameWhetherShrunkOrCut) {
    auto window = makeWindow(200, 60);
    for (bool adjusts : {false, true}) {
        auto label = std::make_shared<Label>(Rect{20, 10, 100, 40});
        label->setText("A title far too long for its label");
        label->setFont(Font::fontWithName("Avenir-Heavy", 16));
        label->setTextColor(Color::redColor());
        label->setAdjustsFontSizeToFitWidth(adjusts);
        window->addSubview(label);
        RenderedImage image = renderToImage(*window, 1);
        // The label is removed before the next pass, so the two labels are never drawn together.
        label->removeFromSuperview();
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                Color c = image.colorAt(x, y);
                // Only reddish pixels count, those whose red exceeds green by 0.3 or more, and
                // each one's centre is tested against the label's frame.
                if (c.red() - c.green() < 0.3) continue;
                (label->frame().contains({x + 0.5, y + 0.5}) ? inside : outside)++;
            }
        }
        EXPECT_GT(inside, 50) << "adjusts " << adjusts;
        // Whether the text is cut or shrunk, none of it spills outside the frame, and more than 50
        // pixels show inside it.
        EXPECT_EQ(outside, 0) << "adjusts " << adjusts;
    }
}

TEST_F(ViewRendering, barBackgroundImageStretchesAndOnlyAnEmptyShadowImageHidesTheLine) {
    auto window = makeWindow(100, 100);
    ImageContext pixel({1, 1});
    // A single pixel of a translucent colour, stretched over the whole bar.
    pixel.setFillColor(Color::colorWithRed(1, 122.0 / 255, 31.0 / 255, 0.8));
    pixel.fillRect({0, 0, 1, 1});
    auto bar = std::make_shared<NavigationBar>(Rect{0, 20, 100, 44});
    bar->setBackgroundImage(pixel.image(), BarMetrics::Default);
    window->addSubview(bar);
    RenderedImage image = renderToImage(*window, 2);
    // Pixel (100, 60) is point (50, 30), inside the bar, which runs from y 20 to 64.
    EXPECT_TRUE(near(image.colorAt(100, 60), overWhite(Color::colorWithRed(1, 122.0 / 255, 31.0 / 255, 0.8))));
    // The default hairline lies under the bar's bottom edge (y 64, pixel row 128).
    EXPECT_FALSE(near(image.colorAt(100, 128), Color::whiteColor()));

    bar->setShadowImage(std::make_shared<Image>());
    // An empty image set as the shadow leaves the row under the bar white.
    EXPECT_TRUE(near(renderToImage(*window, 2).colorAt(100, 128), Color::whiteColor()));
}

TEST_F(ViewRendering, pageDotsShowTheCurrentPageInItsOwnColourAndSpinnersShowTheirSpokes) {
    auto window = makeWindow(100, 100);
    auto dots = std::make_shared<PageControl>(Rect{0, 0, 100, 37});
    dots->setNumberOfPages(2);
    dots->setCurrentPage(1);
    dots->setPageIndicatorTintColor(Color::blueColor());
    dots->setCurrentPageIndicatorTintColor(Color::redColor());
    window->addSubview(dots);
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    spinner->setColor(Color::greenColor());
    spinner->setCenter({50, 70});
    window->addSubview(spinner);
    auto greenPixels = [&](const RenderedImage& image) {
        int count = 0;
        // Pixels 64 to 136 across and 104 to 176 down form the 36-point square around the
        // spinner's centre at (50, 70).
        for (int y = 104; y < 176; ++y) {
            for (int x = 64; x < 136; ++x) count += image.colorAt(x, y).green() - image.colorAt(x, y).red() > 0.5;
        }
        return count;
    };
    // A spinner that has not been started draws no green.
    EXPECT_EQ(greenPixels(renderToImage(*window, 2)), 0);

    spinner->startAnimating();
    RenderedImage image = renderToImage(*window, 2);
    Point first = dots->dotRect(0).center(), second = dots->dotRect(1).center();
    // Dot centres in points are doubled to pixels and truncated to whole pixels.
    EXPECT_TRUE(near(image.colorAt(static_cast<int>(first.x * 2), static_cast<int>(first.y * 2)), Color::blueColor()));
    EXPECT_TRUE(near(image.colorAt(static_cast<int>(second.x * 2), static_cast<int>(second.y * 2)), Color::redColor()));
    EXPECT_GT(greenPixels(image), 100);
}

TEST_F(ViewRendering, aFrameRepaintsItsDirtyRegionToThePixelsOfAWholeRender) {
    auto window = makeWindow(120, 100);
    auto label = std::make_shared<Label>(Rect{10, 10, 60, 20});
    label->setText("20");
    window->addSubview(label);
    auto box = filled({70, 40, 30, 30}, Color::blueColor());
    window->addSubview(box);
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    spinner->setCenter({30, 70});
    window->addSubview(spinner);
    RenderedImage frames;
    // The first call fills frames, and later calls repaint into the same image.
    ASSERT_TRUE(renderFrameInto(*window, frames, 2));

    auto expectSamePixels = [&](const char* step) {
        ASSERT_TRUE(renderFrameInto(*window, frames, 2));
        RenderedImage whole = renderToImage(*window, 2);
        EXPECT_TRUE(frames.pixels == whole.pixels) << step;
    };
    label->setText("19");
    expectSamePixels("a new text");
    box->setCenter({20, 55});
    box->setTransform(AffineTransform::makeRotation(0.3));
    expectSamePixels("a view moved and turned");
    spinner->startAnimating();
    View::animateWithDuration(1.0, [&] { box->setAlpha(0.2); });
    // Advancing the fixture's loop by 0.4 s leaves the one-second fade partway through while the
    // spinner turns.
    loop.advance(0.4);
    expectSamePixels("halfway through a fade, the spinner turning");
    auto alert = std::make_shared<AlertView>("Title", "Message", nullptr, "back");
    alert->show();
    expectSamePixels("an alert opened");
    // Dismissed without animation; the next full second ends the fade, which by then has run 1.4
    // s.
    alert->dismissWithClickedButtonIndex(0, false);
    loop.advance(1.0);
    expectSamePixels("the alert and the fade gone");
}

TEST_F(ViewRendering, aPngSnapshotHasTwoPixelsPerPoint) {
    auto window = makeWindow(60, 40);
    TemporaryFolder folder;
    const std::string path = folder.pathOf("render.png");
    ASSERT_TRUE(renderToPng(*window, path));
    auto image = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    // renderToPng writes 2 pixels per point, so 60 x 40 points give 120 x 80 pixels.
    EXPECT_EQ(image->pixelWidth(), 120);
    EXPECT_EQ(image->pixelHeight(), 80);
    // A folder that does not exist makes the write fail, and the call returns false.
    EXPECT_FALSE(renderToPng(*window, "/nonexistent-folder/x.png"));
}
