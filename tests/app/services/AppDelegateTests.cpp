/*
 * Tests the AppDelegate's launch steps against the process-wide launch globals. The Launch fixture
 * gives each test a virtual clock driven by a ManualRunLoop and a device profile parsed from
 * command-line style arguments under a temporary root. It also supplies a simulated power source
 * and a copy of the app's Info.plist without its server hosts. Some tests call single steps
 * directly: getScreenSize, setPreferences, platformString and removeTempFiles. Others run the
 * whole launch() and then check the window, appearance settings, battery model, notification
 * registrations and timers. Table tests call resetGlobals before each case so that no flag carries
 * over from one case to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/screens/pageViewController.h"
#include "app/services/AppDelegate.h"
#include "app/services/DeviceNames.h"
#include "platform/ads/LogLevel.h"
#include "platform/crash/CrashReporter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/iokit/Registry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;
using foundation::Value;

namespace {

// A fresh device (own root, fixture battery, virtual clock) and fresh launch globals per test.
class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        // The app's clock is a fixed base plus the loop's virtual time, so loop.advance moves the
        // app's clock by exactly that many seconds.
        foundation::Clock::setSource([this] { return 1'500'000'000.0 + loop.now(); });
        useDevice("iPhone7,2");
        iokit::Registry::installPowerSource(iokit::Registry::makePowerSource("simulated"));
        useBundleWithoutServers();
    }

    static void resetGlobals() { GlobalsScope::resetLaunchGlobals(); }

    void useDevice(const std::string& machine, const std::string& locale = "en_US",
                   foundation::InterfaceOrientation orientation = foundation::InterfaceOrientation::Portrait) {
        // The arguments are shaped like argv, with the program name first. --root places every
        // device path under the temporary folder.
        std::vector<std::string> arguments{"Ampora", "--device", machine, "--locale", locale, "--root", root.string()};
        auto parsed = foundation::DeviceProfile::fromArguments(arguments);
        // An empty error means the parse succeeded. An ASSERT inside a helper ends only the
        // helper, not the test.
        ASSERT_EQ(parsed.error, "");
        parsed.profile.orientation = orientation;
        foundation::DeviceProfile::setCurrent(parsed.profile);
        // Resets the shared application after the profile changes, so each device starts from a
        // fresh one.
        ui::Application::reset();
    }

    // The app's bundle less its server settings, so that a launch here talks to no server.
    void useBundleWithoutServers() {
        auto info = foundation::PropertyList::readDictionary(AMPORA_SOURCE_DIR "/resources/Ampora.app/Info.plist");
        ASSERT_TRUE(info);
        // Removes both server host keys so that the launch finds no server to contact.
        for (const char* key : {"AmporaNoticeHost", "AmporaStatisticsHost"}) info->mutableDictionary().erase(key);
        fs::create_directories(root / "Ampora.app");
        ASSERT_TRUE(foundation::PropertyList::writeAtomically(*info, root / "Ampora.app" / "Info.plist"));
        // Points the main bundle at this edited copy.
        foundation::Bundle::setMainPath((root / "Ampora.app").string());
    }

    // Maps a device-absolute path to its location under the test root.
    fs::path devicePath(const std::string& path) const { return foundation::DeviceProfile::current().resolve(path); }

    void writeSettings(const Value::Dictionary& settings) {
        fs::path path = devicePath(AppDelegate::settingsPath);
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(foundation::PropertyList::writeAtomically(Value(settings), path));
    }

    AppDelegate& launch() {
        delegate = std::make_shared<AppDelegate>();
        // Draining the global queue makes work started in the background during launch finish
        // before the test checks its results.
        EXPECT_TRUE(delegate->didFinishLaunchingWithOptions(ui::Application::sharedApplication()));
        foundation::GlobalQueue::shared().waitUntilIdle();
        return *delegate;
    }

    // Members are built in declaration order. globals needs loop, and root is taken from folder,
    // so both must be declared after what they use.
    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
    TemporaryFolder folder;
    fs::path root = folder.path();
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(Launch, screenSizeClassComesFromTheWindowFrameTakenUpright) {
    // The window is taken upright: the short side is the width and the long side the height, so
    // 1136×640 classes like 640×1136. The rows bracket each boundary: 375×666 gives 1 but 375×667
    // gives 2, 414×735 gives 2 but 414×736 gives 3, 320×480 gives 0 but 320×481 gives 1, and 640
    // wide gives 3 but 641 wide gives 4.
    struct Case {
        double width, height;
        long sizeClass;
    } cases[] = {{768, 1024, 4}, {1024, 768, 4}, {1024, 1366, 4}, {1366, 1024, 4}, {641, 800, 4}, {640, 1136, 3},
                 {1136, 640, 3}, {414, 736, 3},  {736, 414, 3},   {375, 667, 2},   {667, 375, 2}, {414, 735, 2},
                 {320, 568, 1},  {568, 320, 1},  {375, 666, 1},   {320, 480, 0},   {480, 320, 0}, {320, 481, 1}};
    // One delegate is reused. setWindow swaps in a new window for each case.
    AppDelegate delegate;
    for (const Case& c : cases) {
        delegate.setWindow(std::make_shared<ui::Window>(ui::Rect{0, 0, c.width, c.height}));
        delegate.getScreenSize();
        EXPECT_EQ(screenSizeClass, c.sizeClass) << c.width << "x" << c.height;
    }
}

TEST_F(Launch, settingsAreTakenOnlyWhenTheFileHoldsEnabled) {
    struct Case {
        // A file counts only once it holds an "enabled" key, whatever its value or type, even
        // false or "x". Otherwise the locale decides: unit 2 for en_US, unit 1 for de_DE, and an
        // ad flag of 0. In a file that counts, iUnit 0 keeps the locale's unit and a negative unit
        // is kept. Text and reals are truncated to integers: "1.9" and 1.9 give 1, and "7 days"
        // gives 7. An array counts as 0.
        const char* locale;
        std::optional<Value::Dictionary> settings;
        long adDisabled, unit;
    } cases[] = {
        {"en_US", std::nullopt, 0, 2},
        {"de_DE", std::nullopt, 0, 1},
        {"de_DE", Value::Dictionary{{"adDisabled", 1}, {"iUnit", 2}}, 0, 1},
        {"de_DE", Value::Dictionary{{"enabled", false}, {"adDisabled", 1}, {"iUnit", 2}}, 1, 2},
        {"en_US", Value::Dictionary{{"enabled", false}, {"adDisabled", 1}, {"iUnit", 1}}, 1, 1},
        {"en_US", Value::Dictionary{{"enabled", true}, {"iUnit", 0}}, 0, 2},
        {"de_DE", Value::Dictionary{{"enabled", true}}, 0, 1},
        {"en_US", Value::Dictionary{{"enabled", true}, {"iUnit", -4}}, 0, -4},
        {"en_US", Value::Dictionary{{"enabled", "x"}, {"adDisabled", "7 days"}, {"iUnit", "1.9"}}, 7, 1},
        {"en_US", Value::Dictionary{{"enabled", 1}, {"adDisabled", Value::Array{1}}, {"iUnit", 1.9}}, 0, 1},
    };
    for (const Case& c : cases) {
        resetGlobals();
        useDevice("iPhone7,2", c.locale);
        // Drops the previous case's file. std::filesystem::remove returns false rather than
        // throwing when the file is absent.
        fs::remove(devicePath(AppDelegate::settingsPath));
        if (c.settings) writeSettings(*c.settings);
        AppDelegate().setPreferences();
        EXPECT_EQ(adDisabledFlag, c.adDisabled) << c.locale;
        EXPECT_EQ(temperatureUnit, c.unit) << c.locale;
    }
}

TEST_F(Launch, aCorruptOrForeignSettingsFileCountsAsMissing) {
    fs::path path = devicePath(AppDelegate::settingsPath);
    fs::create_directories(path.parent_path());
    // Covers malformed XML, a binary header with nothing after it (built with an explicit length),
    // and an empty file. Each leaves the defaults at 0 and 2.
    for (std::string content : {std::string("garbage <plist"), std::string("bplist00\x01\x02", 10), std::string()}) {
        resetGlobals();
        std::ofstream(path, std::ios::binary) << content;
        AppDelegate().setPreferences();
        EXPECT_EQ(adDisabledFlag, 0);
        EXPECT_EQ(temperatureUnit, 2);
    }
    resetGlobals();
    // This is a well-formed list, but its root is an array, so the "enabled" key is not in a
    // dictionary and the file counts as missing.
    ASSERT_TRUE(foundation::PropertyList::writeAtomically(Value(Value::Array{Value("enabled")}), path));
    AppDelegate().setPreferences();
    EXPECT_EQ(temperatureUnit, 2);
}

TEST_F(Launch, aBinarySettingsFileIsRead) {
    fs::path path = devicePath(AppDelegate::settingsPath);
    fs::create_directories(path.parent_path());
    // A binary property list is read like the XML form, and the bool true gives an ad flag of 1.
    std::ofstream(path, std::ios::binary) << foundation::PropertyList::toBinary(
        Value(Value::Dictionary{{"enabled", true}, {"adDisabled", true}, {"iUnit", 1}}));
    AppDelegate().setPreferences();
    EXPECT_EQ(adDisabledFlag, 1);
    EXPECT_EQ(temperatureUnit, 1);
}

TEST_F(Launch, modelNamesCoverTheKnownIdentifiers) {
    // 62 identifiers map onto 35 names, so several identifiers share a name.
    EXPECT_EQ(DeviceNames::identifierCount(), 62u);
    EXPECT_EQ(DeviceNames::nameCount(), 35u);
    struct Case {
        const char* machine;
        const char* name;
    } cases[] = {{"iPhone7,2", "iPhone 6"},   {"iPhone7,1", "iPhone 6 Plus"},
                 {"iPad6,4", "iPad Pro 9.7"}, {"iPod7,1", "iPod Touch (6. Gen)"},
                 {"x86_64", "Simulator"},     {"iPhone10,1", "iPhone10,1"},
                 {"iphone7,2", "iphone7,2"},  {"", ""}};
    // Unknown identifiers come back unchanged, matching is case-sensitive, and an empty identifier
    // gives an empty name.
    for (const Case& c : cases) EXPECT_EQ(DeviceNames::modelName(c.machine), c.name);
}

TEST_F(Launch, platformStringRecordsTheRawIdentifier) {
    struct Case {
        const char* machine;
        const char* name;
    } cases[] = {{"iPad4,4", "iPad Mini 2"}, {"iPhone10,1", "iPhone10,1"}};
    for (const Case& c : cases) {
        // Set directly: the device flag only takes models whose screen it knows.
        auto profile = foundation::DeviceProfile::current();
        profile.machine = c.machine;
        foundation::DeviceProfile::setCurrent(profile);
        AppDelegate delegate;
        // platformString returns the model name. deviceMachineId and platform() both keep the raw
        // identifier.
        EXPECT_EQ(delegate.platformString(), c.name);
        EXPECT_EQ(deviceMachineId, c.machine);
        EXPECT_EQ(AppDelegate::platform(), c.machine);
    }
}

TEST_F(Launch, theArchiveFolderIsEmptiedWithoutFollowingLinks) {
    fs::path archive = devicePath(AppDelegate::archivePath);
    fs::path outside = root / "outside";
    fs::create_directories(archive / "old" / "deeper");
    fs::create_directories(outside);
    std::ofstream(archive / "old" / "deeper" / "a.log") << "x";
    std::ofstream(archive / "b.plist") << "y";
    std::ofstream(outside / "keep.txt") << "z";
    // The link inside the archive points to a folder outside it that must survive.
    fs::create_directory_symlink(outside, archive / "link");
    // Afterwards the folder itself is kept but empty. The link is removed as an entry, and the
    // files it points to are left alone.
    AppDelegate().removeTempFiles();
    EXPECT_TRUE(fs::exists(archive));
    EXPECT_TRUE(fs::is_empty(archive));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));

    fs::remove_all(archive);
    AppDelegate().removeTempFiles();  // a missing folder is no error
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(Launch, aLinkInPlaceOfTheArchiveFolderOrAboveItIsLeftWithWhatItPointsTo) {
    // Outside the device's folders: a copy of the tree from Library down, which the link names.
    const fs::path outside = root / "outside";
    const fs::path library = devicePath("/var/mobile/Library");
    // The link stands first in place of the archive folder itself, then in place of its parent. In
    // both cases the linked tree and the link itself must remain.
    for (const char* linked : {"Ampora/Archives", "Ampora"}) {
        fs::create_directories(outside / "Ampora" / "Archives" / "old");
        std::ofstream(outside / "Ampora" / "Archives" / "keep.txt") << "z";
        std::ofstream(outside / "Ampora" / "Archives" / "old" / "keep.log") << "z";
        // For "Ampora" this creates only the Library folder. For "Ampora/Archives" it also creates
        // the Ampora folder that holds the link.
        fs::create_directories((library / linked).parent_path());
        fs::create_directory_symlink(outside / linked, library / linked);

        AppDelegate().removeTempFiles();
        EXPECT_TRUE(fs::exists(outside / "Ampora" / "Archives" / "keep.txt")) << linked;
        EXPECT_TRUE(fs::exists(outside / "Ampora" / "Archives" / "old" / "keep.log")) << linked;
        EXPECT_TRUE(fs::is_symlink(library / linked)) << linked;
        // Clears both trees so the second placement starts from nothing.
        fs::remove_all(library);
        fs::remove_all(outside);
    }
}

TEST_F(Launch, theLaunchSequenceFixesTheGlobalsAndShowsTheWindow) {
    writeSettings({{"enabled", true}, {"adDisabled", 1}, {"iUnit", 1}});
    // Gives launch a stale subfolder to empty, which is checked at the end.
    fs::create_directories(devicePath(AppDelegate::archivePath) / "stale");
    AppDelegate& app = launch();
    // The fixture's device gives class 2, and the settings file's values are taken because it
    // holds "enabled".
    EXPECT_EQ(screenSizeClass, 2);
    EXPECT_EQ(adDisabledFlag, 1);
    EXPECT_EQ(temperatureUnit, 1);
    EXPECT_EQ(deviceMachineId, "iPhone7,2");
    EXPECT_EQ(deviceModelName, "iPhone 6");
    ASSERT_TRUE(sharedBatteryData);
    EXPECT_EQ(sharedBatteryData->ratedHours().standby, 250);
    // With iUnit 1 the battery temperature text carries the degree-Celsius sign.
    EXPECT_NE(sharedBatteryData->curBatteryStats().at("batteryTemp").find("\u00B0C"), std::string::npos);
    ASSERT_TRUE(app.window());
    EXPECT_TRUE(app.window()->isKeyWindow());
    ASSERT_TRUE(app.window()->rootViewController());
    EXPECT_EQ(app.window()->rootViewController()->className(), "pageViewController");
    EXPECT_EQ(app.window()->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(ui::Application::sharedApplication().statusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_EQ(ads::logLevel(), ads::LogLevelOff);
    // GE rather than EQ, because the start count is not reset by this fixture.
    EXPECT_GE(crash::CrashReporter::startCount(), 1);
    EXPECT_EQ(ui::NavigationBar::appearance().titleTextAttributes.font, ui::Font::fontWithName("Avenir-Black", 20));
    EXPECT_EQ(ui::NavigationBar::appearance().titleTextAttributes.shadow->shadowColor, ui::Color::clearColor());
    EXPECT_EQ(ui::BarButtonItem::appearance().titleTextAttributes.at(ui::ControlState::Normal).font,
              ui::Font::fontWithName("Avenir-Black", 14));
    EXPECT_TRUE(fs::is_empty(devicePath(AppDelegate::archivePath)));
}

TEST_F(Launch, phonesObserveOrientationChangesAndTabletsDoNot) {
    launch();
    // On a phone the delegate holds exactly one notification registration. The delegate and the
    // globals are cleared before switching to a tablet.
    EXPECT_EQ(foundation::NotificationCenter::defaultCenter().registrationCount(delegate.get()), 1u);
    delegate.reset();
    resetGlobals();

    useDevice("iPad4,1");
    launch();
    EXPECT_EQ(screenSizeClass, 4);
    // On the tablet the root is mainView, not the page container, and there is no registration.
    EXPECT_EQ(delegate->window()->rootViewController()->className(), "mainView");
    EXPECT_EQ(foundation::NotificationCenter::defaultCenter().registrationCount(delegate.get()), 0u);
}

TEST_F(Launch, aDelegateThatGoesBeforeTheFirstUploadTakesItsTimerWithIt) {
    launch();
    // Launch leaves a timer owned by the delegate. Destroying the delegate removes exactly one
    // timer.
    const std::size_t timers = loop.timerCount();
    delegate.reset();
    EXPECT_EQ(loop.timerCount(), timers - 1);
    // Runs the loop forward with the delegate already gone.
    loop.advance(3);
}

// From 8.0 on the screen's bounds follow the orientation; the class stays the device's.
TEST_F(Launch, aPhoneLaunchedInLandscapeKeepsItsSizeClassAndThePageContainer) {
    struct Case {
        const char* machine;
        const char* systemVersion;
        long sizeClass;
    } cases[] = {{"iPhone6,1", "7.1.2", 1}, {"iPhone6,1", "8.0", 1}, {"iPhone7,2", "8.0", 2}, {"iPhone7,1", "10.2", 3}};
    for (const Case& c : cases) {
        resetGlobals();
        // The profile is edited after useDevice, so the application is reset again so that the new
        // system version applies. The class for each model is the same with or without bounds that
        // follow the orientation.
        useDevice(c.machine, "en_US", foundation::InterfaceOrientation::LandscapeRight);
        auto profile = foundation::DeviceProfile::current();
        profile.systemVersion = c.systemVersion;
        foundation::DeviceProfile::setCurrent(profile);
        ui::Application::reset();
        launch();
        EXPECT_EQ(screenSizeClass, c.sizeClass) << c.machine << " " << c.systemVersion;
        EXPECT_EQ(delegate->window()->rootViewController()->className(), "pageViewController") << c.machine;
        delegate.reset();
    }
}

TEST_F(Launch, aStatusBarRotationOnAPhoneReplacesTheBanner) {
    launch();
    auto banner = pageViewController::sharedInstance()->adView();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->frame(), (ui::Rect{27.5, 580, 320, 50}));
    delegate->window()->rotate(ui::InterfaceOrientation::LandscapeLeft);
    // The rotation alone reframes the banner through the delegate's orientation observer, with no
    // call to adjustBannerFrame. The result is the same landscape frame as in the screen tests.
    EXPECT_EQ(banner->frame(), (ui::Rect{173.5, 288, 320, 50}));
}

TEST_F(Launch, theModelTicksOnceTheAppHasLaunched) {
    launch();
    const auto first = sharedBatteryData->time();
    loop.advance(3.0);
    // The model's time counts down: three virtual seconds later it reads three less.
    EXPECT_EQ(sharedBatteryData->time(), first - 3);
}

}  // namespace
