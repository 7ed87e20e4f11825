/*
 * Exercises a settings list controller through TestPane, a pane that loads its rows from a
 * property list and records its actions and setters on itself. The fixture registers a counting
 * header cell class, shows the pane in a window and reads stored values back from the device's
 * plist. This lets tests tap rows, flip switches and follow choice pages from end to end. Later
 * tests edit the row list with removeSpecifier and insertSpecifier and check that the list loads
 * only once and that invalid inserts change nothing.
 */
#include <memory>
#include <string>

#include "platform/foundation/PropertyList.h"
#include "platform/prefs/ListItemsController.h"
#include "platform/prefs/SwitchCell.h"
#include "tests/platform/prefs/PrefsFixture.h"
#include "tests/platform/prefs/TestPane.h"

using foundation::Value;
using prefs::CellType;
using ui::IndexPath;

namespace {

const std::string settingsPath = "/var/mobile/Library/Preferences/com.example.TestPane.plist";

// Takes the section before the row, the reverse of indexPathForRow's argument order.
IndexPath at(long section, long row) { return IndexPath::indexPathForRow(row, section); }

class ListControllerTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The counter lets the custom-row test show that a header cell is made once and then
        // reused across reloads.
        prefs::CellClassRegistry::registerClass("headerCell", [this](std::shared_ptr<prefs::Specifier>) {
            ++headerCellsMade;
            return std::make_shared<HeaderCell>();
        });
        // Runs after the registration, so the header row can be built with this class.
        window = show(pane);
    }

    ui::TableView& table() { return *pane->table(); }
    std::shared_ptr<ui::TableViewCell> cell(long section, long row) {
        return table().cellForRowAtIndexPath(at(section, row));
    }
    // Taps the centre of the row in window coordinates, so the tap goes through the window's hit
    // testing.
    void tapRow(long section, long row) {
        const ui::Rect frame = table().rectForRowAtIndexPath(at(section, row));
        window->sendTap(table().convertPointToWindow(frame.center()));
    }
    // Reads the settings file afresh on each call; a missing file reads as an empty Value, so an
    // unset key comes back null.
    Value stored(const std::string& key) {
        return foundation::PropertyList::readDictionary(root.real(settingsPath)).value_or(Value())[key];
    }

    int headerCellsMade = 0;
    std::shared_ptr<TestPane> pane = std::make_shared<TestPane>();
    std::shared_ptr<ui::Window> window;
};

}  // namespace

TEST_F(ListControllerTest, groupsStartSectionsWithTheirNameAsHeaderAndFooterText) {
    // Three sections: the header row before any group, a group of two rows and a group of three.
    // Only the first group has a name and footer text, so only section 1 has a header title and a
    // footer title.
    ASSERT_EQ(table().numberOfSections(), 3);
    EXPECT_EQ(table().numberOfRowsInSection(0), 1);  // the header row, before any group
    EXPECT_EQ(table().numberOfRowsInSection(1), 2);
    EXPECT_EQ(table().numberOfRowsInSection(2), 3);
    EXPECT_EQ(pane->titleForHeaderInSection(table(), 0), std::nullopt);
    EXPECT_EQ(pane->titleForHeaderInSection(table(), 1), "Display");
    EXPECT_EQ(pane->titleForFooterInSection(table(), 1), "Shown in the status bar.");
    EXPECT_EQ(pane->titleForHeaderInSection(table(), 2), std::nullopt);
    EXPECT_EQ(pane->titleForFooterInSection(table(), 2), std::nullopt);
    EXPECT_EQ(pane->specifierAtIndexPath(at(2, 1))->name(), "Restart");
    // Asking past the last row gives null rather than an error.
    EXPECT_EQ(pane->specifierAtIndexPath(at(2, 3)), nullptr);
}

TEST_F(ListControllerTest, theListIsLoadedOnceUntilReloadDropsIt) {
    // Looking up a row loads the list; the table reload that follows does not load it again.
    pane->specifierForID("unitRow");
    table().reloadData();
    EXPECT_EQ(pane->loads, 1);
    // reloadSpecifiers drops the loaded list, so it is loaded a second time.
    pane->reloadSpecifiers();
    EXPECT_EQ(pane->loads, 2);
    EXPECT_EQ(table().numberOfSections(), 3);
}

