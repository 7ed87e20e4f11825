#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/mainView.h"
#include "tests/app/screens/ScreenFixture.h"

// The status screen shown as the window's root on the device a test chooses, with a battery
// record the test controls.
class StatusScreen : public ScreenFixture {
protected:
    void TearDown() override {
        screen.reset();
        container.reset();
        ScreenFixture::TearDown();
    }

    // A fresh device and model for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    // The example battery: 1520 of 1810 mAh, 3800 mV, no cycles, 30.5 °C, discharging at 250 mA.
    static FakeRecord exampleRecord() {
        FakeRecord record;
        record.present = 1520;
        record.full = 1810;
        record.design = 1810;
        record.volts = 3800;
        record.instant = -250;
        record.state = "Inactive";
        record.values = {{"battery_temp", 30.5}};
        return record;
    }

    // The battery record every refresh reads from now on; the test may change it in between.
    void useRecord(FakeRecord values) {
        record = std::make_shared<FakeRecord>(std::move(values));
        powerlog::BatteryPropertiesEntry::installClass(
            [shared = record] { return std::make_unique<FakeRecord>(*shared); });
    }

    // Shows a new status screen; on phones with ads on the container (with its banner) is made
    // first, as at launch.
    mainView& showStatus() {
        if (!sharedBatteryData) startModel();
        if (!isTabletLayout() && adDisabledFlag == 0) {
            container = pageViewController::initWithNibName("", "");
            container->view();
        }
        screen = std::make_shared<mainView>();
        show(screen);
        return *screen;
    }

    ui::TableView& table() { return *screen->tableView(); }

    template <typename Cell>
    std::shared_ptr<Cell> cell(long row) {
        return std::dynamic_pointer_cast<Cell>(table().cellForRowAtIndexPath({0, row}));
    }

    static std::string localized(const std::string& key) {
        return foundation::Bundle::main().localizedString(key, "", "");
    }

    std::shared_ptr<FakeRecord> record;
    std::shared_ptr<pageViewController> container;
    std::shared_ptr<mainView> screen;
};
