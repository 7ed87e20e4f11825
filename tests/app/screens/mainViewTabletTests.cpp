/*
 * Tests the tablet layout of the status screen in portrait and landscape. It checks the frames of
 * the view, status strip, bar, table and banner; the subview order, including the embedded
 * lifeViewController; how the banner ad is set up; relayout on rotation; and how an Unknown
 * orientation is treated. The fixture subclass fixes the device and the ad flag before showStatus.
 * expectFrames compares against two fixed frame sets, and StatusLayout::tabletBanner is also
 * checked on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/StatusLayout.h"
#include "app/screens/lifeViewController.h"
#include "app/screens/mainView.h"
#include "tests/app/screens/StatusScreenFixture.h"

namespace {

class StatusScreenOnTablet : public StatusScreen {
protected:
    // The stored flag is the inverse of the argument: asking for ads stores 0.
    mainView& showOnTablet(const std::string& orientation, bool ads) {
        useDevice("iPad4,1", orientation);
        adDisabledFlag = ads ? 0 : 1;
        return showStatus();
    }

    struct Frames {
        ui::Rect view, strip, bar, table, banner;
    };

    // The countdown holder has the same frame in every orientation. The banner is only compared
    // when the screen has one.
    void expectFrames(const Frames& expected) {
        EXPECT_EQ(screen->view()->frame(), expected.view);
        EXPECT_EQ(screen->statusBarBackgroundView()->frame(), expected.strip);
        EXPECT_EQ(screen->navBar()->frame(), expected.bar);
        EXPECT_EQ(screen->countdownView()->frame(), (ui::Rect{0, 40, 61, 44}));
        EXPECT_EQ(screen->tableView()->frame(), expected.table);
        if (screen->adView()) {
            EXPECT_EQ(screen->adView()->frame(), expected.banner);
        }
    }

    // The 728-wide banner is centred and sits on the bottom edge: (768 − 728)/2 = 20 and 1024 − 90
    // = 934, or 148 and 678 in landscape. The table ends where the banner starts (88 + 846 = 934),
    // and it is the same with ads off. Its x moves from 58 to 186, a shift of 128 = (1024 −
    // 768)/2.
    static inline const Frames portrait{
        {0, 0, 768, 1024}, {0, 0, 768, 20}, {0, 20, 768, 44}, {58, 88, 320, 846}, {20, 934, 728, 90}};
    static inline const Frames landscape{
        {0, 0, 1024, 768}, {0, 0, 1024, 20}, {0, 20, 1024, 44}, {186, 88, 320, 590}, {148, 678, 728, 90}};
};

// Upside-down portrait uses the portrait frames. The tablet table is grouped and does not scroll.
TEST_F(StatusScreenOnTablet, framesFollowTheOrientationWithAndWithoutAds) {
    struct Case {
        const char* orientation;
        bool ads;
        const Frames& frames;
    } cases[] = {
        {"portrait", true, portrait},
        {"portrait", false, portrait},
        {"landscape", true, landscape},
        {"landscape", false, landscape},
        {"portrait-upside-down", true, portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + (c.ads ? " ads on" : " ads off"));
        restart();
        mainView& status = showOnTablet(c.orientation, c.ads);
        expectFrames(c.frames);
        EXPECT_EQ(status.tableView()->style(), ui::TableViewStyle::Grouped);
        EXPECT_FALSE(status.tableView()->isScrollEnabled());
        ASSERT_EQ(status.childViewControllers().size(), 1u);
        auto runTime = std::dynamic_pointer_cast<lifeViewController>(status.childViewControllers()[0]);
        ASSERT_TRUE(runTime);
        // The run-time screen's view is lowest, then the banner if present, then strip, bar,
        // countdown and table on top.
        std::vector<std::shared_ptr<ui::View>> order = {runTime->view()};
        if (c.ads) order.push_back(status.adView());
        order.insert(order.end(),
                     {status.statusBarBackgroundView(), status.navBar(), status.countdownView(), status.tableView()});
        EXPECT_EQ(status.view()->subviews(), order);
        EXPECT_EQ(static_cast<bool>(status.adView()), c.ads);
    }
}

// The unit id comes from the bundle's info dictionary and must be 32 characters. The screen acts
// as both the banner's delegate and the controller that presents its modal views.
TEST_F(StatusScreenOnTablet, theBannerIsTheTabletUnitsLoadedOnceAndPresentsFromTheScreen) {
    mainView& status = showOnTablet("portrait", true);
    const auto& banner = *status.adView();
    const auto unitId = foundation::Bundle::main().objectForInfoDictionaryKey("AmporaTabletAdUnitID").stringValue();
    EXPECT_EQ(unitId.size(), 32u);
    EXPECT_EQ(banner.adUnitId(), unitId);
    EXPECT_EQ(banner.requestedSize(), (ui::Size{728, 90}));
    EXPECT_EQ(banner.backgroundColor(), ui::Color::clearColor());
    EXPECT_TRUE(banner.loadRequested());
    EXPECT_EQ(banner.delegate().get(), screen.get());
    EXPECT_EQ(status.viewControllerForPresentingModalView(), screen.get());
    // A failed load changes nothing.
    loop.advance(1);
    EXPECT_GE(banner.failureCount(), 1);
    EXPECT_EQ(banner.frame(), (ui::Rect{20, 934, 728, 90}));
}

// The run-time table sits 12 points right of the status table: 186 + 320 + 12 = 518 in landscape
// and 58 + 320 + 12 = 390 in portrait.
TEST_F(StatusScreenOnTablet, rotationRelaysTheScreenOutAndTheRunTimeScreenBesideIt) {
    mainView& status = showOnTablet("portrait", true);
    auto runTime = std::dynamic_pointer_cast<lifeViewController>(status.childViewControllers().at(0));
    window->rotate(ui::InterfaceOrientation::LandscapeLeft);
    expectFrames(landscape);
    EXPECT_EQ(runTime->tableView()->frame().x, 518) << "the run-time table stays 12 points to the right";
    window->rotate(ui::InterfaceOrientation::PortraitUpsideDown);
    expectFrames(portrait);
    EXPECT_EQ(runTime->tableView()->frame().x, 390);
}

TEST(StatusLayout, theTabletBannerIsCentredByItsContentSizeOnTheBottomEdge) {
    // Ads here never show, so the banner keeps its requested size; an ad of another size would
    // be placed by this rule at the next appearance or rotation.
    EXPECT_EQ(StatusLayout::tabletBanner({768, 1024}, {468, 60}), (ui::Rect{150, 964, 468, 60}));
    // (768 − 468)/2 = 150 and 1024 − 60 = 964; in landscape (1024 − 468)/2 = 278 and 768 − 60 =
    // 708.
    EXPECT_EQ(StatusLayout::tabletBanner({1024, 768}, {468, 60}), (ui::Rect{278, 708, 468, 60}));
}

TEST_F(StatusScreenOnTablet, anUnknownOrientationCountsAsLandscape) {
    mainView& status = showOnTablet("portrait", false);
    // A rotation to Unknown gives the landscape layout.
    status.willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation::Unknown, 0.3);
    expectFrames(landscape);
}

TEST_F(StatusScreenOnTablet, theStripAndBarKeepTheLoadedWidthUntilTheScreenAppears) {
    // Not yet known: the view loads with the portrait screen and is laid out as landscape.
    useDevice("iPad4,1", "portrait");
    startModel();
    // With the status bar orientation Unknown, loading lays out the view and table as landscape.
    // The strip and bar keep the portrait width of 768 until viewWillAppear lays them out again.
    ui::Application::sharedApplication().setStatusBarOrientation(ui::InterfaceOrientation::Unknown);
    screen = std::make_shared<mainView>();
    screen->view();
    EXPECT_EQ(screen->view()->frame(), landscape.view);
    EXPECT_EQ(screen->tableView()->frame(), landscape.table);
    EXPECT_EQ(screen->navBar()->frame(), portrait.bar);
    EXPECT_EQ(screen->statusBarBackgroundView()->frame(), portrait.strip);
    screen->viewWillAppear(false);
    expectFrames(landscape);
}

}  // namespace
