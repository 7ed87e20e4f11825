// The app and the pane share nothing but the settings file. These tests change settings through
// the pane's own rows and then let the app's own launch step read the file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/LaunchGlobals.h"
#include "app/services/AppDelegate.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/prefs/SwitchCell.h"
#include "platform/ui/Switch.h"
#include "tests/settings/PaneFixture.h"

namespace {

// What the app takes from the file at launch: nothing unless the file holds "enabled".
struct AppReading {
    long adDisabled = 0;
    long iUnit = 0;
};

// The app's launch step on the pane's file at path. Both globals start at a value that reading
// a file never gives here, so that a file the app passes over leaves them as they were.
std::optional<AppReading> readAsTheAppDoes(const std::string& path) {
    constexpr long untaken = -1;
    EXPECT_EQ(path, foundation::DeviceProfile::current().resolve(AppDelegate::settingsPath));
    adDisabledFlag = temperatureUnit = untaken;
    AppDelegate().setPreferences();
    if (adDisabledFlag == untaken && temperatureUnit == untaken) return std::nullopt;
    return AppReading{adDisabledFlag, temperatureUnit};
}

class AppReadsPaneTest : public PaneFixture {
protected:
    ui::TableView& showPane() {
        open();
        auto table = controller->view() ? controller->table() : nullptr;
        EXPECT_TRUE(table);
        return *table;
    }

    ui::IndexPath pathOf(const std::string& identifier) {
        const auto path = controller->indexPathForSpecifier(row(identifier));
        EXPECT_TRUE(path) << identifier;
        return path.value_or(ui::IndexPath{});
    }

    void flipSwitch(ui::TableView& table, const std::string& identifier) {
        auto cell =
            std::dynamic_pointer_cast<prefs::SwitchCell>(controller->cellForRowAtIndexPath(table, pathOf(identifier)));
        ASSERT_TRUE(cell) << identifier;
        ASSERT_TRUE(cell->control()->handleTap({1, 1}));
    }
};

}  // namespace

TEST_F(AppReadsPaneTest, beforeThePaneIsOpenedTheAppUsesItsOwnDefaults) {
    EXPECT_FALSE(readAsTheAppDoes(file().path()));
}

TEST_F(AppReadsPaneTest, aFreshlyOpenedPaneGivesTheAppAdsAndTheLocalesUnit) {
    useDevice("iPhone7,2", "10.2", "en_US");
    showPane();
    const auto reading = readAsTheAppDoes(file().path());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->adDisabled, 0);
    EXPECT_EQ(reading->iUnit, 2);
}

TEST_F(AppReadsPaneTest, adsSwitchedOffAndCelsiusChosenInThePaneReachTheApp) {
    ui::TableView& table = showPane();
    flipSwitch(table, "adDisabled");
    ASSERT_TRUE(openAlert());
    EXPECT_EQ(openAlert()->tag(), DonationFlow::appealTag);
    openAlert()->pressButton(0);
    chooseValue(table, "iUnit", 0);

    const auto reading = readAsTheAppDoes(file().path());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->adDisabled, 1);
    EXPECT_EQ(reading->iUnit, 1);
    EXPECT_EQ(notify::Notify::posted(),
              (std::vector<std::string>{"com.quenvar.AmporaSettings/changed", "com.quenvar.AmporaSettings/changed"}));
}

TEST_F(AppReadsPaneTest, adsSwitchedBackOnReachTheAppWithoutAnAppeal) {
    writeSettings({{"enabled", true}, {"adDisabled", true}, {"iUnit", 2}});
    ui::TableView& table = showPane();
    flipSwitch(table, "adDisabled");
    EXPECT_FALSE(openAlert());
    const auto reading = readAsTheAppDoes(file().path());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->adDisabled, 0);
    EXPECT_EQ(reading->iUnit, 2);
}
