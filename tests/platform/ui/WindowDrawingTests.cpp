/*
 * Tests how the window collects repaint areas and asks its host for frames. View changes mark a
 * dirty region in window points, widened by one point and cut to the window. takeFrame hands out
 * that region together with the delay to the next frame, and the setFrameWanted callback is called
 * once until the frame is taken. The fixture gives each test a visible 200 x 200 window with its
 * launch frame already consumed. FillRecorder is a drawing context that paints nothing and records
 * where fills land, so a test can check painting against marking and hit testing.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

// A visible 200 x 200 window that counts its calls for a frame, with its launch frame taken.
class WindowDrawing : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 200, 200});
        window->setFrameWanted([this] { ++framesWanted; });
        window->makeKeyAndVisible();
        // The launch frame is taken and the counter reset, so each test starts with an empty
        // region and no frame calls.
        window->takeFrame();
        framesWanted = 0;
    }

    // Adds a plain view under parent or, when none is given, under the window itself, and returns
    // it.
    std::shared_ptr<View> addView(Rect frame, View* parent = nullptr) {
        auto view = std::make_shared<View>(frame);
        (parent ? *parent : static_cast<View&>(*window)).addSubview(view);
        return view;
    }

    // What the next frame repaints.
    std::vector<Rect> nextFrame() { return window->takeFrame().region.rects(); }

    std::shared_ptr<Window> window;
    int framesWanted = 0;
};

// Draws nothing; records where each filled rectangle lands, in window points.
class FillRecorder : public GraphicsContext {
public:
    struct Fill {
        Rect area;
        Color color;
    };
    std::vector<Fill> fills;

    // Where fills of color landed.
    std::vector<Rect> areasOf(Color color) const {
        std::vector<Rect> areas;
        for (const auto& fill : fills) {
            if (fill.color == color) areas.push_back(fill.area);
        }
        return areas;
    }

    // save and restore keep a stack of transform and alpha; restore on an empty stack changes
    // nothing.
    void save() override { saved_.emplace_back(transform_, alpha_); }
    void restore() override {
        if (saved_.empty()) return;
        std::tie(transform_, alpha_) = saved_.back();
        saved_.pop_back();
    }
    // Accumulates each transform the renderer applies, so fillRect can map rectangles into window
    // points.
    void concatTransform(const AffineTransform& transform) override { transform_ = transform.concat(transform_); }
    double alpha() const override { return alpha_; }
    void setAlpha(double alpha) override { alpha_ = alpha; }
    void clipToRect(Rect) override {}
    void fillRect(Rect rect, Color color) override {
        // A turned rectangle is recorded as its axis-aligned bounding box, comparable with the
        // area a view marks in the window.
        fills.push_back({transformedBoundingBox(rect, transform_), color});
    }
    void strokeLine(Point, Point, Color, double) override {}
    void fillRoundedRect(Rect, double, Color) override {}
    void fillEllipse(Rect, Color) override {}
    void strokeEllipse(Rect, Color, double) override {}
    void drawImage(const Image&, Rect) override {}
    Size measureText(const std::string&, const Font&, double) const override { return {}; }

protected:
    void showText(const std::string&, Rect, const TextStyle&) override {}

private:
    AffineTransform transform_;
    double alpha_ = 1;
    std::vector<std::pair<AffineTransform, double>> saved_;
};

// Equal but for rounding.
void expectSameArea(Rect painted, Rect marked, const char* step) {
    // Rotation and scaling leave tiny floating-point differences between the painted and marked
    // boxes.
    constexpr double rounding = 1e-9;
    EXPECT_NEAR(painted.x, marked.x, rounding) << step;
    EXPECT_NEAR(painted.y, marked.y, rounding) << step;
    EXPECT_NEAR(painted.width, marked.width, rounding) << step;
    EXPECT_NEAR(painted.height, marked.height, rounding) << step;
}

// rect widened by the point that antialiased edges may reach, within the 200 x 200 window.
Rect widened(Rect rect) { return intersectionRect(rect.insetBy(-1, -1), {0, 0, 200, 200}); }

}  // namespace

TEST(DirtyRegion, overlappingRectanglesMergeAndDisjointOnesStayApart) {
    DirtyRegion region;
    region.add({0, 0, 10, 10});
    // This overlaps the first square, so both merge into 0,0,15,15.
    region.add({5, 5, 10, 10});
    region.add({50, 50, 5, 5});
    // A zero-width rectangle adds nothing.
    region.add({3, 3, 0, 20});
    EXPECT_EQ(region.rects(), (std::vector<Rect>{{0, 0, 15, 15}, {50, 50, 5, 5}}));
    // (14,14) falls inside the merged 0 to 15 square; (20,20) lies in neither piece.
    EXPECT_TRUE(region.intersects({14, 14, 10, 10}));
    EXPECT_FALSE(region.intersects({20, 20, 10, 10}));
    EXPECT_EQ(region.bounds(), (Rect{0, 0, 55, 55}));

    // Seven more disjoint squares push the region past its piece limit, so it collapses to one box
    // reaching x 160+5 = 165.
    for (int i = 0; i < 7; ++i) region.add({100.0 + 10 * i, 0, 5, 5});
    EXPECT_EQ(region.rects(), (std::vector<Rect>{{0, 0, 165, 55}})) << "too many pieces become their bounding box";
}

TEST_F(WindowDrawing, aChangeOfContentRepaintsOnlyTheViewAndAsksForOneFrame) {
    auto holder = addView({20, 30, 100, 100});
    auto label = std::make_shared<Label>(Rect{10, 10, 40, 20});
    holder->addSubview(label);
    nextFrame();
    framesWanted = 0;

    label->setText("19");
    // Text and colour both change before the frame is taken, yet the host is asked only once.
    label->setTextColor(Color::redColor());
    EXPECT_EQ(framesWanted, 1) << "one call until the frame is taken";
    // The label is at 10,10 inside a holder at 20,30, so it marks 30,40,40,20, widened by one
    // point on each side.
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{widened({30, 40, 40, 20})}));
    // Equal text marks nothing and asks for no frame.
    label->setText("19");
    EXPECT_TRUE(nextFrame().empty()) << "the same text changes nothing";
    EXPECT_EQ(framesWanted, 1);
}

TEST_F(WindowDrawing, movingAViewRepaintsWhereItWasAndWhereItIsWithItsSubviews) {
    auto view = addView({0, 0, 20, 20});
    addView({15, 15, 10, 10}, view.get());
    nextFrame();
    view->setFrame({100, 100, 20, 20});
    // The old and new places are both marked, each grown from 20 to 25 by the subview that reaches
    // to 25,25.
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{widened({0, 0, 25, 25}), widened({100, 100, 25, 25})}));

    view->setClipsToBounds(true);
    nextFrame();
    // Centre 150 with size 20 puts the view at 140,140; clipping keeps each marked area at the
    // view's own 20 x 20.
    view->setCenter({150, 150});
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{widened({100, 100, 20, 20}), widened({140, 140, 20, 20})}))
        << "a clipping view hides what its subviews draw outside it";
}

TEST_F(WindowDrawing, unseenViewsRepaintNothing) {
    auto hidden = addView({0, 0, 50, 50});
    hidden->setHidden(true);
    auto transparent = addView({60, 0, 50, 50});
    transparent->setAlpha(0);
    auto outside = addView({300, 300, 50, 50});
    auto clipper = addView({0, 100, 50, 50});
    clipper->setClipsToBounds(true);
    auto clippedAway = addView({60, 0, 20, 20}, clipper.get());
    auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
    nextFrame();
    framesWanted = 0;

    // Hidden, fully transparent, off-window, clipped-away and windowless views all change colour,
    // and a subview is added under the hidden one, yet none of it can be seen.
    for (auto& view : {hidden, transparent, outside, clippedAway, loose}) view->setBackgroundColor(Color::redColor());
    addView({10, 10, 10, 10}, hidden.get());
    EXPECT_TRUE(nextFrame().empty());
    EXPECT_EQ(framesWanted, 0) << "nothing to show, no frame";

    hidden->setHidden(false);
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{widened({0, 0, 50, 50})})) << "showing it repaints it";
    // Removing a visible view repaints the area it covered.
    hidden->removeFromSuperview();
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{widened({0, 0, 50, 50})})) << "so does taking it away";
}

TEST_F(WindowDrawing, frameWantedIsCalledOnlyThroughTheWindowItWasGivenTo) {
    // With the callback cleared no frame is asked for, but changes still collect in the dirty
    // region.
    window->setFrameWanted(nullptr);
    addView({0, 0, 10, 10});
    EXPECT_EQ(framesWanted, 0);
    EXPECT_FALSE(window->dirtyRegion().isEmpty()) << "without a host the region still collects";
}

TEST_F(WindowDrawing, animationsAskForFramesOnlyWhileTheyRun) {
    auto view = addView({0, 0, 40, 40});
    view->setAlpha(0);
    nextFrame();
    // A view that is not animating gives no delay to the next frame.
    EXPECT_EQ(window->takeFrame().nextFrameIn, std::nullopt) << "nothing moves";

    View::animateWithDuration(1.0, [&] { view->setAlpha(1); });
    auto frame = window->takeFrame();
    ASSERT_TRUE(frame.nextFrameIn);
    // While the animation runs, the next frame is one animation tick away.
    EXPECT_NEAR(*frame.nextFrameIn, 1 / Window::animationFramesPerSecond, 1e-9) << "the clock stands at 0";
    EXPECT_EQ(frame.region.rects(), (std::vector<Rect>{widened({0, 0, 40, 40})}))
        << "a fade from nothing runs before it can be seen";
    loop.advance(0.5);
    EXPECT_EQ(window->takeFrame().region.rects(), (std::vector<Rect>{widened({0, 0, 40, 40})}));
    // 0.5 + 0.6 passes the one-second duration, so the animation ends and stops asking for frames,
    // though its final state is still repainted.
    loop.advance(0.6);
    frame = window->takeFrame();
    EXPECT_EQ(frame.nextFrameIn, std::nullopt);
    EXPECT_EQ(frame.region.rects(), (std::vector<Rect>{widened({0, 0, 40, 40})})) << "the last step is shown";
    // After the final frame nothing is left to repaint.
    EXPECT_TRUE(window->takeFrame().region.isEmpty());
}

TEST_F(WindowDrawing, aTurningSpinnerAsksForAFrameAtEachStepOnlyWhileItCanBeSeen) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    window->addSubview(spinner);
    // A spinner that animates at alpha 0 asks for no frames.
    spinner->setAlpha(0);
    spinner->startAnimating();
    nextFrame();
    EXPECT_EQ(window->takeFrame().nextFrameIn, std::nullopt) << "the screens keep spinners turning at alpha 0";

    spinner->setAlpha(1);
    loop.advance(0.25 + 1.0 / 24);
    auto frame = window->takeFrame();
    ASSERT_TRUE(frame.nextFrameIn);
    EXPECT_NEAR(*frame.nextFrameIn, 1.0 / 24, 1e-9);
    // Once visible, the spinner asks for a frame every 1/24 second and marks its 20 x 20 area each
    // step.
    EXPECT_EQ(frame.region.rects(), (std::vector<Rect>{widened({0, 0, 20, 20})}));
    spinner->stopAnimating();
    // Stopping the spinner ends its frame requests.
    EXPECT_EQ(window->takeFrame().nextFrameIn, std::nullopt);
}

TEST_F(WindowDrawing, anAlertCoversTheWholeWindow) {
    auto alert = std::make_shared<AlertView>("Title", "Message", nullptr, "back", std::vector<std::string>{});
    alert->show();
    // Showing and dismissing an alert each mark the whole window, which cannot be widened any
    // further.
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{{0, 0, 200, 200}}));
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(nextFrame(), (std::vector<Rect>{{0, 0, 200, 200}}));
}

TEST_F(WindowDrawing, aTurnedViewInAScrolledViewIsPaintedAndTouchedWhereItMarksItself) {
    auto scroller = addView({10, 20, 120, 150});
    // The scroller's bounds origin shifts its content up 40, so the leaf's window position depends
    // on it.
    scroller->setBounds({0, 40, 120, 150});
    auto turned = addView({30, 60, 40, 20}, scroller.get());
    turned->setBounds({5, -3, 40, 20});
    auto leaf = addView({10, 0, 10, 10}, turned.get());
    leaf->setBackgroundColor(Color::redColor());
    const auto turn = AffineTransform::makeRotation(0.6).concat(AffineTransform::makeScale(1.5, 0.5));

    // Where the leaf is painted, once checked against where it marks itself.
    auto paintedWhereMarked = [&](const char* step) {
        // Clears earlier marks so that only the leaf's own setNeedsDisplay is in the region.
        nextFrame();
        leaf->setNeedsDisplay();
        Window* marking = nullptr;
        // areaInWindow gives the leaf's marked area in window points and sets marking to the
        // window it marks.
        Rect marked = leaf->areaInWindow(false, marking);
        EXPECT_EQ(marking, window.get()) << step;
        FillRecorder context;
        DirtyRegion region = window->takeFrame().region;
        // Rendering goes through the taken region; the leaf must be painted exactly once, over
        // exactly the marked area.
        ViewRenderer::renderWindow(*window, context, &region);
        auto painted = context.areasOf(Color::redColor());
        if (painted.size() != 1) {
            ADD_FAILURE() << step << ": painted " << painted.size() << " times";
            return Rect{};
        }
        expectSameArea(painted.front(), marked, step);
        return painted.front();
    };
    turned->setTransform(turn);
    Rect painted = paintedWhereMarked("turned and scaled");
    // A touch at the centre of the painted box must reach the leaf through the same transforms.
    EXPECT_EQ(window->hitTest(painted.center()), leaf) << "touched where it is painted";

    turned->setTransform({});
    // Animating from identity to the turn and checking at 0.4 seconds tests the transform while it
    // is still changing, not only its end value.
    View::animateWithDuration(1.0, [&] { turned->setTransform(turn); });
    loop.advance(0.4);
    paintedWhereMarked("turning");
}

TEST_F(WindowDrawing, aViewIsDrawnMarkedAndTouchedFromTheSameAlpha) {
    struct Case {
        double alpha;
        bool seen;
    };
    // Just below, at and just above the 0.01 cut-off, marking, hit testing and drawing must agree
    // on whether the view is seen.
    for (const Case& c : {Case{0.0099, false}, Case{0.01, true}, Case{0.0101, true}}) {
        auto view = addView({50, 50, 40, 40});
        view->setAlpha(c.alpha);
        nextFrame();
        view->setBackgroundColor(Color::redColor());
        EXPECT_EQ(!nextFrame().empty(), c.seen) << "marked at alpha " << c.alpha;
        EXPECT_EQ(window->hitTest({70, 70}) == view, c.seen) << "touched at alpha " << c.alpha;
        FillRecorder context;
        ViewRenderer::renderWindow(*window, context);
        EXPECT_EQ(!context.areasOf(Color::redColor()).empty(), c.seen) << "drawn at alpha " << c.alpha;
        // Removing the view lets the next case start with an empty window.
        view->removeFromSuperview();
    }
}
