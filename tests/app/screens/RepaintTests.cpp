/*
 * Checks incremental drawing of the phone page container. The fixture keeps one image that every
 * frame is painted into, covering only the dirty region. After each step it compares that image
 * with a full render of the window. A tick should mark only the countdown label. A run through
 * countdown ticks, a page swipe, an alert and its dismissal must leave no stale pixels.
 */
#include "ScreenFixture.h"

#include "app/screens/mainView.h"
#include "app/screens/masterViewController.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/ViewRenderer.h"

namespace {

// The phone container on screen, drawn frame by frame as the desktop window draws it: each frame
// repaints only what changed over the last one.
class Repaint : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        container = pageViewController::initWithNibName({}, {});
        show(container);
        // The first frame fills the whole image, so every later frame only paints over what
        // changed.
        ASSERT_TRUE(ui::renderFrameInto(*window, frames, 1));
    }

    // The frame drawn over the last one matches a whole new picture, pixel for pixel.
    void expectFrameMatchesAWholeRender(const char* step) {
        // Only the dirty region is painted onto the kept image; any change the window failed to
        // mark shows up as a pixel difference from the full render.
        ASSERT_TRUE(ui::renderFrameInto(*window, frames, 1)) << step;
        ui::RenderedImage whole = ui::renderToImage(*window, 1);
        EXPECT_TRUE(frames.pixels == whole.pixels) << step;
    }

    // Returns null when the last page held by the page controller is not the status page, e.g.
    // after a swipe to another page.
    std::shared_ptr<mainView> statusScreen() const {
        auto page =
            std::dynamic_pointer_cast<masterViewController>(container->pageController()->viewControllers().back());
        return page ? page->mView() : nullptr;
    }

    std::shared_ptr<pageViewController> container;
    ui::RenderedImage frames;
};

TEST_F(Repaint, aTickRepaintsTheCountdownLabelAndNotTheWindow) {
    loop.advance(1.0);
    loop.runPending();
    ASSERT_TRUE(statusScreen());
    const auto& label = *statusScreen()->countdownLabel();
    ui::Rect labelArea = ui::transformedBoundingBox(
        label.bounds(), ui::AffineTransform::makeTranslation(label.convertPointToWindow({0, 0}).x,
                                                             label.convertPointToWindow({0, 0}).y));
    ui::Rect marked = window->dirtyRegion().bounds();
    // The marked area is the label grown by one point on each side and clipped to the window, so
    // nothing else on screen is repainted.
    EXPECT_EQ(marked, ui::intersectionRect(labelArea.insetBy(-1, -1), window->bounds()));
    expectFrameMatchesAWholeRender("a tick");
}

TEST_F(Repaint, framesMatchAWholeRenderThroughTurnsRefreshesAndAlerts) {
    // Twenty-one seconds take the countdown past its wrap from 1 back to 20, which also covers the
    // spinner and a refresh.
    for (int second = 0; second < 21; ++second) {
        loop.advance(1.0);
        loop.runPending();
        expectFrameMatchesAWholeRender("a second of the countdown, its spinner and the refresh");
    }
    window->sendSwipe(ui::SwipeDirection::Left);
    loop.runPending();
    expectFrameMatchesAWholeRender("a turn to the run-time page");
    // Tapping this point on the run-time page opens an alert; button 0 dismisses it.
    window->sendTap({160, 200});
    loop.runPending();
    expectFrameMatchesAWholeRender("an explanation alert");
    ui::AlertCenter::shared().pressButton(0);
    loop.runPending();
    expectFrameMatchesAWholeRender("the alert gone");
    window->sendSwipe(ui::SwipeDirection::Right);
    loop.runPending();
    expectFrameMatchesAWholeRender("back to the status page");
}

}  // namespace
