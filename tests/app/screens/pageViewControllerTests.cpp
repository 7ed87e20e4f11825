/*
 * Tests the phone page container, which pages through two screens with arrows and a banner. The
 * PhoneContainer fixture builds a pageViewController with initWithNibName and shows it through the
 * ScreenFixture's show. It finds the page on screen through the inner page controller's last view
 * controller. The tests cover the banner and arrow frames on each device, the stacking order of
 * the subviews, the arrows after swipes, the container with no banner when adDisabledFlag is set,
 * recentring after rotation, the shared instance, and arrow frames for size class 4. Globals such
 * as adDisabledFlag and screenSizeClass are set before showContainer is called.
 */
#include "ScreenFixture.h"

#include "app/screens/lifeViewController.h"
#include "app/screens/mainView.h"
#include "app/screens/masterViewController.h"
#include "platform/ui/PageControl.h"

namespace {

using Direction = ui::PageViewControllerNavigationDirection;

class PhoneContainer : public ScreenFixture {
protected:
    // Keeps the container in the fixture so it outlives the call and so shownIndex can reach it.
    // Call this before shownIndex.
    pageViewController& showContainer() {
        container = pageViewController::initWithNibName({}, {});
        show(container);
        return *container;
    }

    // Gives -1 when the front page is not a masterViewController. It needs at least one shown
    // page, because back() is taken without a check.
    long shownIndex() const {
        auto* page = dynamic_cast<masterViewController*>(container->pageController()->viewControllers().back().get());
        return page ? page->index() : -1;
    }

    std::shared_ptr<pageViewController> container;
};

TEST_F(PhoneContainer, theBannerSitsCentredAboveTheBottomStrip) {
    // In every row the banner is 320 wide and centred, so its x is (screen width − 320) / 2. For
    // example, 27.5 fits a 375-wide screen and 47 fits a 414-wide one. Both arrows sit 58 points
    // below the banner's top.
    struct Case {
        const char* device;
        ui::Rect banner;
        ui::Rect arrowLeft, arrowRight;
    } cases[] = {
        {"iPhone4,1", {0, 393, 320, 50}, {20, 451, 13, 22}, {278, 451, 13, 22}},
        {"iPhone6,1", {0, 481, 320, 50}, {20, 539, 13, 22}, {278, 539, 13, 22}},
        {"iPhone7,2", {27.5, 580, 320, 50}, {20, 638, 13, 22}, {333, 638, 13, 22}},
        {"iPhone7,1", {47, 649, 320, 50}, {20, 707, 13, 22}, {372, 707, 13, 22}},
    };
    for (const Case& c : cases) {
        useDevice(c.device);
        pageViewController& phone = showContainer();
        // ASSERT stops the test before a missing banner would be dereferenced in the checks below.
        ASSERT_TRUE(phone.adView()) << c.device;
        EXPECT_EQ(phone.adView()->frame(), c.banner) << c.device;
        EXPECT_EQ(phone.arrowLeft()->frame(), c.arrowLeft) << c.device;
        EXPECT_EQ(phone.arrowRight()->frame(), c.arrowRight) << c.device;
        EXPECT_TRUE(phone.adView()->loadRequested());
        EXPECT_EQ(phone.adView()->adUnitId(), "3f9a6c2e8b1d4f70a5e2c9b8d6f1a034");
        EXPECT_EQ(phone.adView()->backgroundColor(), ui::Color::clearColor());
        // The container itself is the banner's delegate.
        EXPECT_EQ(phone.adView()->delegate().get(), &phone);
        // Restarts the fixture so each device begins on a fresh screen. gtest still runs TearDown
        // once more after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(PhoneContainer, firstDisplayStacksArrowsPagesAndBannerAndShowsPageZero) {
    pageViewController& phone = showContainer();
    const auto& subviews = phone.view()->subviews();
    // Index 0 is the rearmost subview. The arrows lie beneath the page view, and the banner is on
    // top.
    ASSERT_EQ(subviews.size(), 4u);
    EXPECT_EQ(subviews[0], phone.arrowLeft());
    EXPECT_EQ(subviews[1], phone.arrowRight());
    EXPECT_EQ(subviews[2], phone.pageController()->view());
    EXPECT_EQ(subviews[3], phone.adView());
    // The page view covers the container's whole bounds.
    EXPECT_EQ(phone.pageController()->view()->frame(), phone.view()->bounds());
    // On page 0 only the forward arrow is visible.
    EXPECT_TRUE(phone.arrowLeft()->isHidden());
    EXPECT_FALSE(phone.arrowRight()->isHidden());
    EXPECT_EQ(shownIndex(), 0);
    EXPECT_EQ(phone.arrowLeft()->image()->name(), "arrow_left");
    EXPECT_EQ(phone.arrowRight()->image()->name(), "arrow_right");
    auto page = phone.viewControllerAtIndex(0);
    ASSERT_TRUE(page->mView());
    // Page 0 embeds mView as its only child and has no lifeView. Page 1 gets the lifeView, as the
    // next test checks.
    EXPECT_FALSE(page->lifeView());
    EXPECT_EQ(page->view()->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(page->childViewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{page->mView()}));
    EXPECT_EQ(page->mView()->view()->superview(), page->view());
    auto dots = phone.pageController()->pageControl();
    ASSERT_TRUE(dots);
    // There are two pages in all, which is why a forward swipe from page 1 fails.
    EXPECT_EQ(dots->numberOfPages(), 2);
    EXPECT_EQ(dots->currentPage(), 0);
    const ui::Color orange = phone.view()->backgroundColor();
    EXPECT_DOUBLE_EQ(orange.red(), 1.0);
    // The expected values go through float so that they equal float-built components within
    // EXPECT_DOUBLE_EQ's tolerance. For example, 122/255 ≈ 0.478 and 31/255 ≈ 0.122.
    EXPECT_DOUBLE_EQ(orange.green(), static_cast<double>(122.0f / 255.0f));
    EXPECT_DOUBLE_EQ(orange.blue(), static_cast<double>(31.0f / 255.0f));
    EXPECT_DOUBLE_EQ(orange.alpha(), static_cast<double>(0.8f));
}

TEST_F(PhoneContainer, turningThereAndBackKeepsTheSamePagesAndFlipsTheArrows) {
    pageViewController& phone = showContainer();
    auto first = phone.viewControllerAtIndex(0);
    auto screen = first->mView();
    // Without this move the banner would already be last, and the later check on the stacking
    // order would prove nothing.
    phone.view()->bringSubviewToFront(phone.arrowRight());  // a completed turn restacks the banner
    // swipe reports whether a turn took place.
    ASSERT_TRUE(phone.pageController()->swipe(Direction::Forward));
    EXPECT_EQ(shownIndex(), 1);
    EXPECT_FALSE(phone.arrowLeft()->isHidden());
    EXPECT_TRUE(phone.arrowRight()->isHidden());
    EXPECT_EQ(phone.view()->subviews().back(), phone.adView());
    auto second = phone.viewControllerAtIndex(1);
    EXPECT_TRUE(second->lifeView());

    EXPECT_FALSE(phone.pageController()->swipe(Direction::Forward));  // no page after the last
    ASSERT_TRUE(phone.pageController()->swipe(Direction::Reverse));
    EXPECT_FALSE(phone.pageController()->swipe(Direction::Reverse));  // nor before the first
    EXPECT_EQ(shownIndex(), 0);
    // Turning back reuses the cached controller and its mView rather than building new ones.
    EXPECT_EQ(phone.viewControllerAtIndex(0), first);
    EXPECT_EQ(first->mView(), screen);
    EXPECT_TRUE(phone.arrowLeft()->isHidden());
    std::vector<std::string> keys;
    // There are exactly two entries, keyed by the page index as text, with no duplicate after the
    // return trip.
    for (const auto& [key, page] : phone.controllers()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "1"}));
}

