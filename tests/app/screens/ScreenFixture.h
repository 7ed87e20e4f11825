#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/screens/pageViewController.h"
#include "app/services/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/iokit/Registry.h"
#include "platform/notify/Notify.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/app/FakeRecord.h"
#include "tests/support/DeviceRoot.h"
#include "tests/support/FakePowerSource.h"
#include "tests/support/GlobalsScope.h"

// A device of the chosen model with the app's bundle, a battery the test sets, a manual run loop
// on a virtual clock and the launch-time globals as the launch sequence would set them.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::setSource([this] { return 1'500'000'000.0 + loop.now(); });
        foundation::Bundle::setMainPath(AMPORA_SOURCE_DIR "/resources/Ampora.app");
        iokit::Registry::installPowerSource(source);
        useDevice("iPhone7,2");
        setBattery(sampleBattery());
    }

    // Also between the cases of a table, with SetUp() after it: a fresh process state.
    void TearDown() override {
        window.reset();
        globals.reset();
    }

    // Sets the profile and the globals that follow from it; ads on, Celsius.
    void useDevice(const std::string& machine, const std::string& orientation = "portrait",
                   const std::string& systemVersion = "10.2") {
        auto parsed = foundation::DeviceProfile::fromArguments(
            std::vector<std::string>{"test", "--device", machine, "--orientation", orientation, "--system-version",
                                     systemVersion, "--root", device.path()});
        ASSERT_EQ(parsed.error, "");
        foundation::DeviceProfile::setCurrent(parsed.profile);
        ui::Application::reset();
        screenSizeClass = AppDelegate::screenSizeClassForFrame(ui::Screen::mainScreen().bounds());
        adDisabledFlag = 0;
        temperatureUnit = 1;
        deviceMachineId = machine;
        deviceModelName = machine;
    }

    // A discharging phone battery: 1520 of 1810 mAh, 3800 mV, 120 cycles, 30.5 °C, -250 mA.
    static foundation::Value::Dictionary sampleBattery() {
        return {{"AppleRawCurrentCapacity", 1520},
                {"AppleRawMaxCapacity", 1810},
                {"DesignCapacity", 1810},
                {"Voltage", 3800},
                {"CycleCount", 120},
                {"Temperature", 3050},
                {"Amperage", -240},
                {"InstantAmperage", -250},
                {"Serial", "F5D0000TEST1"}};
    }

    void setBattery(foundation::Value::Dictionary properties) { source->properties = std::move(properties); }

    // Creates the model as the launch sequence does, after the globals are set.
    batteryData& startModel() {
        sharedBatteryData = std::make_shared<batteryData>();
        return *sharedBatteryData;
    }

    // Shows controller as the window's root, as the launch sequence does.
    void show(const std::shared_ptr<ui::ViewController>& controller) {
        if (!sharedBatteryData) startModel();
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        loop.runPending();
    }

    foundation::ManualRunLoop loop;
    GlobalsScope globals{loop};
    DeviceRoot device;
    std::shared_ptr<FakePowerSource> source = std::make_shared<FakePowerSource>();
    std::shared_ptr<ui::Window> window;
};
