#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/prefs/Specifier.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace prefs {

// A settings page: a grouped table of its specifiers. Every Group row starts a section (its name
// is the section's header, its "footerText" the footer); rows before the first group form a
// section of their own. Rows, by kind:
// - Switch: the name and a ui::Switch showing the getter's boolean reading; a flip hands the
//   setter a boolean.
// - TitleValue / StaticText: the name and the getter's text on the right; not selectable.
// - LinkList: the name and the title of the getter's value; a tap presents a ListItemsController
//   whose choice hands the setter the chosen value.
// - Button / Link: the name (a button's in the tint colour); a tap runs the action.
// - EditText / ListItem: shown as TitleValue rows (no typing on the stand-in device).
// - Custom: a cell made by the CellClassRegistry class the row names; its height from
//   TableCustomView::preferredHeightForWidth when the cell adopts it, else the "height" property,
//   else the table's row height. One cell is made per row and kept while the row is listed.
//
// Selectors: rows name their setter, getter and action by selector name; the controller maps
// names to functions registered (as a rule) in the subclass's constructor. The two base selectors
// "setPreferenceValue:specifier:" and "readPreferenceValue:" are registered to the virtual
// methods below. An unknown name does nothing (a getter then gives a null value).
//
// Changes of the row list show at once: "animated" is accepted and ignored.
class ListController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Setter = std::function<void(foundation::Value value, Specifier& specifier)>;
    using Getter = std::function<foundation::Value(Specifier& specifier)>;
    using Action = std::function<void()>;

    static inline const std::string setPreferenceValueSelector = "setPreferenceValue:specifier:";
    static inline const std::string readPreferenceValueSelector = "readPreferenceValue:";

    ListController();

    std::string className() const override { return "ListController"; }

    // The rows shown. The base gives the held list, or an empty one while none is held;
    // subclasses load theirs on first use and store it in specifiers_.
    virtual std::vector<std::shared_ptr<Specifier>> specifiers();
    // Replaces the held list (null: none) and reloads the table.
    void setSpecifiers(std::optional<std::vector<std::shared_ptr<Specifier>>> specifiers);

    // Rows of "<name>.plist" in bundle(): its "items" array of row dictionaries; each row's target
    // is target. A missing or malformed file gives no rows; entries that are no dictionary are
    // skipped. Sets the controller's title from the list's "title" when it has one.
    virtual std::vector<std::shared_ptr<Specifier>> loadSpecifiersFromPlistName(const std::string& name,
                                                                                ListController* target);

    // The value stored under the row's "key" in its "defaults" domain, the property list
    // "/var/mobile/Library/Preferences/<defaults>.plist" below the device root, else the row's
    // "default" property (null when it has none).
    virtual foundation::Value readPreferenceValue(Specifier& specifier);
    // Writes the key into that domain file (read, set, atomic rewrite), then posts the row's
    // "PostNotification" as a Darwin notification. Rows without "key" or "defaults" write nothing.
    virtual void setPreferenceValue(foundation::Value value, Specifier& specifier);

    // Inserting a null row, a row already listed, or after a row that is not listed does nothing;
    // an index is clamped into the list.
    void insertSpecifier(std::shared_ptr<Specifier> specifier, const std::shared_ptr<Specifier>& afterSpecifier,
                         bool animated);
    void insertSpecifier(std::shared_ptr<Specifier> specifier, long atIndex, bool animated);
    // A row that is not listed is left alone.
    void removeSpecifier(const std::shared_ptr<Specifier>& specifier, bool animated);
    void removeSpecifierID(const std::string& identifier, bool animated);
    // The first listed row with the identifier; null when none is listed.
    std::shared_ptr<Specifier> specifierForID(const std::string& identifier);
    // -1 when not listed.
    long indexOfSpecifier(const Specifier& specifier);
    // Builds the row's cell anew from its getter.
    void reloadSpecifier(const std::shared_ptr<Specifier>& specifier, bool animated = false);
    // Drops the held list, so specifiers() loads it again, and reloads the table.
    void reloadSpecifiers();

    // Selector registry; a later registration of a name replaces the earlier one.
    void registerSetter(const std::string& selector, Setter setter);
    void registerGetter(const std::string& selector, Getter getter);
    void registerAction(const std::string& selector, Action action);
    // Runs the row's setter / getter / action by its name (null value for an unknown getter).
    void performSetter(Specifier& specifier, foundation::Value value);
    foundation::Value performGetter(Specifier& specifier);
    void performAction(Specifier& specifier);

    // The pane's bundle: the one given to setBundle, else the process's pane bundle (set by the
    // settings host before it makes the controller), else the main bundle.
    foundation::Bundle& bundle() const;
    void setBundle(foundation::Bundle& bundle) { bundle_ = &bundle; }
    static void setPaneBundle(foundation::Bundle* bundle);

    // Null until the view is loaded.
    std::shared_ptr<ui::TableView> table() const { return table_; }
    // The row shown at the path; null when there is none.
    std::shared_ptr<Specifier> specifierAtIndexPath(ui::IndexPath path);
    std::optional<ui::IndexPath> indexPathForSpecifier(const Specifier& specifier);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    long numberOfSectionsInTableView(ui::TableView&) override;
    long numberOfRowsInSection(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) override;
    std::optional<std::string> titleForHeaderInSection(ui::TableView&, long section) override;
    std::optional<std::string> titleForFooterInSection(ui::TableView&, long section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) override;

protected:
    // The base class's row list; empty until loaded.
    std::optional<std::vector<std::shared_ptr<Specifier>>> specifiers_;

private:
    struct Section {
        std::shared_ptr<Specifier> group;  // null for rows before the first group
        std::vector<std::shared_ptr<Specifier>> rows;
    };

    std::vector<std::shared_ptr<Specifier>>& heldList();
    void rebuildSections();
    void listChanged();
    const Section* section(long index) const;
    std::shared_ptr<ui::TableViewCell> customCell(const std::shared_ptr<Specifier>& specifier);
    void showChoices(const std::shared_ptr<Specifier>& specifier);

    std::map<std::string, Setter> setters_;
    std::map<std::string, Getter> getters_;
    std::map<std::string, Action> actions_;
    std::vector<Section> sections_;
    // One cell per custom row while it is listed; the weak row tells a reused address apart.
    std::map<const Specifier*, std::pair<std::weak_ptr<Specifier>, std::shared_ptr<ui::TableViewCell>>> customCells_;
    std::shared_ptr<ui::TableView> table_;
    foundation::Bundle* bundle_ = nullptr;
    bool loadingList_ = false;
};

}  // namespace prefs
