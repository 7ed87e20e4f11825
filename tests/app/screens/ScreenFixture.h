#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "app/screens/pageViewController.h"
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
#include "tests/app/FakeBattery.h"

// A device of the chosen model with the app's bundle, a battery the test sets, a manual run loop
// on a virtual clock and the launch-time globals as the launch sequence would set them.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        foundation::RunLoop::setMain(&loop);
        foundation::Clock::setSource([this] { return 1'500'000'000.0 + loop.now(); });
        foundation::Bundle::setMainPath(AMPORA_SOURCE_DIR "/resources/Ampora.app");
        iokit::Registry::installPowerSource(source);
        powerlog::BatteryPropertiesEntry::removeClass();
        ui::AlertCenter::shared().clear();
        notify::Notify::clearPosted();
        pageViewController::resetSharedInstance();
        useDevice("iPhone7,2");
        setBattery(sampleBattery());
    }

    void TearDown() override
    {
        window.reset();
        sharedBatteryData.reset();
        pageViewController::resetSharedInstance();
        ui::AlertCenter::shared().clear();
        iokit::Registry::installPowerSource(nullptr);
        foundation::Clock::resetSource();
        foundation::RunLoop::setMain(nullptr);
    }

    // Sets the profile and the globals that follow from it; ads on, Celsius.
    void useDevice(const std::string& machine, const std::string& orientation = "portrait",
                   const std::string& systemVersion = "10.2")
    {
        auto parsed = foundation::DeviceProfile::fromArguments(std::vector<std::string>{
            "test", "--device", machine, "--orientation", orientation, "--system-version", systemVersion,
            "--root", deviceRoot()});
        ASSERT_EQ(parsed.error, "");
        foundation::DeviceProfile::setCurrent(parsed.profile);
        ui::Application::reset();
        const auto screen = parsed.profile.screen;
        screenSizeClass = screen.width > 640 ? 4 : screen.height > 735 ? 3 : screen.height > 666 ? 2
                        : screen.height > 480 ? 1 : 0;
        adDisabledFlag = 0;
        temperatureUnit = 1;
        deviceMachineId = machine;
        deviceModelName = machine;
    }

    // A discharging phone battery: 1520 of 1810 mAh, 3800 mV, 120 cycles, 30.5 °C, -250 mA.
    static foundation::Value::Dictionary sampleBattery()
    {
        return {{"AppleRawCurrentCapacity", 1520}, {"AppleRawMaxCapacity", 1810}, {"DesignCapacity", 1810},
                {"Voltage", 3800}, {"CycleCount", 120}, {"Temperature", 3050}, {"Amperage", -240},
                {"InstantAmperage", -250}, {"Serial", "F5D0000TEST1"}};
    }

    void setBattery(foundation::Value::Dictionary properties) { source->properties = std::move(properties); }

    // Creates the model as the launch sequence does, after the globals are set.
    batteryData& startModel()
    {
        sharedBatteryData = std::make_shared<batteryData>();
        return *sharedBatteryData;
    }

    // Shows controller as the window's root, as the launch sequence does.
    void show(const std::shared_ptr<ui::ViewController>& controller)
    {
        if (!sharedBatteryData)
            startModel();
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        loop.runPending();
    }

    static std::string deviceRoot()
    {
        return (std::filesystem::temp_directory_path() / ("ampora-screens-" + std::to_string(::getpid()))).string();
    }

    foundation::ManualRunLoop loop;
    std::shared_ptr<FakePowerSource> source = std::make_shared<FakePowerSource>();
    std::shared_ptr<ui::Window> window;
};
