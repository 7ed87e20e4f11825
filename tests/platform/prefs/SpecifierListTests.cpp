/*
 * Tests how ListController::loadSpecifiersFromPlistName turns a named property list into Specifier
 * rows, using the pane bundle set in the fixture. Each row keeps its cell kind, name, order and
 * every entry as a property. The list's title is taken from the file as well. The tests also cover
 * the Specifier's identifier, choice-title and selector rules, empty results for bad lists, and
 * the mapping from cell-class names to kinds.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/ListController.h"
#include "platform/prefs/SpecifierList.h"
#include "tests/platform/prefs/PrefsFixture.h"

using foundation::Value;
using prefs::CellType;
using prefs::ListController;
using prefs::Specifier;

namespace {

class SpecifierListTest : public PrefsTest {
protected:
    std::vector<std::shared_ptr<Specifier>> load(const std::string& name) {
        // The list is passed as the target, so every loaded row points back to it.
        return list->loadSpecifiersFromPlistName(name, list.get());
    }
    std::shared_ptr<ListController> list = std::make_shared<ListController>();
};

}  // namespace

TEST_F(SpecifierListTest, rowsKeepTheirKindsNamesAndOrderAndSkipEntriesThatAreNoDictionary) {
    const auto rows = load("Rows");
    const std::vector<std::pair<CellType, std::string>> expected = {
        {CellType::Custom, ""},        {CellType::Group, "Display"},
        {CellType::Switch, "Enabled"}, {CellType::LinkList, "Unit"},
        {CellType::Group, ""},         {CellType::TitleValue, "Serial"},
        {CellType::Button, "Restart"}, {CellType::StaticText, "No cell"},
    };
    // Eight rows are expected, so any entry of the list that is not a dictionary must have been
    // dropped.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->cellType(), expected[i].first) << i;
        EXPECT_EQ(rows[i]->name(), expected[i].second) << i;
        EXPECT_EQ(rows[i]->target(), list.get()) << i;
    }
    EXPECT_EQ(rows[0]->customCellClass(), "headerCell");
    // Loading also sets the controller's title from the list.
    EXPECT_EQ(list->title(), "Test Pane");
}

TEST_F(SpecifierListTest, everyEntryOfARowIsKeptAsAProperty) {
    const auto rows = load("Rows");
    const Specifier& enabled = *rows[2];
    EXPECT_EQ(enabled.propertyForKey("key"), Value("enabled"));
    EXPECT_EQ(enabled.propertyForKey("default"), Value(false));
    EXPECT_EQ(enabled.propertyForKey("PostNotification"), Value("com.example.TestPane/changed"));
    EXPECT_EQ(rows[1]->propertyForKey("footerText"), Value("Shown in the status bar."));
    EXPECT_EQ(rows[7]->propertyForKey("isStaticText"), Value(true));
    // A key the row never had reads back as a null Value.
    EXPECT_TRUE(enabled.propertyForKey("absent").isNull());
}

TEST_F(SpecifierListTest, identifiersComeFromIdThenKeyThenName) {
    const auto rows = load("Rows");
    // Row 0 takes its identifier from its id, row 2 from its key, and row 6, which has neither,
    // from its name "Restart".
    EXPECT_EQ(rows[0]->identifier(), "header");
    EXPECT_EQ(rows[2]->identifier(), "enabled");
    EXPECT_EQ(rows[3]->identifier(), "unitRow");
    EXPECT_EQ(rows[6]->identifier(), "Restart");
}

TEST_F(SpecifierListTest, choiceTitlesPairWithValuesByPositionAndAValueWithoutTitleShowsItself) {
    const auto rows = load("Rows");
    const Specifier& unit = *rows[3];
    EXPECT_EQ(unit.values(), (Value::Array{1, 2, 3}));
    // Titles pair with values by position, keyed by the value's text. With three values and two
    // titles, 3 gets no entry.
    EXPECT_EQ(unit.titleDictionary(), (Value::Dictionary{{"1", "Celsius"}, {"2", "Fahrenheit"}}));
    EXPECT_EQ(unit.titleForValue(2), "Fahrenheit");
    // The number 1 stored as text "1" still finds its title, because lookup goes through the text
    // form.
    EXPECT_EQ(unit.titleForValue(Value("1")), "Celsius");  // a number stored as text
    // A value without a title shows its own text; a null value shows "".
    EXPECT_EQ(unit.titleForValue(3), "3");
    EXPECT_EQ(unit.titleForValue(Value()), "");
}

TEST_F(SpecifierListTest, keyRowsDefaultToThePreferenceSelectorsAndNamedSelectorsWin) {
    const auto rows = load("Rows");
    EXPECT_EQ(rows[2]->setterName(), ListController::setPreferenceValueSelector);
    EXPECT_EQ(rows[2]->getterName(), ListController::readPreferenceValueSelector);
    EXPECT_EQ(rows[5]->getterName(), "serialForSpecifier:");
    // A row that names its own getter and no setter gets an empty setter.
    EXPECT_EQ(rows[5]->setterName(), "");
    EXPECT_EQ(rows[6]->actionName(), "respring");
    EXPECT_EQ(rows[7]->setterName(), "setOptions:specifier:");
    // A row that names only a setter still gets the default read selector as getter.
    EXPECT_EQ(rows[7]->getterName(), ListController::readPreferenceValueSelector);
}

TEST_F(SpecifierListTest, aMissingCorruptOrItemlessListGivesNoRows) {
    EXPECT_TRUE(load("Absent").empty());
    EXPECT_TRUE(load("Broken").empty());
    EXPECT_TRUE(load("Info").empty());
    // An "items" entry that is text rather than an array gives no rows.
    EXPECT_TRUE(prefs::SpecifierList::fromPlist(Value(Value::Dictionary{{"items", "text"}}), nullptr).empty());
}

TEST(Specifier, settingANullPropertyRemovesIt) {
    Specifier row("Row", CellType::Switch);
    row.setProperty(5, "height");
    row.setProperty(Value(), "height");
    // Setting a property to null removes it rather than storing null, so the map is empty.
    EXPECT_TRUE(row.properties().empty());
    row.setIdentifier("x");
    EXPECT_EQ(row.identifier(), "x");
}

TEST(Specifier, cellNamesOfTheListMapToKinds) {
    EXPECT_EQ(Specifier::cellTypeNamed("PSGroupCell"), CellType::Group);
    EXPECT_EQ(Specifier::cellTypeNamed("PSLinkListCell"), CellType::LinkList);
    EXPECT_EQ(Specifier::cellTypeNamed("PSEditTextCell"), CellType::EditText);
    // A name outside the known cell names gives nullopt rather than a default kind.
    EXPECT_EQ(Specifier::cellTypeNamed("UISwitch"), std::nullopt);
}
