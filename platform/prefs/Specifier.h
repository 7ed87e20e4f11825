#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace prefs {

class ListController;

// The kinds of row a specifier list names in its "cell" entries: PSGroupCell, PSSwitchCell,
// PSLinkListCell (a choice list), PSListItemCell, PSButtonCell, PSTitleValueCell, PSEditTextCell,
// PSStaticTextCell and PSLinkCell. A row with a "cellClass" entry is Custom, whatever "cell" says.
enum class CellType {
    Group,
    Switch,
    LinkList,
    ListItem,
    Button,
    TitleValue,
    EditText,
    StaticText,
    Link,
    Custom,
};

// One row of a settings list (a group row starts a section). Made with std::make_shared and shared
// between the list that shows it and whoever holds it while it is out of the list.
//
// Everything a specifier list gives for a row is kept as a property under its own key ("key",
// "default", "defaults", "PostNotification", "footerText", ...); the accessors below read the
// entries that have a meaning of their own.
class Specifier {
public:
    Specifier() = default;
    Specifier(std::string name, CellType cellType);

    // "cell" names of a specifier list; Custom for a "cellClass" row, nothing for an unknown name.
    static std::optional<CellType> cellTypeNamed(const std::string& cellName);

    // The "id" entry, else the "key" entry, else the name.
    std::string identifier() const;
    void setIdentifier(const std::string& identifier);

    // The row's title ("label" in a specifier list); for a group, its section's header.
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    CellType cellType() const { return cellType_; }
    void setCellType(CellType type) { cellType_ = type; }

    // A null value when the row has none. Setting a null value removes the entry.
    foundation::Value propertyForKey(const std::string& key) const;
    void setProperty(foundation::Value value, const std::string& key);
    const foundation::Value::Dictionary& properties() const { return properties_; }

    // A choice list's values ("validValues") and their titles: value -> title, the values' string
    // forms as keys ("validTitles" zipped with "validValues"). titleForValue gives the value's own
    // string form when it has no title.
    const foundation::Value::Array& values() const { return values_; }
    void setValues(foundation::Value::Array values) { values_ = std::move(values); }
    const foundation::Value::Dictionary& titleDictionary() const { return titles_; }
    void setTitleDictionary(foundation::Value::Dictionary titles) { titles_ = std::move(titles); }
    std::string titleForValue(const foundation::Value& value) const;
    // The key titleDictionary uses for a value: a string itself, a number in its decimal form.
    static std::string titleKey(const foundation::Value& value);

    // Selector names ("set", "get", "action" in a specifier list): "setPreferenceValue:specifier:",
    // "readPreferenceValue:", "respring". Rows with a "key" and no "set"/"get" use the two
    // preference-value selectors; others have empty names.
    const std::string& setterName() const { return setter_; }
    void setSetterName(const std::string& selector) { setter_ = selector; }
    const std::string& getterName() const { return getter_; }
    void setGetterName(const std::string& selector) { getter_ = selector; }
    const std::string& actionName() const { return action_; }
    void setActionName(const std::string& selector) { action_ = selector; }

    // The registered cell class of a Custom row ("cellClass"); empty for the others.
    const std::string& customCellClass() const { return cellClass_; }
    void setCustomCellClass(const std::string& name) { cellClass_ = name; }

    // The controller whose selectors the row names. Not owned: the controller outlives its rows'
    // use of it (it owns the list that shows them).
    ListController* target() const { return target_; }
    void setTarget(ListController* target) { target_ = target; }

private:
    std::string name_;
    CellType cellType_ = CellType::StaticText;
    foundation::Value::Dictionary properties_;
    foundation::Value::Array values_;
    foundation::Value::Dictionary titles_;
    std::string setter_;
    std::string getter_;
    std::string action_;
    std::string cellClass_;
    ListController* target_ = nullptr;
};

}  // namespace prefs