TEST_F(ListControllerTest, aSwitchRowShowsTheStoredValueAndAFlipWritesItAndPostsTheRowsNotification) {
    auto switchCell = std::dynamic_pointer_cast<prefs::SwitchCell>(cell(1, 0));
    ASSERT_NE(switchCell, nullptr);
    EXPECT_FALSE(switchCell->control()->isOn());  // the row's default
    EXPECT_EQ(switchCell->textLabel()->text(), "Enabled");

    const ui::Rect knob = switchCell->control()->bounds();
    // The tap is aimed at the switch control itself, not at the row.
    window->sendTap(switchCell->control()->convertPointToWindow(knob.center()));
    EXPECT_EQ(stored("enabled"), Value(true));
    EXPECT_EQ(notify::Notify::posted(), std::vector<std::string>{"com.example.TestPane/changed"});

    // The value is written to the file outside the pane and then only that row is reloaded, which
    // shows the cell takes its state from the stored value.
    root.write(settingsPath, foundation::PropertyList::toXml(Value::Dictionary{{"enabled", false}}));
    pane->reloadSpecifier(pane->specifierForID("enabled"));
    EXPECT_FALSE(std::dynamic_pointer_cast<prefs::SwitchCell>(cell(1, 0))->control()->isOn());
}

TEST_F(ListControllerTest, aTitleValueRowShowsItsGettersTextAndTakesNoTap) {
    EXPECT_EQ(cell(2, 0)->textLabel()->text(), "Serial");
    EXPECT_EQ(cell(2, 0)->detailTextLabel()->text(), "C02ABC");
    tapRow(2, 0);
    EXPECT_EQ(pane->presentedViewController(), nullptr);
    // A getter nobody registered reads as nothing.
    auto row = pane->specifierForID("Serial");
    row->setGetterName("unknownGetter:");
    // A getter name with no registered getter gives a null Value.
    EXPECT_TRUE(pane->performGetter(*row).isNull());
}

TEST_F(ListControllerTest, aChoiceListShowsTheChosenTitleAndItsPageSetsTheValueThroughTheRowsSetter) {
    EXPECT_EQ(cell(1, 1)->detailTextLabel()->text(), "Celsius");
    tapRow(1, 1);
    auto page = std::dynamic_pointer_cast<prefs::ListItemsController>(pane->presentedViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->view()->superview(), window);
    auto& items = *page->table();
    ASSERT_EQ(items.numberOfRowsInSection(0), 3);
    const char* titles[] = {"Celsius", "Fahrenheit", "3"};
    for (long row = 0; row < 3; ++row) {
        auto item = items.cellForRowAtIndexPath(at(0, row));
        EXPECT_EQ(item->textLabel()->text(), titles[row]);
        // Only the row of the current choice carries a checkmark; nothing is stored yet, so that
        // is the first entry.
        EXPECT_EQ(item->accessoryType() == ui::TableViewCellAccessoryType::Checkmark, row == 0) << row;
    }
    const ui::Rect second = items.rectForRowAtIndexPath(at(0, 1));
    // Choosing the second entry stores 2 through the row's setter, closes the page, takes its view
    // off the window and updates the row's detail text.
    window->sendTap(items.convertPointToWindow(second.center()));
    EXPECT_EQ(stored("unit"), Value(2));
    EXPECT_EQ(pane->presentedViewController(), nullptr);
    EXPECT_EQ(page->view()->superview(), nullptr);
    EXPECT_EQ(cell(1, 1)->detailTextLabel()->text(), "Fahrenheit");
}

TEST_F(ListControllerTest, goingBackFromAChoicePageChangesNothing) {
    tapRow(1, 1);
    auto page = std::dynamic_pointer_cast<prefs::ListItemsController>(pane->presentedViewController());
    ASSERT_NE(page, nullptr);
    // Index 3 is past the three entries, so the choice is refused and nothing is stored.
    EXPECT_FALSE(page->chooseValueAtIndex(3));
    page->goBack();
    EXPECT_EQ(pane->presentedViewController(), nullptr);
    EXPECT_TRUE(stored("unit").isNull());
}

TEST_F(ListControllerTest, aButtonRowRunsItsActionByNameAndAnUnknownActionDoesNothing) {
    tapRow(2, 1);
    // The Restart row's action ran once; after the rename, a tap finds no action and changes
    // nothing.
    EXPECT_EQ(pane->resprings, 1);
    pane->specifierForID("Restart")->setActionName("noSuchAction");
    tapRow(2, 1);
    EXPECT_EQ(pane->resprings, 1);
}

TEST_F(ListControllerTest, aNamedSetterOfTheSubclassReceivesTheValue) {
    auto row = pane->specifierForID("options");
    // The setter named by the row is found on the subclass and receives both the value and the row
    // itself.
    pane->performSetter(*row, Value(7));
    EXPECT_EQ(pane->options, Value(7));
    EXPECT_EQ(pane->optionsRow, row.get());
}

