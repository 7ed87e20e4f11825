/*
 * Tests view animations run on the fixture's manual run loop. Inside an animation, setters change
 * a view's model value at once, while its presentation value moves toward it only as
 * `loop.advance` moves time. The tests cover the block and named begin/commit forms, curve shapes,
 * delay, interruption, retargeting mid-flight, and completion callbacks, including completion when
 * the run loop or the view is gone.
 */
#include <vector>

#include "platform/ui/View.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

class ViewAnimationTest : public UiTest {
protected:
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 100});
};

}  // namespace

// With a linear 1-second curve, a quarter second in gives presentation alpha 0.25. At the end, the
// running count drops back to 0.
TEST_F(ViewAnimationTest, namedAlphaAnimationTakesTheModelAtOnceAndTheScreenOverItsDuration) {
    view->setAlpha(0);
    View::beginAnimations("animateActivityIndicator");
    View::setAnimationCurve(AnimationCurve::Linear);
    View::setAnimationDuration(1.0);
    view->setAlpha(1);
    View::commitAnimations();

    EXPECT_EQ(view->alpha(), 1);
    EXPECT_EQ(view->presentationAlpha(), 0);
    loop.advance(0.25);
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.25);
    EXPECT_TRUE(view->hasRunningAnimations());
    EXPECT_EQ(View::runningAnimationCount(), 1u);
    loop.advance(0.75);
    EXPECT_EQ(view->presentationAlpha(), 1);
    EXPECT_FALSE(view->hasRunningAnimations());
    EXPECT_EQ(View::runningAnimationCount(), 0u);
}

TEST_F(ViewAnimationTest, curvesShapeTheWayButAllEndWhereTheyAreGoing) {
    struct Case {
        AnimationCurve curve;
        double lo, hi;  // bounds of the progress at a quarter of the time
    };
    // Each curve at a quarter of the time must fall within `lo`–`hi`, and start at 0 and end at 1
    // within 1e-9.
    for (auto [curve, lo, hi] : std::vector<Case>{{AnimationCurve::Linear, 0.25, 0.25},
                                                  {AnimationCurve::EaseIn, 0.0, 0.2},
                                                  {AnimationCurve::EaseOut, 0.3, 0.5},
                                                  {AnimationCurve::EaseInOut, 0.05, 0.2}}) {
        double value = ViewAnimation::curveValue(curve, 0.25);
        EXPECT_GE(value, lo) << static_cast<int>(curve);
        EXPECT_LE(value, hi) << static_cast<int>(curve);
        EXPECT_NEAR(ViewAnimation::curveValue(curve, 0), 0, 1e-9);
        EXPECT_NEAR(ViewAnimation::curveValue(curve, 1), 1, 1e-9);
    }
    // Ease-in-out is symmetric, so it passes the midpoint exactly halfway through.
    EXPECT_NEAR(ViewAnimation::curveValue(AnimationCurve::EaseInOut, 0.5), 0.5, 1e-6);
}

TEST_F(ViewAnimationTest, blockAnimationMovesFrameAndCompletesAfterDelayAndDuration) {
    std::vector<bool> completions;
    View::animateWithDuration(
        2.0, 1.0, AnimationCurve::Linear,
        [&] {
            view->setCenter({150, 50});
        },
        [&](bool finished) { completions.push_back(finished); });
    EXPECT_EQ(view->frame(), (Rect{100, 0, 100, 100}));
    loop.advance(0.5);
    EXPECT_EQ(view->presentationFrame(), (Rect{0, 0, 100, 100})) << "still waiting for the delay";
    loop.advance(1.5);
    EXPECT_EQ(view->presentationFrame(), (Rect{50, 0, 100, 100}));
    EXPECT_TRUE(completions.empty());
    loop.advance(1.0);
    EXPECT_EQ(view->presentationFrame(), view->frame());
    EXPECT_EQ(completions, std::vector<bool>{true});
}

// Setting alpha outside an animation jumps the screen value to 0.3 and ends the animation early,
// so the completion gets false.
TEST_F(ViewAnimationTest, settingThePropertyOutsideAnAnimationStopsItAsNotFinished) {
    std::vector<bool> completions;
    View::animateWithDuration(
        1.0, [&] { view->setAlpha(0); }, [&](bool f) { completions.push_back(f); });
    loop.advance(0.5);
    view->setAlpha(0.3);
    EXPECT_EQ(view->presentationAlpha(), 0.3);
    loop.advance(1.0);
    EXPECT_EQ(completions, std::vector<bool>{false});
}

// The second animation starts from the 0.5 on screen rather than the old model value 0. Halfway
// through it, alpha is 0.5 + 0.5 × 0.5 = 0.75.
TEST_F(ViewAnimationTest, aNewAnimationStartsFromWhatIsOnScreen) {
    View::animateWithDuration(1.0, 0, AnimationCurve::Linear, [&] { view->setAlpha(0); });
    loop.advance(0.5);
    View::animateWithDuration(1.0, 0, AnimationCurve::Linear, [&] { view->setAlpha(1); });
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.5);
    loop.advance(0.5);
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.75);
}

// Halfway, the y-scale goes from 1 toward 3, giving 2, and black-to-white gives white 0.5.
TEST_F(ViewAnimationTest, transformAndColourInterpolateComponentwise) {
    view->setBackgroundColor(Color::blackColor());
    View::animateWithDuration(1.0, 0, AnimationCurve::Linear, [&] {
        view->setTransform(AffineTransform::makeScale(1, 3));
        view->setBackgroundColor(Color::whiteColor());
    });
    loop.advance(0.5);
    EXPECT_EQ(view->presentationTransform(), AffineTransform::makeScale(1, 2));
    EXPECT_EQ(view->presentationBackgroundColor(), Color::colorWithWhite(0.5));
}

// With no main run loop, the change shows at once and the completion runs synchronously with true.
TEST_F(ViewAnimationTest, withoutARunLoopChangesApplyAtOnceAndCompletionRuns) {
    foundation::RunLoop::setMain(nullptr);
    bool done = false;
    View::animateWithDuration(
        1.0, [&] { view->setAlpha(0); }, [&](bool finished) { done = finished; });
    EXPECT_EQ(view->presentationAlpha(), 0);
    EXPECT_TRUE(done);
}

// Releasing the test's view mid-animation must not strand the completion or leave the animation
// counted as running.
TEST_F(ViewAnimationTest, aViewDestroyedMidAnimationStillLetsItsGroupComplete) {
    bool done = false;
    View::animateWithDuration(
        1.0, [&] { view->setAlpha(0); }, [&](bool) { done = true; });
    view.reset();
    loop.advance(1.0);
    EXPECT_TRUE(done);
    EXPECT_EQ(View::runningAnimationCount(), 0u);
}
