/*
 * Tests the progress bar's clamping and tint fallback, and the activity spinner's visibility and
 * timing, against a manually advanced run loop.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/foundation/ManualRunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ProgressView.h"
#include "tests/support/GlobalsScope.h"

using namespace ui;

TEST(ProgressView, progressIsClampedIntoTheUnitRange) {
    ProgressView bar;
    // Not-a-number clamps to 0 and infinity to 1.
    for (auto [given, kept] : {std::pair{0.5f, 0.5f}, {1.25f, 1.0f}, {-0.1f, 0.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}}) {
        bar.setProgress(given);
        EXPECT_EQ(bar.progress(), kept) << given;
    }
    // A bar made with no frame is 2 points tall.
    EXPECT_EQ(bar.frame().height, 2);
}

TEST(ProgressView, barWithoutTintsOfItsOwnUsesTheViewTint) {
    ProgressView bar;
    bar.setTintColor(Color::redColor());
    EXPECT_EQ(bar.effectiveProgressColor(), Color::redColor());
    bar.setProgressTintColor(Color::greenColor());
    bar.setTrackTintColor(Color::greenColor().colorWithAlphaComponent(0.25));
    EXPECT_EQ(bar.effectiveProgressColor(), Color::greenColor());
    EXPECT_EQ(bar.effectiveTrackColor().alpha(), 0.25);
}

TEST(ActivityIndicatorView, hidesWhileStoppedAndShowsWhileSpinning) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner->frame(), (Rect{0, 0, 37, 37}));
    EXPECT_TRUE(spinner->isHidden());
    spinner->setCenter({26, 0});
    // Alpha 0 does not count as hidden, and starting twice leaves the spinner simply spinning.
    spinner->setAlpha(0);
    spinner->startAnimating();
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_TRUE(spinner->isAnimating());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // Turning off hide-when-stopped shows the stopped spinner at once.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

TEST(ActivityIndicatorView, aTurningSpinnerChangesLookAtEachTwelfthOfASecond) {
    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
    ActivityIndicatorView spinner;
    EXPECT_EQ(spinner.secondsUntilLookChanges(), std::nullopt) << "a still spinner never changes by itself";
    spinner.startAnimating();
    // The look changes every twelfth of a second, so after 1/24 s the next change is 1/12 - 1/24 =
    // 1/24 s away.
    loop.advance(1.0 / 24);
    ASSERT_TRUE(spinner.secondsUntilLookChanges());
    EXPECT_NEAR(*spinner.secondsUntilLookChanges(), 1.0 / 24, 1e-9);
    // A stopped spinner again reports no next change.
    spinner.stopAnimating();
    EXPECT_EQ(spinner.secondsUntilLookChanges(), std::nullopt);
}