TEST_F(PhoneContainer, anAbandonedTurnChangesNothing) {
    pageViewController& phone = showContainer();
    phone.view()->bringSubviewToFront(phone.arrowRight());
    // The second argument abandons the turn. The arrow staying frontmost shows that the banner was
    // not restacked.
    phone.pageController()->swipe(Direction::Forward, true);
    EXPECT_EQ(shownIndex(), 0);
    EXPECT_TRUE(phone.arrowLeft()->isHidden());
    EXPECT_EQ(phone.view()->subviews().back(), phone.arrowRight());
}

TEST_F(PhoneContainer, withAdsOffThereIsNoBanner) {
    adDisabledFlag = 1;
    pageViewController& phone = showContainer();
    EXPECT_FALSE(phone.adView());
    // Only the two arrows and the page view remain.
    EXPECT_EQ(phone.view()->subviews().size(), 3u);
    // Adjusting and turning must both work with no banner. After the turn, the page view is
    // frontmost.
    phone.adjustBannerFrame();
    phone.pageController()->swipe(Direction::Forward);
    EXPECT_EQ(phone.view()->subviews().back(), phone.pageController()->view());
}

TEST_F(PhoneContainer, anOrientationChangeRecentresTheBannerAndLeavesTheArrows) {
    pageViewController& phone = showContainer();
    window->rotate(ui::InterfaceOrientation::LandscapeRight);
    phone.adjustBannerFrame();
    // The numbers fit a landscape screen 667 wide and 375 high: (667 − 320) / 2 = 173.5. The
    // banner also keeps the 37-point gap below it seen in portrait: 375 − 37 − 50 = 288. The
    // arrows keep their portrait frames.
    EXPECT_EQ(phone.adView()->frame(), (ui::Rect{173.5, 288, 320, 50}));
    EXPECT_EQ(phone.arrowRight()->frame(), (ui::Rect{333, 638, 13, 22}));
}

TEST_F(PhoneContainer, theSharedInstanceIsTheLastContainerInitialised) {
    // sharedInstance creates a container on first use without loading its view or its banner.
    // Later calls return that same object until another initWithNibName replaces it.
    auto lazy = pageViewController::sharedInstance();
    ASSERT_TRUE(lazy);
    EXPECT_FALSE(lazy->isViewLoaded());
    EXPECT_FALSE(lazy->adView());
    EXPECT_EQ(pageViewController::sharedInstance(), lazy);
    auto later = pageViewController::initWithNibName({}, {});
    EXPECT_EQ(pageViewController::sharedInstance(), later);
}

TEST_F(PhoneContainer, anArrowlessSizeClassGetsNoArrowFrames) {
    // Size class 4 leaves both arrow frames as empty rects.
    screenSizeClass = 4;
    pageViewController& phone = showContainer();
    EXPECT_EQ(phone.arrowLeft()->frame(), (ui::Rect{}));
    EXPECT_EQ(phone.arrowRight()->frame(), (ui::Rect{}));
}

}  // namespace
