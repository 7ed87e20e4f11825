/*
 * Tests amporaSettingsController against the on-device settings file. The tests cover the defaults
 * opening writes, how changes are written and announced by Darwin notification, and what happens
 * when the file cannot take a change. They check how the charging indicator row, the ads switch's
 * donation appeal and the temperature unit react to setters. They also cover the version and
 * serial getters, the tablet-only orientation global, row loading, localisation, the button
 * actions, and the header cell and a footer laid out in a real table. The helpers build rows
 * outside the pane's list, show the pane in a window and fetch the cells the table displays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/prefs/PaneRegistry.h"
#include "platform/prefs/Specifier.h"
#include "platform/prefs/SwitchCell.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/Window.h"
#include "settings/PaneClasses.h"
#include "settings/PaneGlobals.h"
#include "tests/settings/PaneFixture.h"
#include "tests/support/PropertyListBytes.h"

using foundation::Value;
using prefs::CellType;
using prefs::Specifier;

namespace {

class amporaSettingsControllerTest : public PaneFixture {
protected:
    // A settings row made in the test, outside the pane's list.
    static std::shared_ptr<Specifier> settingsRow(const std::string& key, const std::string& notification = {}) {
        // The row's identifier and key are the same string. A PostNotification property is added
        // only when a name is given, so by default the row posts nothing.
        auto row = std::make_shared<Specifier>(key, CellType::Switch);
        row->setProperty(Value(key), "key");
        if (!notification.empty()) row->setProperty(Value(notification), "PostNotification");
        return row;
    }

    // Darwin notifications recorded since SetUp emptied the recorder.
    std::vector<std::string> posted() const { return notify::Notify::posted(); }

    std::shared_ptr<ui::Window> window;

    // The pane in a visible window, laid out.
    ui::TableView& showPane() {
        open();
        // The window must be key, visible and laid out before the table holds any cells.
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return *controller->table();
    }

    // The cell the table shows for the row, scrolled into view; null when there is none.
    std::shared_ptr<ui::TableViewCell> shownCell(ui::TableView& table, const std::string& identifier) {
        const auto path = controller->indexPathForSpecifier(row(identifier));
        if (!path) return nullptr;
        // Scrolling the row's top to the top of the view and laying out again makes its cell
        // visible, because the table returns cells only for visible rows.
        table.setContentOffset({0, table.rectForRowAtIndexPath(*path).y});
        window->layoutIfNeeded();
        return table.cellForRowAtIndexPath(*path);
    }
    std::shared_ptr<ui::Switch> shownSwitch(ui::TableView& table, const std::string& identifier) {
        auto cell = std::dynamic_pointer_cast<prefs::SwitchCell>(shownCell(table, identifier));
        return cell ? cell->control() : nullptr;
    }
    std::string shownDetail(ui::TableView& table, const std::string& identifier) {
        auto cell = shownCell(table, identifier);
        // Empty text when there is no cell or the cell has no detail label.
        return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : std::string();
    }
};

// The nine keys that opening writes on every device. iUnit is added per locale, and adDisabled is
// never written by opening.
const Value::Dictionary freshDefaults = {
    {"enabled", false},
    {"statusType", 0},
    {"statusType2", -1},
    {"statusType21", 0},
    {"statusType22", -1},
    {"showChargingIndicator", false},
    {"hideBatterySymbol", false},
    {"hideBatterySymbol2", false},
    {"xAverage", 0},
};

}  // namespace

TEST_F(amporaSettingsControllerTest, openingAFreshDeviceWritesEveryDefaultAndTheLocalesUnitButNoAdsKey) {
    // en_US gives unit 2, while de_DE and en_GB give 1. The root is wiped each round, so each open
    // sees a fresh device.
    for (const auto& [locale, unit] : {std::pair{"en_US", 2}, std::pair{"de_DE", 1}, std::pair{"en_GB", 1}}) {
        std::filesystem::remove_all(root);
        useDevice("iPhone7,2", "10.2", locale);
        open();
        Value::Dictionary expected = freshDefaults;
        expected["iUnit"] = unit;
        EXPECT_EQ(settings(), expected) << locale;
        // Types are checked as well: enabled must be a boolean and statusType2 an integer, not
        // values merely equal to them.
        EXPECT_EQ(settings().at("enabled").type(), Value::Type::Bool);
        EXPECT_EQ(settings().at("statusType2").type(), Value::Type::Integer);
    }
    // Opening writes the file but posts nothing.
    EXPECT_TRUE(posted().empty());
}

TEST_F(amporaSettingsControllerTest, reopeningRewritesTheFileWithoutChangingAValue) {
    Value::Dictionary stored = freshDefaults;
    stored["iUnit"] = 2;
    stored["enabled"] = true;
    stored["statusType"] = 4;
    stored["adDisabled"] = true;
    stored["outsideKey"] = "kept";
    // The empty write only creates the preferences folder. The binary list then replaces its
    // content.
    writeSettings({});
    // Stored in the binary form: the reopened pane leaves the XML form behind.
    std::ofstream(file().path(), std::ios::binary) << foundation::PropertyList::toBinary(Value(stored));
    open();
    EXPECT_EQ(settings(), stored);
    const auto text = foundation::FileManager::defaultManager().contentsAtPath(file().path(), 1 << 20);
    ASSERT_TRUE(text);
    // rfind at position 0 is a starts-with check on the XML declaration.
    EXPECT_EQ(text->rfind("<?xml", 0), 0u);
}

// The reader declines a file nested deeper than it takes; the keys in it are the user's all the same.
TEST_F(amporaSettingsControllerTest, openingAndChangingLeaveAFileTheReaderDeclinesAsItWas) {
    std::filesystem::create_directories(std::filesystem::path(file().path()).parent_path());
    using propertyListBytes::repeated;
    // Valid XML with 512 nested arrays, past the reader's depth limit, next to a user key enabled
    // set to true.
    const std::string deep =
        propertyListBytes::xmlList("<dict><key>enabled</key><true/><key>deep</key>" + repeated("<array>", 512) +
                                   repeated("</array>", 512) + "</dict>");
    std::ofstream(file().path()) << deep;

    open();
    controller->setPreferenceValue(Value(10), *settingsRow("xAverage"));
    // The 1 << 20 cap, 1 MiB, is well above this file's size, so the comparison covers the whole
    // file. Neither opening nor the change may alter it.
    const auto text = foundation::FileManager::defaultManager().contentsAtPath(file().path(), 1 << 20);
    EXPECT_EQ(text, deep);
}

TEST_F(amporaSettingsControllerTest, changesAreWrittenWholeAndAnnouncedExceptTheBatteryIconKeys) {
    open();
    // Written after open, so the changes below must keep keys they did not set, here outsideKey
    // and enabled.
    writeSettings({{"outsideKey", 7}, {"enabled", true}});
    const std::string name = "com.quenvar.AmporaSettings/changed";
    // The three battery-icon keys are stored but post nothing, even though their rows name a
    // notification.
    for (const char* key : {"hideBatterySymbol", "hideBatterySymbol2", "showChargingIndicator"}) {
        controller->setPreferenceValue(Value(true), *settingsRow(key, name));
        EXPECT_EQ(settings()[key], Value(true)) << key;
    }
    EXPECT_TRUE(posted().empty());

    // xAverage with the same notification name posts it exactly once.
    controller->setPreferenceValue(Value(10), *settingsRow("xAverage", name));
    EXPECT_EQ(posted(), std::vector<std::string>{name});
    EXPECT_EQ(settings()["xAverage"], Value(10));
    EXPECT_EQ(settings()["outsideKey"], Value(7));

    // setPreferenceValue stores the value unconverted. Text under statusType stays text, unlike
    // the conversion complete(true) does when opening.
    controller->setPreferenceValue(Value("text"), *settingsRow("statusType"));
    EXPECT_EQ(settings()["statusType"], Value("text")) << "a change is stored as handed over";
    EXPECT_EQ(posted().size(), 1u) << "a row without a notification posts nothing";
}

// A change the file did not take is not announced and not shown: the row shows the stored value
// again, and what follows a change (the charging-indicator row, the donation appeal) does not
// happen. The fixtures fail for root too: a file the reader declines for its limits, which the pane
// never writes over, and a regular file where the preferences folder should be.
TEST_F(amporaSettingsControllerTest, aChangeThatWasNotStoredPostsNothingAndTheRowShowsTheStoredValue) {
    const std::filesystem::path preferences = std::filesystem::path(file().path()).parent_path();
    const std::string declined =
        propertyListBytes::xmlList("<dict><key>deep</key>" + propertyListBytes::repeated("<array>", 513) +
                                   propertyListBytes::repeated("</array>", 513) + "</dict>");
    const std::pair<std::filesystem::path, std::string> fixtures[] = {
        {file().path(), declined},
        {preferences, "not a folder"},
    };
    for (const auto& [path, bytes] : fixtures) {
        // Each fixture starts from a wiped root and a new pane in a window. Only
        // path.parent_path() is created, so in the second case the preferences path itself becomes
        // a regular file.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << bytes;
        ui::TableView& table = showPane();
        for (const char* key : {"enabled", "hideBatterySymbol2", "adDisabled"}) {
            ASSERT_TRUE(shownSwitch(table, key)) << key;
            // The tap inside the switch flips it and calls the setter. The switch is fetched
            // again, so the check sees the cell shown after the tap, which must be off once more.
            shownSwitch(table, key)->handleTap({1, 1});
            EXPECT_FALSE(shownSwitch(table, key)->isOn()) << key << " in " << path;
        }
        // Choosing the second xAverage value must fail too, leaving the detail text at the title
        // the row gives for 0.
        chooseValue(table, "xAverage", 1);
        EXPECT_EQ(shownDetail(table, "xAverage"), row("xAverage").titleForValue(Value(0))) << path;

        EXPECT_TRUE(posted().empty()) << path;
        EXPECT_FALSE(openAlert()) << "no appeal for ads that were not switched off";
        // The charging indicator row, which follows hideBatterySymbol2 being turned on, never
        // appears.
        EXPECT_FALSE(controller->specifierForID("showChargingIndicator"));
        const auto text = foundation::FileManager::defaultManager().contentsAtPath(path.string(), 1 << 20);
        // The declined file and the blocking file keep their content byte for byte.
        EXPECT_EQ(text, bytes) << path;
    }
}

TEST_F(amporaSettingsControllerTest, aRowWithoutKeyOrAChangeWithoutValueWritesAndPostsNothing) {
    open();
    const Value::Dictionary before = settings();
    auto keyless = std::make_shared<Specifier>("keyless", CellType::Switch);
    keyless->setProperty(Value("some.name"), "PostNotification");
    // A row without a key and a change with a null value are both ignored, even with a
    // notification name set.
    controller->setPreferenceValue(Value(true), *keyless);
    controller->setPreferenceValue(Value(), *settingsRow("xAverage", "some.name"));
    EXPECT_EQ(settings(), before);
    EXPECT_TRUE(posted().empty());
}

TEST_F(amporaSettingsControllerTest, readingARowTakesTheFileAfreshElseTheRowsDefault) {
    open();
    auto entry = settingsRow("missingKey");
    // With no stored value and no default property, the read gives a null value.
    EXPECT_TRUE(controller->readPreferenceValue(*entry).isNull());
    entry->setProperty(Value(5), "default");
    EXPECT_EQ(controller->readPreferenceValue(*entry), Value(5));
    // The file is read on each call, so a value written without the controller shows at once and
    // overrides the default.
    ASSERT_TRUE(file().setValue("missingKey", "stored"));
    EXPECT_EQ(controller->readPreferenceValue(*entry), Value("stored"));
    // statusType2 was written as -1 by opening.
    EXPECT_EQ(controller->readPreferenceValue(row("statusType2")), Value(-1));
}

TEST_F(amporaSettingsControllerTest, theChargingIndicatorRowFollowsTheHiddenChargingIcon) {
    writeSettings({{"hideBatterySymbol2", true}});
    open();
    const auto listed = listedIdentifiers();
    const auto at = std::find(listed.begin(), listed.end(), "hideBatterySymbol2");
    ASSERT_NE(at, listed.end());
    // With the icon hidden at open, the indicator row is listed directly after hideBatterySymbol2.
    ASSERT_NE(at + 1, listed.end());
    EXPECT_EQ(*(at + 1), "showChargingIndicator");
    // chargingIndicatorSpec holds the row object while it is unlisted. Putting the row back reuses
    // this same specifier, which is compared by pointer below.
    const auto held = controller->chargingIndicatorSpec();
    ASSERT_TRUE(held);

    controller->performSetter(row("hideBatterySymbol2"), Value(false));
    EXPECT_FALSE(controller->specifierForID("showChargingIndicator"));
    EXPECT_EQ(controller->chargingIndicatorSpec(), held);
    EXPECT_EQ(settings()["hideBatterySymbol2"], Value(false));

    controller->performSetter(row("hideBatterySymbol2"), Value(true));
    EXPECT_EQ(listedIdentifiers(), listed);
    EXPECT_EQ(controller->specifierForID("showChargingIndicator"), held);
    // Setting true a second time must not insert the row twice.
    controller->performSetter(row("hideBatterySymbol2"), Value(true));
    EXPECT_EQ(listedIdentifiers(), listed) << "shown once only";
    // None of these setter calls posts a notification.
    EXPECT_TRUE(posted().empty());
}

TEST_F(amporaSettingsControllerTest, theChargingIndicatorRowIsHeldButNotListedWhileTheIconShows) {
    open();
    EXPECT_FALSE(controller->specifierForID("showChargingIndicator"));
    ASSERT_TRUE(controller->chargingIndicatorSpec());
    EXPECT_EQ(controller->chargingIndicatorSpec()->identifier(), "showChargingIndicator");

    controller->performSetter(row("hideBatterySymbol2"), Value(true));
    EXPECT_EQ(row("showChargingIndicator").name(), "Charging indicator") << "put back with its localised name";
}

TEST_F(amporaSettingsControllerTest, belowSeven_theChargingIndicatorIsNeverListedAndIsRefused) {
    // Below system 7 the indicator row stays unlisted even with the icon hidden. Setting
    // hideBatterySymbol2 again inserts nothing and opens no alert.
    useDevice("iPhone4,1", "6.1.3");
    writeSettings({{"hideBatterySymbol2", true}, {"showChargingIndicator", false}});
    open();
    EXPECT_FALSE(controller->specifierForID("showChargingIndicator"));
    controller->performSetter(row("hideBatterySymbol2"), Value(true));
    EXPECT_FALSE(controller->specifierForID("showChargingIndicator"));
    EXPECT_FALSE(openAlert());

    const Value::Dictionary before = settings();
    // Setting the held row directly is refused: the file is unchanged and a refusal alert opens
    // instead.
    controller->performSetter(*controller->chargingIndicatorSpec(), Value(true));
    EXPECT_EQ(settings(), before);
    const auto alert = openAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), amporaSettingsController::refusalAlertTag);
    EXPECT_EQ(alert->title(), "iOS 7+ required");
    EXPECT_EQ(alert->message(), "The option is not available on iOS 6.");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"Ok"});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    // The controller is the alert's delegate. Pressing the cancel button closes the alert and
    // still writes nothing.
    EXPECT_EQ(alert->delegate().get(), controller.get());
    EXPECT_TRUE(alert->pressButton(0));
    EXPECT_FALSE(openAlert());
    EXPECT_EQ(settings(), before);
}

TEST_F(amporaSettingsControllerTest, fromSevenOnTheChargingIndicatorIsWrittenSilently) {
    // At exactly 7.0 the write goes through, with no alert and no notification.
    useDevice("iPhone6,1", "7.0");
    writeSettings({{"hideBatterySymbol2", true}});
    open();
    controller->performSetter(row("showChargingIndicator"), Value(true));
    EXPECT_EQ(settings()["showChargingIndicator"], Value(true));
    EXPECT_FALSE(openAlert());
    EXPECT_TRUE(posted().empty());
}

TEST_F(amporaSettingsControllerTest, theAdsSwitchAppealsForADonationOnlyWhenItReadsExactlyOne) {
    // The appeal opens only when the value reads as the integer 1: true, 1, the text "1", and 1.9,
    // which truncates to 1. false, 0, 2 and -1 do not open it. Every value is stored as given.
    const std::pair<Value, bool> cases[] = {
        {Value(true), true},   {Value(1), true},  {Value("1"), true}, {Value(1.9), true},
        {Value(false), false}, {Value(0), false}, {Value(2), false},  {Value(-1), false},
    };
    open();
    for (const auto& [value, appeals] : cases) {
        // The alert center is cleared each round, so openAlert reflects only this setter.
        ui::AlertCenter::shared().clear();
        controller->performSetter(row("adDisabled"), value);
        EXPECT_EQ(settings()["adDisabled"], value) << value.stringValue();
        const auto alert = openAlert();
        EXPECT_EQ(alert != nullptr, appeals) << value.stringValue();
        if (alert) {
            EXPECT_EQ(alert->tag(), DonationFlow::appealTag);
        }
    }
}

TEST_F(amporaSettingsControllerTest, theTemperatureUnitIsWrittenAndTheListStaysAsItIs) {
    open();
    const auto listed = listedIdentifiers();
    // Any unit value, even -1, is stored, and the listed rows do not change. customSpec stays null
    // throughout.
    for (const Value& unit : {Value(-1), Value(2), Value(1)}) {
        controller->performSetter(row("iUnit"), unit);
        EXPECT_EQ(settings()["iUnit"], unit);
        EXPECT_EQ(listedIdentifiers(), listed);
    }
    EXPECT_FALSE(controller->customSpec());
}

TEST_F(amporaSettingsControllerTest, theVersionAndSerialRowsShowTheirTexts) {
    open();
    // Row 0 is the version row, and valueForSpecifier gives its text.
    auto& version = *controller->specifiers().at(0);
    EXPECT_EQ(controller->valueForSpecifier(version), Value("1.7.5"));
    battery->properties = Value::Dictionary{{"Serial", "F5D0000TEST1"}, {"CycleCount", 12}};
    auto serialRow = std::make_shared<Specifier>("serial", CellType::TitleValue);
    // The getter is reached by name, as a row loaded from the plist would reach it. It returns the
    // power source's Serial property, and Not found when that key is missing, when the properties
    // are gone or when no power source is installed.
    serialRow->setGetterName("serialForSpecifier:");
    EXPECT_EQ(controller->performGetter(*serialRow), Value("F5D0000TEST1"));

    battery->properties = Value::Dictionary{{"CycleCount", 12}};
    EXPECT_EQ(controller->performGetter(*serialRow), Value("Not found"));
    battery->properties.reset();
    EXPECT_EQ(controller->performGetter(*serialRow), Value("Not found"));
    iokit::Registry::installPowerSource(nullptr);
    EXPECT_EQ(controller->performGetter(*serialRow), Value("Not found"));
}

TEST_F(amporaSettingsControllerTest, everyNewControllerSetsTheGlobalsAndOnlyATabletFollowsRotation) {
    // On a tablet, each new controller sets deviceString and orientation from the profile, with
    // landscape giving 3. The rotation callback then stores the status bar's present orientation,
    // 1 here after Portrait was set, not the LandscapeLeft it was handed.
    useDevice("iPad4,4", "9.3", "en_US", "landscape");
    open();
    EXPECT_EQ(deviceString, "iPad4,4");
    EXPECT_EQ(orientation, 3);
    ui::Application::sharedApplication().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    controller->willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft, 0.3);
    EXPECT_EQ(orientation, 1) << "the controller's present orientation, not the one handed over";

    useDevice("iPhone7,2", "10.2", "en_US", "landscape");
    open();
    EXPECT_EQ(deviceString, "iPhone7,2");
    EXPECT_EQ(orientation, 3);
    ui::Application::sharedApplication().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    controller->willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation::Portrait, 0.3);
    // On a phone the rotation callback leaves orientation as it was.
    EXPECT_EQ(orientation, 3);
}

TEST_F(amporaSettingsControllerTest, theListIsLoadedOnceWithTheControllerAsEveryRowsTarget) {
    open();
    const auto listed = controller->specifiers();
    // A vector of shared pointers compares the pointers, so equality means the same row objects
    // came back.
    EXPECT_EQ(controller->specifiers(), listed) << "the same rows, not a fresh load";
    for (const auto& specifier : listed) EXPECT_EQ(specifier->target(), controller.get()) << specifier->identifier();

    amporaSettingsController other;
    // Loading the plist with another controller passed as target still leaves every row pointing
    // at this controller.
    for (const auto& specifier : controller->loadSpecifiersFromPlistName("ampora", &other))
        EXPECT_EQ(specifier->target(), controller.get()) << specifier->identifier();
}

TEST_F(amporaSettingsControllerTest, rowsAreLocalisedAndTextsTheTableLacksStayAsTheyAre) {
    open();
    EXPECT_EQ(row("enabled").name(), "Enabled");
    EXPECT_EQ(row("iUnit").titleForValue(Value(2)), "Fahrenheit");
    EXPECT_EQ(row("iUnit").name(), "Temperature unit");

    // A row whose texts are in no table keeps its name and footer as given. The title dictionary
    // is translated value by value: rowEnabled becomes Enabled, the unknown text stays, and the
    // non-text 7 is left alone. The same list object is returned, not a copy.
    auto unknown = std::make_shared<Specifier>("Not in any table", CellType::LinkList);
    unknown->setProperty(Value("A footer nobody translated"), "footerText");
    unknown->setTitleDictionary({{"1", Value("rowEnabled")}, {"2", Value("untranslated")}, {"3", Value(7)}});
    amporaSettingsController::SpecifierList rows{unknown};
    EXPECT_EQ(&controller->localizedSpecifiersWithSpecifiers(rows), &rows);
    EXPECT_EQ(unknown->name(), "Not in any table");
    EXPECT_EQ(unknown->propertyForKey("footerText"), Value("A footer nobody translated"));
    EXPECT_EQ(unknown->titleDictionary(),
              (Value::Dictionary{{"1", Value("Enabled")}, {"2", Value("untranslated")}, {"3", Value(7)}}));
}

TEST_F(amporaSettingsControllerTest, theButtonRowsRunTheirActions) {
    open();
    const auto press = [this](const std::string& action) {
        for (const auto& specifier : controller->specifiers()) {
            // The comma operator runs the action and then yields true, so the lambda returns after
            // the first row carrying that action name.
            if (specifier->actionName() == action) return controller->performAction(*specifier), true;
        }
        return false;
    };
    ASSERT_TRUE(press("respring"));
    // The respring action's shell command is recorded, not run.
    EXPECT_EQ(process::Process::posted(), std::vector<std::string>{"killall SpringBoard"});
    ASSERT_TRUE(press("openFAQ"));
    ASSERT_TRUE(press("openCredits"));
    ASSERT_TRUE(press("openTweaks"));
    // The three link rows open their URLs in the order they were pressed.
    EXPECT_EQ(openedURLs(),
              (std::vector<std::string>{"https://www.quenvar.com/ampora/faq.html",
                                        "https://www.quenvar.com/ampora/credits.html", "https://www.quenvar.com/"}));
    EXPECT_FALSE(openAlert());
    ASSERT_TRUE(press("donate"));
    ASSERT_TRUE(openAlert());
    // Donate opens the first alert of the donation flow, tagged with its currency tag.
    EXPECT_EQ(openAlert()->tag(), DonationFlow::currencyTag);
}

TEST_F(amporaSettingsControllerTest, theListShowsTheHeaderCellAtItsOwnHeight) {
    // The pane classes are registered so the header row's custom cell class name resolves to an
    // amporaCustomCell.
    registerPaneClasses(prefs::PaneRegistry::shared());
    open();
    // Asking for the view first loads it, and with it the table.
    auto table = controller->view() ? controller->table() : nullptr;
    ASSERT_TRUE(table);
    const auto header = controller->specifierAtIndexPath({0, 0});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->customCellClass(), "amporaCustomCell");
    // The header row takes the cell's own height of 75 points.
    EXPECT_EQ(controller->heightForRowAtIndexPath(*table, {0, 0}), 75);
    EXPECT_EQ(controller->cellForRowAtIndexPath(*table, {0, 0})->className(), "amporaCustomCell");
}

// The label in the dump that shows text, depth first; null when none does.
static const foundation::Value* labelShowing(const foundation::Value& view, const std::string& text) {
    // A node matches on class Label and exact text. Subviews are searched in dump order, and the
    // first match is returned.
    if (view["class"].stringValue() == "Label" && view["text"].stringValue() == text) return &view;
    for (const foundation::Value& child : view["subviews"].array()) {
        if (const foundation::Value* found = labelShowing(child, text)) return found;
    }
    return nullptr;
}

TEST_F(amporaSettingsControllerTest, aFooterThatNeedsThreeLinesOnA320PointPhoneShowsThemAllInTheViewDump) {
    // iPhone4,1 gives the 320-point screen the test name refers to.
    useDevice("iPhone4,1");
    registerPaneClasses(prefs::PaneRegistry::shared());
    open();
    const auto window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    const auto table = controller->table();
    const std::string text = controller->paneBundle().localizedString("footerBatteryIcon", "", "");
    long section = 0;
    // Finds the section whose footer title is the localised footerBatteryIcon text. The assertion
    // below fails if no section has it.
    while (section < table->numberOfSections() && controller->titleForFooterInSection(*table, section) != text)
        ++section;
    ASSERT_LT(section, table->numberOfSections()) << text;
    // Scrolls so the footer sits 100 points below the top of the view, then lays out so its label
    // appears in the dump.
    table->setContentOffset({0, table->rectForFooterInSection(section).y - 100});
    window->layoutIfNeeded();

    const ui::Font footerFont = ui::Font::systemFontOfSize(13);
    const double lines = ui::TextMetrics::measure(text, footerFont, 290).height;
    // Measured at 290 points wide, the text must be at least three one-line heights tall, so the
    // footer really wraps.
    ASSERT_GE(lines, 3 * ui::TextMetrics::measure(text, footerFont).height);
    const foundation::Value dump = ui::ViewDump::describeTree(*table);
    const foundation::Value* label = labelShowing(dump, text);
    ASSERT_TRUE(label);
    const auto& frame = (*label)["frame"].array();
    // The dumped label is 290 wide and at least as tall as the measured text. Its bottom edge
    // stays within the footer's height, so no line is cut off.
    EXPECT_EQ(frame.at(2).doubleValue(), 290);
    EXPECT_GE(frame.at(3).doubleValue(), lines);
    EXPECT_LE(frame.at(1).doubleValue() + frame.at(3).doubleValue(), table->rectForFooterInSection(section).height);
}
