/*
 * Tests the shared device's orientation, the notification it posts when that changes, and how
 * window rotation drives it. For the whole test the fixture observes the change notification and
 * logs, as numbers, the device and status-bar orientations at each post. A witness controller logs
 * the device orientation inside its rotation callbacks, which shows the device turns before those
 * callbacks run. Launches are simulated by setting the profile's held orientation and resetting
 * the application.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Notes each rotation phase with the device orientation the controller sees at that moment.
class RotationWitness : public ViewController {
public:
    explicit RotationWitness(Log& log) : log_(log) {}
    void willRotateToInterfaceOrientation(InterfaceOrientation, double) override { note("willRotate"); }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override { note("didRotate"); }

private:
    void note(const std::string& what) {
        log_.push_back(what + " device " + std::to_string(static_cast<int>(Device::currentDevice().orientation())));
    }
    Log& log_;
};

class DeviceTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, DeviceOrientationDidChangeNotification, nullptr, [this](const foundation::Notification& note) {
                // Every post must come from the single device object.
                EXPECT_EQ(note.object, &Device::currentDevice());
                log.push_back(
                    "device " + std::to_string(static_cast<int>(Device::currentDevice().orientation())) +
                    ", interface " +
                    std::to_string(static_cast<int>(Application::sharedApplication().statusBarOrientation())));
            });
    }
    void TearDown() override {
        // Removed before the base teardown so that no later post reaches a callback bound to this
        // finished fixture.
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        UiTest::TearDown();
    }

    // Stores the orientation in the current device profile, then resets the application, which
    // takes it as the orientation at launch.
    static void launchHeld(foundation::InterfaceOrientation orientation) {
        foundation::DeviceProfile profile = foundation::DeviceProfile::current();
        profile.orientation = orientation;
        foundation::DeviceProfile::setCurrent(profile);
        Application::reset();
    }

    Log log;
};

}  // namespace

TEST_F(DeviceTest, atLaunchTheDeviceIsHeldAsTheProfilesInterfaceShowsWithItsOwnSidesSwapped) {
    using Held = foundation::InterfaceOrientation;
    const struct {
        Held profile;
        DeviceOrientation device;
    } cases[] = {
        {Held::Portrait, DeviceOrientation::Portrait},
        {Held::PortraitUpsideDown, DeviceOrientation::PortraitUpsideDown},
        {Held::LandscapeRight, DeviceOrientation::LandscapeLeft},
        {Held::LandscapeLeft, DeviceOrientation::LandscapeRight},
    };
    for (const auto& c : cases) {
        // Set to face down first, so each case shows that the launch overwrote it.
        Device::currentDevice().setOrientation(DeviceOrientation::FaceDown);
        launchHeld(c.profile);
        EXPECT_EQ(Device::currentDevice().orientation(), c.device) << static_cast<int>(c.profile);
    }
    EXPECT_EQ(deviceOrientationFor(InterfaceOrientation::Unknown), DeviceOrientation::Unknown);
}

TEST_F(DeviceTest, onlyAChangeIsPostedAndAResetPostsNothing) {
    auto& device = Device::currentDevice();
    // The device starts portrait here, so setting portrait again posts nothing.
    device.setOrientation(DeviceOrientation::Portrait);
    EXPECT_TRUE(log.empty());
    device.setOrientation(DeviceOrientation::FaceUp);
    device.setOrientation(DeviceOrientation::FaceUp);
    device.setOrientation(DeviceOrientation::Unknown);
    // The repeated face-up call posts once. The 5 and 0 are the logged values for face up and
    // unknown, and the interface stays at 1.
    EXPECT_EQ(log, (Log{"device 5, interface 1", "device 0, interface 1"}));
    Application::reset();
    // The reset returns the device to portrait without a post and keeps the same device object.
    EXPECT_EQ(device.orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(&Device::currentDevice(), &device) << "observers compare senders with the device's address";
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DeviceTest, aWindowRotationTurnsTheDeviceBeforeTheInterfaceFollows) {
    auto window = std::make_shared<Window>(Screen::mainScreen().bounds());
    auto root = std::make_shared<RotationWitness>(log);
    window->setRootViewController(root);
    window->makeKeyAndVisible();

    window->rotate(InterfaceOrientation::LandscapeRight);
    // The device change is posted while the interface still reads 1, and both rotation callbacks
    // then already see the turned device.
    EXPECT_EQ(log, (Log{"device 3, interface 1", "willRotate device 3", "didRotate device 3"}));

    // Lying flat leaves the interface alone; turning back to its side only turns the device.
    log.clear();
    Device::currentDevice().setOrientation(DeviceOrientation::FaceUp);
    window->rotate(InterfaceOrientation::LandscapeRight);
    // No willRotate or didRotate appears, since the interface was already at this orientation.
    EXPECT_EQ(log, (Log{"device 5, interface 3", "device 3, interface 3"}));

    log.clear();
    window->rotate(InterfaceOrientation::LandscapeLeft);
    // The first entry is the device change, posted before the interface leaves 3.
    EXPECT_EQ(log.front(), "device 4, interface 3");
}

TEST_F(DeviceTest, aPresentedViewCoversTheTurnedWindowWhereverItsPresenterSits) {
    auto window = std::make_shared<Window>(Screen::mainScreen().bounds());
    auto root = std::make_shared<ViewController>();
    auto child = std::make_shared<ViewController>();
    root->view()->addSubview(child->view());
    root->addChildViewController(child);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto sheet = std::make_shared<ViewController>();
    auto sheetOnSheet = std::make_shared<ViewController>();
    // Presented from a child rather than the root, and then one sheet on top of another.
    child->presentViewController(sheet, false);
    sheet->presentViewController(sheetOnSheet, false);

    window->rotate(InterfaceOrientation::LandscapeLeft);
    // Both sheets fill the whole window at its turned size of 667 by 375, and take the portrait
    // size again when it turns back.
    EXPECT_EQ(sheet->view()->frame(), (Rect{0, 0, 667, 375}));
    EXPECT_EQ(sheetOnSheet->view()->frame(), (Rect{0, 0, 667, 375}));
    window->rotate(InterfaceOrientation::Portrait);
    EXPECT_EQ(sheet->view()->frame(), (Rect{0, 0, 375, 667}));
}
