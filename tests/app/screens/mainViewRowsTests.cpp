/*
 * Tests the status screen's table: two gauge rows (charge, then capacity) followed by one value
 * row per key in batteryStatsArray. Each case starts from the fixture's exampleRecord, changes
 * some fields, hands the record over with useRecord and builds the screen with showStatus. The
 * cases then read labels, colours, row heights and the alert that explains a selected row. Looping
 * tests call restart before each case, so no screen or record carries over from the previous one.
 * StatusRows::temperatureColor is also checked on its own, as a pure function of degrees Celsius.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/StatusRows.h"
#include "app/screens/custom1Cell.h"
#include "app/screens/custom2Cell.h"
#include "platform/ui/AlertView.h"
#include "tests/app/screens/StatusScreenFixture.h"

namespace {

// Keeps only the hue that getHue reports and drops saturation and brightness. Gauge colours are
// compared by their place on the colour wheel, where 0 is red and 1/3 is green.
double hueOf(const ui::Color& color) {
    double hue = 0, saturation = 0, brightness = 0;
    color.getHue(hue, saturation, brightness);
    return hue;
}

// Formats with "%.0f", as the mAh text does, so the expected text for an absurd reading follows
// the same rule. The 400-byte buffer holds all 301 digits of 1e300 plus the terminator.
std::string printed(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The example holds 1520 of 1810 mAh, so 1520/1810 = 0.83978 prints as "83.98%" and sets the bar.
// Capacity compares full 1810 with design 1810, giving "100.00%". Three value keys plus two gauges
// make five rows.
TEST_F(StatusScreen, theExampleBatteryShowsGaugesAndThreeValueRows) {
    useRecord(exampleRecord());
    showStatus();
    EXPECT_EQ(screen->batteryStatsArray(), (std::vector<std::string>{"voltage", "batteryTemp", "chargingCurrent"}));
    ASSERT_EQ(table().numberOfRowsInSection(0), 5);
    // Gauge rows are 68 points high and value rows are 44.
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 1}).height, 68);
    EXPECT_EQ(table().rectForRowAtIndexPath({0, 2}).height, 44);

    auto charge = cell<custom1Cell>(0);
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->topLeftLabel()->text(), localized("batteryCharge"));
    EXPECT_EQ(charge->topRightLabel()->text(), "1520/1810 mAh");
    EXPECT_EQ(charge->centerRightLabel()->text(), "83.98%");
    EXPECT_FLOAT_EQ(charge->progressView()->progress(), static_cast<float>(1520.0 / 1810.0));
    auto health = cell<custom1Cell>(1);
    ASSERT_TRUE(health);
    EXPECT_EQ(health->topLeftLabel()->text(), localized("capacity"));
    EXPECT_EQ(health->topRightLabel()->text(), "1810/1810 mAh");
    EXPECT_EQ(health->centerRightLabel()->text(), "100.00%");

    // These are the expected texts in batteryStatsArray order. The third key is "chargingCurrent",
    // yet the example's -250 mA reading gets the discharge title in red, so title and colour
    // follow the sign of the current, not the key.
    struct Row {
        std::string title, value;
        ui::Color colour;
    } rows[] = {
        {localized("voltage"), "3800 mV", ui::Color::blackColor()},
        {localized("batteryTemp"), "30.5 \u00B0C", ui::Color::blackColor()},
        {localized("dischargeCurrent"), "-250 mA", ui::Color::redColor()},
    };
    for (long i = 0; i < 3; ++i) {
        // Value rows start at index 2, after the two gauges.
        auto value = cell<custom2Cell>(i + 2);
        ASSERT_TRUE(value) << i;
        EXPECT_EQ(value->topLeftLabel()->text(), rows[i].title);
        EXPECT_EQ(value->topRightLabel()->text(), rows[i].value);
        EXPECT_EQ(value->topRightLabel()->textColor(), rows[i].colour);
    }
}

// Each case changes one thing in a fresh copy of the example and lists exactly which keys must
// result, in order. The row count is always the key count plus the two gauges. The state row
// appears for "Full", "Active" and even lower-case "inactive".
TEST_F(StatusScreen, valueRowsAreListedOnlyWithSomethingToShow) {
    struct Case {
        const char* what;
        void (*change)(FakeRecord&);
        std::vector<std::string> keys;
    } cases[] = {
        {"state Full",
         [](FakeRecord& r) { r.state = "Full"; },
         {"voltage", "batteryTemp", "chargingCurrent", "chargingState"}},
        {"state Active",
         [](FakeRecord& r) { r.state = "Active"; },
         {"voltage", "batteryTemp", "chargingCurrent", "chargingState"}},
        {"lower-case state",
         [](FakeRecord& r) { r.state = "inactive"; },
         {"voltage", "batteryTemp", "chargingCurrent", "chargingState"}},
        {"temperature 0",
         [](FakeRecord& r) {
             // A temperature of exactly 0 drops the row, as NaN does, while 0.1 keeps it.
             r.values = {{"battery_temp", 0.0}};
         },
         {"voltage", "chargingCurrent"}},
        {"temperature 0.1",
         [](FakeRecord& r) {
             r.values = {{"battery_temp", 0.1}};
         },
         {"voltage", "batteryTemp", "chargingCurrent"}},
        {"temperature not a number",
         [](FakeRecord& r) {
             r.values = {{"battery_temp", std::nan("")}};
         },
         {"voltage", "chargingCurrent"}},
        {"no current", [](FakeRecord& r) { r.instant = 0; }, {"voltage", "batteryTemp"}},
        {"negative voltage", [](FakeRecord& r) { r.volts = -5; }, {"batteryTemp", "chargingCurrent"}},
        {"negative cycle count", [](FakeRecord& r) { r.cycles = -3; }, {"voltage", "batteryTemp", "chargingCurrent"}},
        {"one volt and one cycle",
         [](FakeRecord& r) {
             // Voltage is listed for 1 volt but not for -5. A cycle count of 1 adds cycleCount,
             // while -3 and the example's own count list none.
             r.volts = 1;
             r.cycles = 1;
         },
         {"voltage", "cycleCount", "batteryTemp", "chargingCurrent"}},
        {"negative charger current",
         [](FakeRecord& r) { r.charging = -240; },
         {"voltage", "batteryTemp", "chargingCurrent", "chargerCurrent"}},
        {"every row",
         [](FakeRecord& r) {
             // With every field set, the order is fixed regardless of which field caused a row.
             // chargerCurrent appears for 480 here and for -240 above, so both signs list it.
             r.cycles = 120;
             r.state = "Active";
             r.charging = 480;
             r.instant = 500;
         },
         {"voltage", "cycleCount", "batteryTemp", "chargingCurrent", "chargingState", "chargerCurrent"}},
    };
    for (const Case& c : cases) {
        restart();
        // A new copy each pass, so one case's changes never reach the next.
        FakeRecord values = exampleRecord();
        c.change(values);
        useRecord(values);
        showStatus();
        EXPECT_EQ(screen->batteryStatsArray(), c.keys) << c.what;
        EXPECT_EQ(table().numberOfRowsInSection(0), static_cast<long>(c.keys.size()) + 2) << c.what;
    }
}

// A 1 mA current puts the current row at index 4 (two gauges, voltage, temperature). Even this
// smallest positive reading takes the charging title and the green of 1, 205 and 0 out of 255.
TEST_F(StatusScreen, aPositiveCurrentIsAGreenChargingCurrent) {
    FakeRecord values = exampleRecord();
    values.instant = 1;
    useRecord(values);
    showStatus();
    auto current = cell<custom2Cell>(4);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->topLeftLabel()->text(), localized("chargingCurrent"));
    EXPECT_EQ(current->topRightLabel()->text(), "1 mA");
    EXPECT_EQ(current->topRightLabel()->textColor(), ui::Color::colorWithRed(1.0f / 255.0f, 205.0f / 255.0f, 0, 1));
    // Its explanation is the one of a discharge current.
    screen->didSelectRowAtIndexPath(table(), {0, 4});
    // The alert title joins both current titles with "/", whichever sign the reading has.
    auto alert = ui::AlertCenter::shared().openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), localized("chargingCurrent") + "/" + localized("dischargeCurrent"));
    EXPECT_EQ(alert->message(), localized("msgChargingCurrent"));
}

// Checked points: below 35 is black, 35 up to 39.9 is orange, and 40 and above is red. On the cold
// side, 0 down to -9.9 is orange, -10 is red and 0.1 stays black. NaN falls back to black.
TEST(StatusRows, temperatureColoursFollowDegreesCelsius) {
    const ui::Color black = ui::Color::blackColor(), orange = ui::Color::orangeColor(), red = ui::Color::redColor();
    struct Case {
        double celsius;
        ui::Color colour;
    } cases[] = {{34.9, black}, {35.0, orange}, {39.9, orange}, {40.0, red},    {45.0, red},          {0.1, black},
                 {0.0, orange}, {-5.0, orange}, {-10.0, red},   {-9.9, orange}, {std::nan(""), black}};
    for (const Case& c : cases) EXPECT_EQ(StatusRows::temperatureColor(c.celsius), c.colour) << c.celsius;
}

TEST_F(StatusScreen, aFahrenheitTemperatureIsColouredByItsCelsiusValue) {
    // Unit 2 shows Fahrenheit: 36 × 9/5 + 32 = 96.8 °F. The colour stays orange because 36 °C lies
    // between 35 and 40, whereas the Fahrenheit number would fall in the red range.
    temperatureUnit = 2;
    FakeRecord values = exampleRecord();
    values.values = {{"battery_temp", 36.0}};
    useRecord(values);
    showStatus();
    auto temperature = cell<custom2Cell>(3);
    ASSERT_TRUE(temperature);
    EXPECT_EQ(temperature->topRightLabel()->text(), "96.8 \u00B0F");
    EXPECT_EQ(temperature->topRightLabel()->textColor(), ui::Color::orangeColor());
}

// Row 0 divides present by full; row 1 divides full by design. The charge hue runs linearly from 0
// at 20% to 1/3 at 100%: 60% gives (0.6 − 0.2)/0.8 × 1/3 = 1/6. The capacity hue runs from 0 at
// 80% to 1/3 at 100%: 105% gives 0.25/0.2 × 1/3 = 150/360. That value passes 1/3 on the percentage
// label, while the bar tint is capped at green.
TEST_F(StatusScreen, gaugeHuesRunFromGreenToRedAndPassOutOfRangeValuesOn) {
    struct Case {
        long row;
        double numerator, divisor;
        double hue;  // of the percentage's colour, which keeps hues inside 0..1
        const char* percentage;
    } cases[] = {
        {0, 1000, 1000, 1.0 / 3, "100.00%"}, {0, 600, 1000, 1.0 / 6, "60.00%"},       {0, 200, 1000, 0, "20.00%"},
        {0, 100, 1000, 0, "10.00%"},         {1, 1000, 1000, 1.0 / 3, "100.00%"},     {1, 900, 1000, 1.0 / 6, "90.00%"},
        {1, 800, 1000, 0, "80.00%"},         {1, 1050, 1000, 150.0 / 360, "105.00%"},
    };
    for (const Case& c : cases) {
        restart();
        FakeRecord values = exampleRecord();
        if (c.row == 0) {
            values.present = c.numerator;
            values.full = c.divisor;
        } else {
            values.full = c.numerator;
            // The record's design field is an int, so the divisor is narrowed.
            values.design = static_cast<int>(c.divisor);
        }
        useRecord(values);
        showStatus();
        auto gauge = cell<custom1Cell>(c.row);
        ASSERT_TRUE(gauge);
        SCOPED_TRACE(c.percentage);
        EXPECT_EQ(gauge->centerRightLabel()->text(), c.percentage);
        EXPECT_NEAR(hueOf(gauge->centerRightLabel()->textColor()), c.hue, 1e-6);
        EXPECT_NEAR(hueOf(gauge->progressView()->tintColor()), std::min(c.hue, 1.0 / 3), 1e-6) << "capped at green";
        // The bar is drawn three times its normal height; its width is unchanged.
        EXPECT_EQ(gauge->progressView()->transform(), ui::AffineTransform::makeScale(1, 3));
    }
}

// A zero divisor gives "--" and grey instead of a percentage. The mAh text still prints both
// numbers with "%.0f", so 1e-40 shows as 0, and row 1 shows full over design, as in "1500/0".
TEST_F(StatusScreen, aGaugeWithAZeroDivisorShowsDashesOverAnEmptyGreyBar) {
    struct Case {
        long row;
        double present, full;
        int design;
        std::string value;
    } cases[] = {
        {0, 0, 0, 1810, "0/0 mAh"},
        {1, 1520, 1500, 0, "1500/0 mAh"},
        // Finite, but far beyond what the bar's single precision holds.
        {0, 1, 1e-40, 1810, "1/0 mAh"},
        // An absurd reading still prints every digit, as "%.0f" does.
        {0, 1e300, 0, 1810, printed(1e300) + "/0 mAh"},
    };
    for (const Case& c : cases) {
        restart();
        FakeRecord values = exampleRecord();
        values.present = c.present;
        values.full = c.full;
        values.design = c.design;
        useRecord(values);
        showStatus();
        auto gauge = cell<custom1Cell>(c.row);
        ASSERT_TRUE(gauge);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(gauge->topRightLabel()->text(), c.value);
        EXPECT_EQ(gauge->centerRightLabel()->text(), "--");
        EXPECT_EQ(gauge->centerRightLabel()->textColor(), ui::Color::grayColor());
        // The bar is left exactly empty rather than at some clamped fraction.
        EXPECT_EQ(gauge->progressView()->progress(), 0.0f);
        EXPECT_EQ(gauge->progressView()->tintColor(), ui::Color::grayColor());
    }
}

// With cycles, state and charger current set, all eight rows exist. Row 5 keeps the combined
// current title. Each row's alert is closed before the next, so exactly one alert is open per
// check.
TEST_F(StatusScreen, everyRowExplainsItselfInAnAlertWithOneBackButton) {
    FakeRecord values = exampleRecord();
    values.cycles = 120;
    values.state = "Active";
    values.charging = 480;
    useRecord(values);
    showStatus();
    const std::string bothCurrents = localized("chargingCurrent") + "/" + localized("dischargeCurrent");
    struct Case {
        long row;
        std::string title, messageKey;
    } cases[] = {
        {0, localized("batteryCharge"), "msgBatteryCharge"},
        {1, localized("capacity"), "msgCapacity"},
        {2, localized("voltage"), "msgVoltage"},
        {3, localized("cycleCount"), "msgCycleCount"},
        {4, localized("batteryTemp"), "msgBatteryTemp"},
        {5, bothCurrents, "msgChargingCurrent"},
        {6, localized("chargingState"), "msgChargingState"},
        {7, localized("chargerCurrent"), "msgChargerCurrent"},
    };
    for (const Case& c : cases) {
        // The row is selected first, so the next check proves that tapping it clears the
        // selection.
        table().selectRowAtIndexPath({0, c.row}, false);
        screen->didSelectRowAtIndexPath(table(), {0, c.row});
        EXPECT_FALSE(table().indexPathForSelectedRow());
        auto alert = ui::AlertCenter::shared().openAlert();
        ASSERT_TRUE(alert) << c.row;
        EXPECT_EQ(alert->title(), c.title);
        // A localized text equal to its key would let the message check pass without any real
        // text, so this comparison guards it.
        ASSERT_NE(localized(c.messageKey), c.messageKey) << "the key has a text";
        EXPECT_EQ(alert->message(), localized(c.messageKey));
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{localized("back")});
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        // Pressing the only button, the cancel one, must close the alert before the next row is
        // tried.
        EXPECT_TRUE(alert->pressButton(0));
        EXPECT_FALSE(ui::AlertCenter::shared().openAlert());
    }
}

}  // namespace
