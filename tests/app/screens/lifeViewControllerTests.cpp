/*
 * Checks the run-time screen, a table with a device row and then one row per rated kind of use, on
 * phones and tablets. On phones the screen also has a status-bar strip, a navigation bar and a
 * countdown with a spinner, and its table ends at the banner. Values come from the shared battery
 * model. The screen reloads only after a model update has reached every observer, and only while
 * it is shown. Each case sets the device and globals before building the model and the screen,
 * because both read them when they are made.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/screens/RuntimeDuration.h"
#include "app/screens/custom2Cell.h"
#include "app/screens/lifeViewController.h"
#include "app/screens/masterViewController.h"
#include "platform/ui/AlertView.h"
#include "tests/app/screens/ScreenFixture.h"

namespace {

const ui::Color brandOrange = ui::Color::colorWithRed(1, 122.0 / 255, 31.0 / 255, 0.8);

// Embeds the screen as the tablet's status screen does: view first, then containment.
class tabletHost : public ui::ViewController {
public:
    // Adds the child's view before calling addChildViewController, then
    // didMoveToParentViewController; the tablet cases check that the screen lays itself out
    // correctly in this order.
    void viewDidLoad() override {
        life = std::make_shared<lifeViewController>();
        view()->addSubview(life->view());
        addChildViewController(life);
        life->didMoveToParentViewController(this);
    }
    std::shared_ptr<lifeViewController> life;
};

class RuntimeScreen : public ScreenFixture {
protected:
    // Loads the view without a window, so layout and data come only from the model and globals at
    // that moment; a model is made only if none exists yet.
    std::shared_ptr<lifeViewController> loadScreen() {
        if (!sharedBatteryData) startModel();
        auto screen = std::make_shared<lifeViewController>();
        screen->view();
        return screen;
    }

    // show() makes a model when there is none, sets the screen as the window's root and runs
    // pending work, so the table has loaded.
    std::shared_ptr<lifeViewController> showScreen() {
        auto screen = std::make_shared<lifeViewController>();
        show(screen);
        return screen;
    }

    // The phone banner as the container places it, with its top edge at y.
    static void placePhoneBanner(double y) {
        auto banner = std::make_shared<ads::BannerView>("phone", ui::Size{320, 50});
        banner->setFrame({0, y, 320, 50});
        // The screen reads its banner from the shared container, so the banner must be set before
        // the screen loads its view.
        pageViewController::sharedInstance()->setAdView(banner);
    }

    // Null when the row's cell is not a custom2Cell.
    static std::shared_ptr<custom2Cell> cell(const lifeViewController& screen, long row) {
        return std::dynamic_pointer_cast<custom2Cell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
    }

    static std::string localized(const std::string& key) {
        return foundation::Bundle::main().localizedString(key, "", "");
    }

    // The settings both layouts give the table, and the view that takes its background colour.
    static void expectConfiguredTable(lifeViewController& screen) {
        const auto& table = *screen.tableView();
        EXPECT_EQ(table.dataSource().get(), &screen);
        EXPECT_EQ(table.delegate().get(), &screen);
        EXPECT_EQ(table.sectionHeaderHeight(), 0);
        EXPECT_EQ(table.separatorStyle(), ui::TableViewCellSeparatorStyle::SingleLine);
        EXPECT_FALSE(table.backgroundView());
        EXPECT_EQ(screen.view()->backgroundColor(), table.backgroundColor());
    }

    // Rows start at 1 because row 0 is the device row; there is one value row per entry in
    // amporaArray.
    static std::vector<std::string> values(const lifeViewController& screen) {
        std::vector<std::string> texts;
        for (long row = 1; row <= static_cast<long>(screen.amporaArray().size()); ++row)
            texts.push_back(cell(screen, row)->topRightLabel()->text());
        return texts;
    }
};

// The table starts below the 20-point strip and the 44-point bar, at 64. With ads on it ends at
// the banner's top, e.g. iPhone7,2: 580 - 64 = 516. With ads off it ends 36 points above the
// bottom, e.g. 667 - 100 = 567 and 64 + 567 = 631. Only the 480-point screen scrolls.
TEST_F(RuntimeScreen, phoneTableEndsAtTheBannerOrThirtySixPointsAboveTheBottom) {
    const struct {
        const char* machine;
        double width, height, bannerTop;
        bool scrolls;
    } cases[] = {
        {"iPhone4,1", 320, 480, 393, true},
        {"iPhone6,1", 320, 568, 481, false},
        {"iPhone7,2", 375, 667, 580, false},
        {"iPhone7,1", 414, 736, 649, false},
    };
    for (const auto& c : cases) {
        for (bool adsOn : {true, false}) {
            SCOPED_TRACE(std::string(c.machine) + (adsOn ? " ads on" : " ads off"));
            useDevice(c.machine);
            adDisabledFlag = adsOn ? 0 : 1;
            // Drops the previous case's container so this case's banner is the one the screen
            // reads.
            pageViewController::resetSharedInstance();
            placePhoneBanner(c.bannerTop);
            auto screen = loadScreen();
            const double tableHeight = adsOn ? c.bannerTop - 64 : c.height - 100;
            EXPECT_EQ(screen->tableView()->frame(), (ui::Rect{0, 64, c.width, tableHeight}));
            EXPECT_EQ(screen->tableView()->style(), ui::TableViewStyle::Plain);
            EXPECT_EQ(screen->tableView()->isScrollEnabled(), c.scrolls);
            expectConfiguredTable(*screen);
            const auto& subviews = screen->view()->subviews();
            // Order from back to front: the coloured status-bar strip, the bar, the countdown
            // view, then the table.
            ASSERT_EQ(subviews.size(), 4u);
            EXPECT_EQ(subviews[0]->frame(), (ui::Rect{0, 0, c.width, 20}));
            EXPECT_EQ(subviews[0]->backgroundColor(), brandOrange);
            EXPECT_EQ(subviews[1], screen->navBar());
            EXPECT_EQ(screen->navBar()->frame(), (ui::Rect{0, 20, c.width, 44}));
            EXPECT_EQ(subviews[2], screen->countdownView());
            EXPECT_EQ(subviews[3], screen->tableView());
        }
    }
}

TEST_F(RuntimeScreen, inThePhoneContainerTheTableEndsAtTheContainersBanner) {
    auto container = pageViewController::initWithNibName("", "");
    show(container);
    // Page 1 of the container holds the run-time screen, so its table must end at the banner the
    // container itself placed.
    auto page = container->viewControllerAtIndex(1);
    page->view();
    ASSERT_TRUE(page->lifeView());
    ASSERT_TRUE(container->adView());
    EXPECT_EQ(page->lifeView()->tableView()->frame(), (ui::Rect{0, 64, 375, container->adView()->frame().y - 64}));
}

TEST_F(RuntimeScreen, phoneBarCarriesTheTitleAndTheCountdownAndIgnoresRotation) {
    auto screen = loadScreen();
    ASSERT_EQ(screen->navBar()->items().size(), 1u);
    EXPECT_EQ(screen->navBar()->topItem()->title(), localized("runtime"));
    EXPECT_TRUE(screen->navBar()->shadowImage()->isEmpty());
    EXPECT_EQ(screen->navBar()->backgroundImage(ui::BarMetrics::Default)->pixelWidth(), 1);
    // The countdown view sits at y 40, and its label sits at y -21 inside it, so the label is
    // drawn 21 points above the view's top.
    EXPECT_EQ(screen->countdownView()->frame(), (ui::Rect{0, 40, 61, 44}));
    EXPECT_EQ(screen->countdownView()->backgroundColor(), ui::Color::clearColor());
    const auto& countdown = screen->countdownView()->subviews();
    ASSERT_EQ(countdown.size(), 2u);
    EXPECT_EQ(countdown[0], screen->countdownLabel());
    EXPECT_EQ(countdown[1], screen->activityIndicator());
    EXPECT_EQ(screen->countdownLabel()->frame(), (ui::Rect{21, -21, 40, 44}));
    // Before the screen is shown it reads "5"; once shown it takes the model's count, e.g. 20 in
    // the countdown case.
    EXPECT_EQ(screen->countdownLabel()->text(), "5");
    EXPECT_EQ(screen->countdownLabel()->font(), ui::Font::fontWithName("Avenir-Black", 14));
    EXPECT_EQ(screen->countdownLabel()->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(screen->countdownLabel()->backgroundColor(), ui::Color::clearColor());
    EXPECT_EQ(screen->activityIndicator()->activityIndicatorViewStyle(), ui::ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(screen->activityIndicator()->center(), (ui::Point{26, 0}));
    // The spinner runs from the start but stays invisible until the last seconds of the countdown.
    EXPECT_EQ(screen->activityIndicator()->alpha(), 0);
    EXPECT_TRUE(screen->activityIndicator()->isAnimating());

    show(screen);
    const ui::Rect table = screen->tableView()->frame();
    // The phone layout is fixed, so rotating leaves the table frame as it was.
    window->rotate(ui::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(screen->tableView()->frame(), table);
}

// Which kinds are listed depends on deviceMachineId: all but GSM for iPhone7,2, video and audio
// for iPod5,1, and none for iPhone8,4 or the simulator id. The device row is always there, so the
// row count is one more than the key count.
TEST_F(RuntimeScreen, listsTheRatedKindsOfUseInTheirFixedOrder) {
    const std::vector<std::string> allButGsm = {"umtsTalkTime", "umtsBrowsing", "lteBrowsing", "wifiBrowsing",
                                                "video",        "audio",        "standby"};
    const struct {
        const char* machine;
        std::vector<std::string> keys;
    } cases[] = {
        {"iPhone7,2", allButGsm},
        {"iPod5,1", {"video", "audio"}},
        {"iPhone8,4", {}},
        {"x86_64", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        // The profile stays iPhone7,2 for layout, while the globals are overridden before
        // startModel so the new model reads the test's machine id and name.
        useDevice("iPhone7,2");
        deviceMachineId = c.machine;
        deviceModelName = std::string("model ") + c.machine;
        startModel();
        auto screen = showScreen();
        EXPECT_EQ(screen->amporaArray(), c.keys);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), static_cast<long>(c.keys.size()) + 1);
        auto device = cell(*screen, 0);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->topLeftLabel()->text(), deviceModelName);
        // The device row shows the model name in a fixed blue, with an empty value.
        EXPECT_EQ(device->topLeftLabel()->textColor(), ui::Color::colorWithRed(34 / 255.0, 86 / 255.0, 169 / 255.0));
        EXPECT_EQ(device->topRightLabel()->text(), "");
        // Only the colour is the device row's own; the font stays the cell's.
        EXPECT_EQ(device->topLeftLabel()->font(),
                  std::make_shared<custom2Cell>(ui::TableViewCellStyle::Value1, "")->topLeftLabel()->font());
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(cell(*screen, static_cast<long>(i) + 1)->topLeftLabel()->text(), localized(c.keys[i]));
    }
}

TEST_F(RuntimeScreen, showsEachRemainingTimeAsAnAbbreviatedDuration) {
    // The seven values follow the key order for iPhone7,2, and each goes through RuntimeDuration,
    // e.g. 360000 s for standby gives "4d 4h 0m".
    setBattery({{"AppleRawCurrentCapacity", 1000},
                {"AppleRawMaxCapacity", 2000},
                {"DesignCapacity", 2500},
                {"Voltage", 3800},
                {"CycleCount", 120}});
    auto screen = showScreen();
    EXPECT_EQ(values(*screen),
              (std::vector<std::string>{"5h 36m", "4h 0m", "4h 0m", "4h 24m", "4h 24m", "20h 0m", "4d 4h 0m"}));
}

TEST_F(RuntimeScreen, estimatesThatAreNotNumbersShowTheUnknownText) {
    // No design capacity: every capacity is clamped to 0 and every estimate reads "nan".
    setBattery({{"AppleRawCurrentCapacity", 1000}, {"AppleRawMaxCapacity", 2000}, {"Voltage", 3800}});
    auto screen = showScreen();
    ASSERT_EQ(screen->amporaArray().size(), 7u);
    // Every "nan" estimate reaches the cell as the placeholder, not as the number's text.
    EXPECT_EQ(values(*screen), std::vector<std::string>(7, RuntimeDuration::unknownText));
}

TEST_F(RuntimeScreen, reloadsAfterTheUpdateHasReachedEveryObserver) {
    auto screen = showScreen();
    const std::string before = cell(*screen, 1)->topRightLabel()->text();
    setBattery({{"AppleRawCurrentCapacity", 1000}, {"AppleRawMaxCapacity", 2000}, {"DesignCapacity", 2500}});
    // The update's notification is delivered through the run loop, so the label still shows the
    // old value until runPending.
    sharedBatteryData->updateData();
    EXPECT_EQ(cell(*screen, 1)->topRightLabel()->text(), before);
    loop.runPending();
    // The same capacities as in the remaining-time case give the same first value.
    EXPECT_EQ(cell(*screen, 1)->topRightLabel()->text(), "5h 36m");
}

TEST_F(RuntimeScreen, phoneCountdownRunsDownWrapsAtTwentyAndShowsTheSpinnerAtTheEnd) {
    auto screen = showScreen();
    // The model's countdown starts at 20, and the label takes it as soon as the screen is shown.
    ASSERT_EQ(sharedBatteryData->time(), 20);
    EXPECT_EQ(screen->countdownLabel()->text(), "20");
    // An observer after the screen still sees the old count: the label takes the new one only
    // once the tick has reached every observer.
    std::string seenByLaterObserver;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Registered after the screen, so it runs later for each tick; it records the label as that
    // observer sees it.
    center.addObserver(
        &seenByLaterObserver, batteryData::timeUpdatedNotification, nullptr,
        [&](const foundation::Notification&) { seenByLaterObserver = screen->countdownLabel()->text(); });
    for (int tick = 1; tick <= 45; ++tick) {
        const std::string shown = screen->countdownLabel()->text();
        loop.advance(1);
        ASSERT_EQ(seenByLaterObserver, shown) << "tick " << tick;
        // The count runs 19, 18, … 1, then back to 20 at tick 20: e.g. tick 19 gives 1, tick 20
        // gives 20 and tick 21 gives 19.
        const int count = 20 - tick % 20;
        ASSERT_EQ(screen->countdownLabel()->text(), std::to_string(count)) << "tick " << tick;
        // The spinner's target opacity is 1 only at counts 2 and 1, and 0 otherwise.
        EXPECT_EQ(screen->activityIndicator()->alpha(), count <= 2 ? 1 : 0) << "tick " << tick;
        if (tick == 18) {  // the count is 2: a linear fade over one second, from the tick on
            loop.advance(0.25);
            // A quarter of a second into a linear one-second fade from 0 to 1 gives 0.25.
            EXPECT_DOUBLE_EQ(screen->activityIndicator()->presentationAlpha(), 0.25);
        }
        if (count == 1) {
            // By count 1 a full second has passed since the fade began, so the drawn opacity has
            // reached 1.
            EXPECT_EQ(screen->activityIndicator()->presentationAlpha(), 1);
        }
    }
    EXPECT_TRUE(screen->activityIndicator()->isAnimating());
    // The handler captures this test's locals, so it must leave the shared centre before they go
    // out of scope.
    center.removeObserver(&seenByLaterObserver);
}

TEST_F(RuntimeScreen, observesOnlyWhileShownAndOncePerName) {
    auto screen = showScreen();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // show() has already made the screen appear once; a second appearance still leaves one
    // registration per notification name, two in all.
    screen->viewWillAppear(false);
    EXPECT_EQ(center.registrationCount(screen.get()), 2u);

    screen->viewWillDisappear(false);
    EXPECT_EQ(center.registrationCount(screen.get()), 0u);
    // Disappearing drops every registration and empties the countdown label, and ticks while
    // hidden leave it empty.
    EXPECT_EQ(screen->countdownLabel()->text(), "");
    loop.advance(18);
    loop.runPending();
    EXPECT_EQ(screen->countdownLabel()->text(), "");

    // Appearing in the last two seconds shows the spinner at once.
    screen->viewWillAppear(false);
    // The model's count has gone from 20 to 2 during the 18 hidden seconds; appearing sets the
    // label at once and shows the spinner fully, without the fade.
    EXPECT_EQ(screen->countdownLabel()->text(), "2");
    EXPECT_EQ(screen->activityIndicator()->presentationAlpha(), 1);
}

TEST_F(RuntimeScreen, whileHiddenKeepsTheValuesOfItsLastReloadAndAppearingDoesNotReload) {
    auto screen = showScreen();
    const std::string before = cell(*screen, 1)->topRightLabel()->text();
    screen->viewWillDisappear(false);
    setBattery({{"AppleRawCurrentCapacity", 1000}, {"AppleRawMaxCapacity", 2000}, {"DesignCapacity", 2500}});
    sharedBatteryData->updateData();
    loop.runPending();
    // The hidden screen is not registered, so this update does not reach it.
    EXPECT_EQ(cell(*screen, 1)->topRightLabel()->text(), before);

    screen->viewWillAppear(false);
    loop.runPending();
    // Appearing only registers again; the table keeps the old values until the next update is
    // delivered.
    EXPECT_EQ(cell(*screen, 1)->topRightLabel()->text(), before);
    sharedBatteryData->updateData();
    loop.runPending();
    EXPECT_EQ(cell(*screen, 1)->topRightLabel()->text(), "5h 36m");
}

TEST_F(RuntimeScreen, tappingAKindExplainsItAndTheDeviceRowOnlyDeselects) {
    const struct {
        const char* machine;
        long row;
        const char* key;
    } cases[] = {{"iPhone7,2", 7, "standby"}, {"iPhone4,1", 1, "gsmTalkTime"}, {"iPhone7,2", 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine + std::to_string(c.row));
        useDevice(c.machine);
        startModel();
        auto screen = showScreen();
        // Taps the middle of the given row: the table starts at 64 and rows are 44 points high, so
        // row 7 is at y = 64 + 308 + 22.
        ASSERT_TRUE(window->sendTap({100, 64 + 44.0 * static_cast<double>(c.row) + 22}));
        // Every tap leaves no row selected, including the device row.
        EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
        auto alert = ui::AlertCenter::shared().openAlert();
        if (!c.key) {
            EXPECT_FALSE(alert);
            continue;
        }
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), localized(c.key));
        // The message uses the key with a "msg" prefix, and the next check makes sure a
        // translation exists rather than the key coming back.
        EXPECT_EQ(alert->message(), localized(std::string("msg") + c.key));
        EXPECT_NE(alert->message(), std::string("msg") + c.key);
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{localized("back")});
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        // The single button is also the cancel button, and pressing it closes the alert.
        EXPECT_TRUE(alert->pressButton(0));
        EXPECT_FALSE(ui::AlertCenter::shared().openAlert());
    }
}

TEST_F(RuntimeScreen, tabletShowsOnlyTheTableAndLaysItOutForEachOrientation) {
    // Both layouts put the table 88 points down and end it 16 points above the bottom: 88 + 920 =
    // 1008 and 88 + 664 = 752.
    const ui::Rect portraitView{0, 0, 768, 1024}, portraitTable{390, 88, 320, 920};
    const ui::Rect landscapeView{0, 0, 1024, 768}, landscapeTable{518, 88, 320, 664};
    for (const char* orientation : {"portrait", "landscape"}) {
        SCOPED_TRACE(orientation);
        useDevice("iPad4,1", orientation);
        auto host = std::make_shared<tabletHost>();
        show(host);
        const auto& screen = host->life;
        const bool portrait = std::string(orientation) == "portrait";
        EXPECT_EQ(screen->view()->frame(), portrait ? portraitView : landscapeView);
        EXPECT_EQ(screen->tableView()->frame(), portrait ? portraitTable : landscapeTable);
        EXPECT_EQ(screen->tableView()->style(), ui::TableViewStyle::Grouped);
        EXPECT_FALSE(screen->tableView()->isScrollEnabled());
        expectConfiguredTable(*screen);
        // The tablet screen holds only its table: no strip, bar or countdown, and one registration
        // instead of two, with no tick observer.
        EXPECT_EQ(screen->view()->subviews(), std::vector<std::shared_ptr<ui::View>>{screen->tableView()});
        EXPECT_FALSE(screen->countdownLabel());
        EXPECT_EQ(foundation::NotificationCenter::defaultCenter().registrationCount(screen.get()), 1u);

        // Rotation redoes the layout; the upside-down portrait gets the same frames as portrait.
        window->rotate(ui::InterfaceOrientation::LandscapeLeft);
        EXPECT_EQ(screen->view()->frame(), landscapeView);
        EXPECT_EQ(screen->tableView()->frame(), landscapeTable);
        window->rotate(ui::InterfaceOrientation::PortraitUpsideDown);
        EXPECT_EQ(screen->view()->frame(), portraitView);
        EXPECT_EQ(screen->tableView()->frame(), portraitTable);
    }
}

TEST_F(RuntimeScreen, tabletLaysItselfOutForTheOrientationItAppearsIn) {
    useDevice("iPad4,1");
    auto host = std::make_shared<tabletHost>();
    show(host);
    const auto& screen = host->life;
    // The frames are chosen from the status bar orientation at the moment the screen appears.
    const ui::Rect portraitTable{390, 88, 320, 920}, landscapeTable{518, 88, 320, 664};
    // Each orientation differs from the one before, so a missed relayout shows.
    const struct {
        ui::InterfaceOrientation orientation;
        ui::Rect view, table;
    } cases[] = {
        {ui::InterfaceOrientation::Unknown, {0, 0, 1024, 768}, landscapeTable},
        {ui::InterfaceOrientation::Portrait, {0, 0, 768, 1024}, portraitTable},
        {ui::InterfaceOrientation::LandscapeRight, {0, 0, 1024, 768}, landscapeTable},
        {ui::InterfaceOrientation::PortraitUpsideDown, {0, 0, 768, 1024}, portraitTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        // Disappearing before each change makes the next viewWillAppear a real appearance, and
        // that is when the layout is redone.
        screen->viewWillDisappear(false);
        ui::Application::sharedApplication().setStatusBarOrientation(c.orientation);
        screen->viewWillAppear(false);
        EXPECT_EQ(screen->view()->frame(), c.view);
        EXPECT_EQ(screen->tableView()->frame(), c.table);
    }
}

}  // namespace
