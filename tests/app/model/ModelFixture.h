/*
 * Gives each model test a controlled world: a manual run loop whose virtual time also drives the
 * wall clock, a fake power source, a fixed device profile and launch globals. Every notification
 * the model posts is logged with the model's count at that moment, so tests can check both order
 * and timing. Tests call start() to make a model, which drops the notifications of its
 * construction; a test that wants those builds the model itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LaunchGlobals.h"
#include "app/model/batteryData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/iokit/Registry.h"
#include "platform/powerlog/BatteryPropertiesEntry.h"
#include "tests/app/FakeRecord.h"
#include "tests/support/FakePowerSource.h"
#include "tests/support/GlobalsScope.h"

// Installs a manual run loop, a virtual wall clock, a fake power source and launch globals, and
// records every notification the model posts.
class ModelFixture : public ::testing::Test {
protected:
    // The virtual epoch: the clock reads this plus the loop's elapsed time, so loop.advance moves
    // both the timer and the age of a battery's UpdateTime.
    static constexpr double startTime = 1'500'000'000.0;

    void SetUp() override {
        foundation::Clock::setSource([this] { return startTime + loop.now(); });
        foundation::DeviceProfile profile;
        // On 10.2 the model reads the AppleRaw capacity keys that phoneBattery supplies.
        profile.systemVersion = "10.2";
        profile.locale = "en_US";
        foundation::DeviceProfile::setCurrent(profile);
        iokit::Registry::installPowerSource(source);
        temperatureUnit = 1;
        deviceMachineId = "iPhone7,2";
        auto record = [this](const std::string& name) {
            return [this, name](const foundation::Notification&) {
                // -999 marks a post made while no model is assigned, as during its constructor.
                posted.push_back(name + "@" + std::to_string(model ? model->time() : -999));
            };
        };
        center().addObserver(this, batteryData::updatedNotification, nullptr, record(batteryData::updatedNotification));
        center().addObserver(this, batteryData::timeUpdatedNotification, nullptr,
                             record(batteryData::timeUpdatedNotification));
    }

    void TearDown() override {
        // Ended here rather than left to member destruction, where model would outlive posted,
        // which is declared after it and so destroyed first.
        model.reset();
        center().removeObserver(this);
    }

    static foundation::NotificationCenter& center() { return foundation::NotificationCenter::defaultCenter(); }

    void setBattery(foundation::Value::Dictionary properties) { source->properties = std::move(properties); }

    void setSystemVersion(const std::string& version) {
        auto profile = foundation::DeviceProfile::current();
        profile.systemVersion = version;
        foundation::DeviceProfile::setCurrent(profile);
    }

    void setLocale(const std::string& locale) {
        auto profile = foundation::DeviceProfile::current();
        profile.locale = locale;
        foundation::DeviceProfile::setCurrent(profile);
    }

    void installRecord(FakeRecord record) {
        // Each record the model asks for is a fresh copy of this one.
        powerlog::BatteryPropertiesEntry::installClass([record] { return std::make_unique<FakeRecord>(record); });
    }

    batteryData& start() {
        model = std::make_unique<batteryData>();
        // Drops the refresh that the constructor announces.
        posted.clear();
        return *model;
    }

    // A battery as a phone's power source reports it on 8.0 and later.
    static foundation::Value::Dictionary phoneBattery(double current, double max, int design) {
        return {{"AppleRawCurrentCapacity", current},
                {"AppleRawMaxCapacity", max},
                {"DesignCapacity", design},
                {"Voltage", 3800},
                {"CycleCount", 120},
                {"Temperature", 3050},
                {"Amperage", -250},
                {"InstantAmperage", -300},
                {"Serial", "F5D0000TEST1"}};
    }

    foundation::ManualRunLoop loop;
    // Declared after loop because members are built in declaration order and this one takes the
    // loop.
    GlobalsScope globals{loop};
    std::shared_ptr<FakePowerSource> source = std::make_shared<FakePowerSource>();
    std::unique_ptr<batteryData> model;
    std::vector<std::string> posted;  // "name@time" as each observer saw it
};
