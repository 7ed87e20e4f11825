/*
 * Tests the status screen on phones. It checks frames for each screen size with and without a
 * banner, which the container holds rather than the screen; the height at which scrolling stops;
 * and that rotation changes nothing. It also covers how the bar and countdown are built, the
 * 20-to-1 countdown with its activity indicator fade, and how long notification registrations
 * last. Last, it checks the settings button on different system versions. Time is driven by the
 * fixture's loop, so ticks and animations are stepped explicitly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/lifeViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "tests/app/screens/StatusScreenFixture.h"

namespace {

// The table starts at 64 (a 20-point strip plus a 44-point bar). Without ads it ends 36 points
// above the bottom edge, so 480 − 64 − 36 = 380. A banner takes another 51 points: 380 becomes
// 329. Only the 480-high screen scrolls.
TEST_F(StatusScreen, phoneFramesFollowTheScreenAndTheBanner) {
    struct Case {
        const char* machine;
        bool ads;
        ui::Rect view;
        ui::Rect table;
        bool scrolls;
    } cases[] = {
        {"iPhone4,1", true, {0, 0, 320, 480}, {0, 64, 320, 329}, true},
        {"iPhone4,1", false, {0, 0, 320, 480}, {0, 64, 320, 380}, true},
        {"iPhone6,1", true, {0, 0, 320, 568}, {0, 64, 320, 417}, false},
        {"iPhone6,1", false, {0, 0, 320, 568}, {0, 64, 320, 468}, false},
        {"iPhone7,2", true, {0, 0, 375, 667}, {0, 64, 375, 516}, false},
        {"iPhone7,2", false, {0, 0, 375, 667}, {0, 64, 375, 567}, false},
        {"iPhone7,1", true, {0, 0, 414, 736}, {0, 64, 414, 585}, false},
        {"iPhone7,1", false, {0, 0, 414, 736}, {0, 64, 414, 636}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + (c.ads ? " ads on" : " ads off"));
        restart();
        useDevice(c.machine);
        adDisabledFlag = c.ads ? 0 : 1;
        mainView& status = showStatus();
        const double width = c.view.width;
        EXPECT_EQ(status.view()->frame(), c.view);
        EXPECT_EQ(status.statusBarBackgroundView()->frame(), (ui::Rect{0, 0, width, 20}));
        EXPECT_EQ(status.navBar()->frame(), (ui::Rect{0, 20, width, 44}));
        EXPECT_EQ(status.countdownView()->frame(), (ui::Rect{0, 40, 61, 44}));
        EXPECT_EQ(table().frame(), c.table);
        EXPECT_EQ(table().style(), ui::TableViewStyle::Plain);
        EXPECT_EQ(table().isScrollEnabled(), c.scrolls);
        // On phones the screen never has its own banner; any banner is the container's.
        EXPECT_FALSE(status.adView());
        if (c.ads) {
            // The table's bottom, 64 + 329 = 393 on the smallest screen, meets the banner's top.
            EXPECT_EQ(table().frame().y + table().frame().height, container->adView()->frame().y);
        }
        const std::vector<std::shared_ptr<ui::View>> order = {status.statusBarBackgroundView(), status.navBar(),
                                                              status.countdownView(), screen->tableView()};
        EXPECT_EQ(status.view()->subviews(), order);
    }
}

// The boundary is inclusive: a 500-point-high view still scrolls, and 501 does not.
TEST_F(StatusScreen, scrollingStopsAboveAViewHeightOf500) {
    for (double height : {500.0, 501.0}) {
        restart();
        useDevice("iPhone6,1");
        adDisabledFlag = 1;
        auto profile = foundation::DeviceProfile::current();
        profile.screen = {320, height};
        foundation::DeviceProfile::setCurrent(profile);
        showStatus();
        EXPECT_EQ(table().isScrollEnabled(), height == 500.0) << height;
    }
}

// The default phone here has a 375-wide strip, and a rotation leaves it and every other frame as
// they were.
TEST_F(StatusScreen, aPhoneRotationChangesNothing) {
    adDisabledFlag = 1;
    mainView& status = showStatus();
    const ui::Rect tableFrame = table().frame(), barFrame = status.navBar()->frame();
    window->rotate(ui::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(table().frame(), tableFrame);
    EXPECT_EQ(status.navBar()->frame(), barFrame);
    EXPECT_EQ(status.statusBarBackgroundView()->frame(), (ui::Rect{0, 0, 375, 20}));
}

// Before the screen is shown, the label holds "5" and the spinner is invisible but already
// animating. The label sits at y −21 inside the holder, and the bar background is 80% opaque.
TEST_F(StatusScreen, theBarAndCountdownAreBuiltAsLoadedUntilFirstShown) {
    screen = std::make_shared<mainView>();
    startModel();
    adDisabledFlag = 1;
    screen->view();
    const auto& bar = *screen->navBar();
    ASSERT_EQ(bar.items().size(), 1u);
    EXPECT_EQ(bar.topItem()->title(), "Ampora");
    auto button = std::dynamic_pointer_cast<ui::Button>(bar.topItem()->rightBarButtonItem()->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->buttonType(), ui::ButtonType::InfoLight);
    EXPECT_EQ(button->tintColor(), ui::Color::whiteColor());
    ASSERT_TRUE(bar.shadowImage());
    EXPECT_TRUE(bar.shadowImage()->pixels().empty());
    ASSERT_TRUE(bar.backgroundImage(ui::BarMetrics::Default));
    EXPECT_NEAR(bar.backgroundImage(ui::BarMetrics::Default)->pixelAt(0, 0).alpha(), 0.8, 1.0 / 255);
    EXPECT_NEAR(screen->statusBarBackgroundView()->backgroundColor().green(), 122.0 / 255, 1e-6);

    const auto& label = *screen->countdownLabel();
    EXPECT_EQ(label.text(), "5");
    EXPECT_EQ(label.frame(), (ui::Rect{21, -21, 40, 44}));
    EXPECT_EQ(label.font(), ui::Font::fontWithName("Avenir-Black", 14));
    EXPECT_EQ(label.textColor(), ui::Color::whiteColor());
    const auto& spinner = *screen->activityIndicator();
    EXPECT_EQ(spinner.center(), (ui::Point{26, 0}));
    EXPECT_EQ(spinner.alpha(), 0);
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_EQ(spinner.activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::WhiteLarge);
    const std::vector<std::shared_ptr<ui::View>> holder = {screen->countdownLabel(), screen->activityIndicator()};
    EXPECT_EQ(screen->countdownView()->subviews(), holder);
}

// After 1 the count wraps to 20, so 45 ticks from 20 end at 15. The model alpha is 1 at counts 2
// and 1. The presentation alpha reaches 1 only at count 1, because the fade that starts at 2 takes
// one second and hiding at 20 is immediate.
TEST_F(StatusScreen, theCountdownCountsAndTheIndicatorFadesInAtTwoAndVanishesAtTwenty) {
    adDisabledFlag = 1;
    mainView& status = showStatus();
    const auto& label = *status.countdownLabel();
    const auto& spinner = *status.activityIndicator();
    EXPECT_EQ(label.text(), "20");
    long count = 20;
    for (int second = 1; second <= 45; ++second) {
        loop.advance(1);
        count = count <= 1 ? 20 : count - 1;
        ASSERT_EQ(label.text(), std::to_string(count)) << "at " << second << " s";
        EXPECT_EQ(spinner.alpha(), count <= 2 ? 1 : 0) << "at count " << count;
        // The fade from the count of 2 has ended by 1; the hiding at 20 is not animated.
        EXPECT_EQ(spinner.presentationAlpha(), count == 1 ? 1 : 0) << "at count " << count;
        EXPECT_TRUE(spinner.isAnimating());
    }
    ASSERT_EQ(count, 15);
    // The label changes after the tick's observers have all run, not during the post.
    status.setText("");
    foundation::NotificationCenter::defaultCenter().postNotification(batteryData::timeUpdatedNotification);
    EXPECT_EQ(label.text(), "");
    loop.runPending();
    EXPECT_EQ(label.text(), "15");
    // Thirteen ticks from 15 reach 2, where the fade starts.
    loop.advance(13);
    ASSERT_EQ(label.text(), "2");
    // The fade in from the count of 2 is linear and lasts one second.
    EXPECT_EQ(spinner.presentationAlpha(), 0);
    // Quarter-second steps show the fade is linear: 0.25, then 0.75, then 1, with no animation
    // left.
    loop.advance(0.25);
    EXPECT_NEAR(spinner.presentationAlpha(), 0.25, 1e-9);
    loop.advance(0.5);
    EXPECT_NEAR(spinner.presentationAlpha(), 0.75, 1e-9);
    loop.advance(0.25);
    EXPECT_EQ(spinner.presentationAlpha(), 1);
    EXPECT_FALSE(spinner.hasRunningAnimations());
}

// Appearing at count 1 or 2 shows the indicator at once without animating; at 3 it stays hidden.
TEST_F(StatusScreen, appearingLateInTheCountdownShowsTheIndicatorAtOnce) {
    for (long appearAt : {1L, 2L, 3L}) {
        restart();
        adDisabledFlag = 1;
        startModel();
        while (sharedBatteryData->time() != appearAt) loop.advance(1);
        mainView& status = showStatus();
        EXPECT_EQ(status.countdownLabel()->text(), std::to_string(appearAt));
        EXPECT_EQ(status.activityIndicator()->alpha(), appearAt <= 2 ? 1 : 0) << appearAt;
        EXPECT_FALSE(status.activityIndicator()->hasRunningAnimations());
    }
}

// A second viewWillAppear still leaves two registrations rather than four. A refresh that makes
// the state Active appends chargingState: four keys plus two gauges give six rows.
TEST_F(StatusScreen, appearingTwiceLeavesOneRegistrationPerNotificationAndDisappearingNone) {
    FakeRecord values = exampleRecord();
    useRecord(values);
    mainView& status = showStatus();
    status.viewWillAppear(false);
    auto& center = foundation::NotificationCenter::defaultCenter();
    EXPECT_EQ(center.registrationCount(screen.get()), 2u);

    // One refresh rebuilds the rows from the new reading.
    record->state = "Active";
    sharedBatteryData->updateData();
    EXPECT_EQ(status.batteryStatsArray().back(), "chargingState");
    EXPECT_EQ(table().numberOfRowsInSection(0), 6);

    // A tick whose count is still queued when the screen goes leaves the label empty.
    status.updateTime();
    window->setRootViewController(nullptr);
    loop.runPending();
    EXPECT_EQ(center.registrationCount(screen.get()), 0u);
    EXPECT_EQ(status.countdownLabel()->text(), "");
    EXPECT_EQ(status.activityIndicator()->alpha(), 0);
}

// These screens are freed without ever disappearing. Their registrations must go with them, so
// later updates and ticks reach nothing.
TEST_F(StatusScreen, screensThatGoWithoutDisappearingStopObservingWithThem) {
    startModel();
    const std::function<std::shared_ptr<ui::ViewController>()> screens[] = {
        [] { return std::make_shared<mainView>(); },
        [] { return std::make_shared<lifeViewController>(); },
    };
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto& make : screens) {
        auto dropped = make();
        dropped->view();
        dropped->viewWillAppear(false);
        const std::string name = dropped->className();
        // The screen registers under its own address, that of the whole object.
        const void* identity = dynamic_cast<const void*>(dropped.get());
        EXPECT_EQ(center.registrationCount(identity), 2u) << name;

        dropped.reset();
        EXPECT_EQ(center.registrationCount(identity), 0u) << name;
        sharedBatteryData->updateData();
        loop.advance(1);
        loop.runPending();
    }
}

// Version 7.1.2 shows an alert with a literal "Back" button and posts nothing. Versions 8.0 and
// 10.2 post one notify name and show no alert. Including 10.2 rules out a plain text comparison of
// versions, under which "10.2" sorts before "8.0".
TEST_F(StatusScreen, theSettingsButtonAlertsBeforeEightAndPostsFromEightOn) {
    for (const char* version : {"7.1.2", "8.0", "10.2"}) {
        restart();
        useDevice("iPhone6,1", "portrait", version);
        adDisabledFlag = 1;
        mainView& status = showStatus();
        auto button =
            std::dynamic_pointer_cast<ui::Button>(status.navBar()->topItem()->rightBarButtonItem()->customView());
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        auto alert = ui::AlertCenter::shared().openAlert();
        SCOPED_TRACE(version);
        if (std::string(version) == "7.1.2") {
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), localized("settingsMoved"));
            EXPECT_EQ(alert->message(), localized("settingsMovedText"));
            EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"Back"});
            EXPECT_EQ(alert->cancelButtonIndex(), 0);
            EXPECT_TRUE(notify::Notify::posted().empty());
        } else {
            EXPECT_FALSE(alert);
            EXPECT_EQ(notify::Notify::posted(), std::vector<std::string>{"com.quenvar.Ampora"});
        }
    }
}

}  // namespace