TEST_F(ListControllerTest, rowsCanBeTakenOutAndPutBackAfterAnotherRow) {
    auto unit = pane->specifierForID("unitRow");
    auto enabled = pane->specifierForID("enabled");
    pane->removeSpecifier(unit, true);
    EXPECT_EQ(pane->specifierForID("unitRow"), nullptr);
    EXPECT_EQ(table().numberOfRowsInSection(1), 1);
    pane->removeSpecifier(unit, true);  // not listed: nothing
    EXPECT_EQ(pane->specifiers().size(), 7u);

    // Puts the row straight after the switch; the table shows it again along with its stored-value
    // text.
    pane->insertSpecifier(unit, enabled, true);
    EXPECT_EQ(pane->indexOfSpecifier(*unit), pane->indexOfSpecifier(*enabled) + 1);
    EXPECT_EQ(table().numberOfRowsInSection(1), 2);
    EXPECT_EQ(cell(1, 1)->detailTextLabel()->text(), "Celsius");
}

TEST_F(ListControllerTest, insertingANullARowAlreadyListedOrAfterAnUnlistedRowLeavesTheListAlone) {
    const auto before = pane->specifiers();
    auto unlisted = std::make_shared<prefs::Specifier>("Loose", CellType::Switch);
    // Four inserts that must each do nothing: a null row, a row already listed, a row after an
    // unlisted one, and an unlisted row after a null anchor.
    pane->insertSpecifier(nullptr, before[2], true);
    pane->insertSpecifier(before[3], before[5], true);
    pane->insertSpecifier(std::make_shared<prefs::Specifier>("X", CellType::Button), unlisted, true);
    pane->insertSpecifier(unlisted, nullptr, true);
    EXPECT_EQ(pane->specifiers(), before);

    // Positional inserts are clamped to the list: 100 goes to the end and -4 goes to the front.
    pane->insertSpecifier(unlisted, 100, false);  // clamped to the end
    EXPECT_EQ(pane->specifiers().back(), unlisted);
    pane->insertSpecifier(std::make_shared<prefs::Specifier>("First", CellType::Button), -4, false);
    EXPECT_EQ(pane->specifiers().front()->name(), "First");
}

TEST_F(ListControllerTest, aCustomRowIsMadeByItsRegisteredClassOnceAndTakesItsPreferredHeight) {
    auto header = std::dynamic_pointer_cast<HeaderCell>(cell(0, 0));
    ASSERT_NE(header, nullptr);
    // The custom cell's preferred height of 75 replaces the standard row height, and the cell was
    // last measured at the table width of 375.
    EXPECT_EQ(table().rectForRowAtIndexPath(at(0, 0)).height, 75);
    EXPECT_EQ(header->lastWidth, 375);
    table().reloadData();
    // Reloading reuses the same cell object, so the registered class is not called a second time.
    EXPECT_EQ(cell(0, 0), header);
    EXPECT_EQ(headerCellsMade, 1);
}

TEST_F(ListControllerTest, aCustomRowOfAnUnknownClassStaysEmptyAtTheRowHeight) {
    // With no registered classes, the header row gets no cell and falls back to the standard
    // height of 44.
    prefs::CellClassRegistry::clear();
    pane->reloadSpecifiers();
    EXPECT_EQ(cell(0, 0), nullptr);
    EXPECT_EQ(table().rectForRowAtIndexPath(at(0, 0)).height, 44);
}

namespace {

// Takes a row out while its list is still loading, as a careless pane might.
class EagerPane : public TestPane {
public:
    // Removes the first row from inside the load, before the loaded rows become the pane's list.
    std::vector<std::shared_ptr<prefs::Specifier>> loadSpecifiersFromPlistName(const std::string& name,
                                                                               prefs::ListController* target) override {
        auto rows = TestPane::loadSpecifiersFromPlistName(name, target);
        removeSpecifier(rows[0], false);
        return rows;
    }
};

}  // namespace

TEST_F(ListControllerTest, aRowChangeWhileTheListLoadsDoesNotLoadItAgain) {
    auto eager = std::make_shared<EagerPane>();
    // Asking for the header row causes exactly one load. The removal made during loading does not
    // start a second load, and the final list still holds all eight rows.
    EXPECT_EQ(eager->specifierForID("header")->name(), "");
    EXPECT_EQ(eager->loads, 1);
    EXPECT_EQ(eager->specifiers().size(), 8u);
}
