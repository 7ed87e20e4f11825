/*
 * Shared gtest fixture for the settings pane tests. SetUp points the pane's install path at the
 * bundle in the source tree, installs a fake power source and selects a default phone profile
 * rooted in the fixture's own device directory. Tests then call open() to build a controller and
 * use the helpers to read or write the on-device settings file through SettingsFile, find rows and
 * pick list values. GlobalsScope and DeviceRoot are members, so they exist before SetUp runs and
 * outlive TearDown, which releases the controller.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/iokit/Registry.h"
#include "platform/notify/Notify.h"
#include "platform/prefs/ListItemsController.h"
#include "platform/process/Process.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "settings/SettingsFile.h"
#include "settings/amporaSettingsController.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/FakePowerSource.h"
#include "tests/support/GlobalsScope.h"

// A device in a temporary root of its own, the pane bundle installed at its install path, and the
// recorders of alerts, Darwin notifications, shell commands and opened URLs emptied.
class PaneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Bundle::registerInstallPath(amporaSettingsController::installPath,
                                                AMPORA_SOURCE_DIR "/resources/amporaSettings.bundle");
        // The battery member is handed to the registry here, so a test can change its properties
        // later and the serial getter sees the change.
        iokit::Registry::installPowerSource(battery);
        // Every test starts on iPhone7,2 with system 10.2. A test that needs another device calls
        // useDevice again, which replaces the current profile.
        useDevice("iPhone7,2");
    }

    // Releases the fixture's hold on the controller at the end of each test, before any member is
    // destroyed.
    void TearDown() override { controller.reset(); }

    void useDevice(const std::string& machine, const std::string& systemVersion = "10.2",
                   const std::string& locale = "en_US", const std::string& orientation = "portrait") {
        auto parsed = foundation::DeviceProfile::fromArguments(
            std::vector<std::string>{"test", "--device", machine, "--system-version", systemVersion, "--locale", locale,
                                     "--orientation", orientation, "--root", root});
        // ASSERT_EQ in a void helper returns only from useDevice. The calling test keeps running,
        // so a bad argument shows up as this failure followed by later ones.
        ASSERT_EQ(parsed.error, "");
        foundation::DeviceProfile::setCurrent(parsed.profile);
        // The shared application is reset after the profile is set, so its status-bar orientation
        // comes from the new profile. The cell and controller tests read that orientation.
        ui::Application::reset();
    }

    // Opens the pane as the Settings app does: a new controller and its row list.
    amporaSettingsController& open() {
        controller = std::make_shared<amporaSettingsController>();
        // The returned reference is valid only while the controller member holds the object.
        // TearDown or a later open() replaces it.
        controller->specifiers();
        return *controller;
    }

    // Each call returns a new handle on the device's settings file. settings() reads the whole
    // dictionary through such a handle.
    SettingsFile file() const { return SettingsFile::onDevice(); }
    foundation::Value::Dictionary settings() const { return file().read(); }
    void writeSettings(const foundation::Value::Dictionary& content) const {
        // On a fresh device root the preferences folder may not exist yet, so it is created before
        // the atomic write.
        std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
        ASSERT_TRUE(foundation::PropertyList::writeAtomically(foundation::Value(content), file().path()));
    }

    // The listed row with the identifier; fails the test when there is none.
    prefs::Specifier& row(const std::string& identifier) {
        auto found = controller->specifierForID(identifier);
        EXPECT_TRUE(found) << identifier;
        // Returning placeholderRow keeps the caller's reference valid after the test has already
        // failed. The same placeholder is returned for every missing row, so changes made to it
        // carry over to later missing lookups in the same test.
        return found ? *found : placeholderRow;
    }
    // Picks the choice row's value at index on its page, as a tap would.
    void chooseValue(ui::TableView& table, const std::string& identifier, long index) {
        // Selecting the row presents a ListItemsController page. chooseValueAtIndex on that page
        // then takes the same setter path as a tap, so index 1 picks the row's second value.
        const auto path = controller->indexPathForSpecifier(row(identifier));
        ASSERT_TRUE(path) << identifier;
        controller->didSelectRowAtIndexPath(table, *path);
        auto page = std::dynamic_pointer_cast<prefs::ListItemsController>(controller->presentedViewController());
        ASSERT_TRUE(page) << identifier;
        ASSERT_TRUE(page->chooseValueAtIndex(index));
    }
    std::vector<std::string> listedIdentifiers() {
        std::vector<std::string> identifiers;
        for (const auto& specifier : controller->specifiers()) identifiers.push_back(specifier->identifier());
        return identifiers;
    }

    static std::shared_ptr<ui::AlertView> openAlert() { return ui::AlertCenter::shared().openAlert(); }
    static const std::vector<std::string>& openedURLs() { return ui::Application::sharedApplication().openedURLs(); }

    GlobalsScope globals;
    DeviceRoot device;
    // root is built from device, which works only because device is declared above it: members are
    // initialised in declaration order.
    std::string root = device.path();
    std::shared_ptr<FakePowerSource> battery = std::make_shared<FakePowerSource>();
    std::shared_ptr<amporaSettingsController> controller;
    prefs::Specifier placeholderRow;
};
