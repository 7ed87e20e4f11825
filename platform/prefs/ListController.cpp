/*
 * Implements the settings page controller: a lazily loaded row list, name-keyed setter, getter and
 * action maps, and the table data source and delegate over that list. Every change to the list
 * goes through listChanged(), which prunes cached custom cells and reloads the table.
 * numberOfSectionsInTableView, specifierAtIndexPath and indexPathForSpecifier rebuild sections_
 * from heldList(). Row counts, cells and titles read sections_ as last built, so they rely on the
 * table asking for the section count first. Preference values reach PreferenceDomain through the
 * two base selectors registered in the constructor.
 */
#include "platform/prefs/ListController.h"

#include <algorithm>

#include "platform/foundation/PropertyList.h"
#include "platform/prefs/CellClassRegistry.h"
#include "platform/prefs/ListItemsController.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/prefs/SpecifierCellFactory.h"
#include "platform/prefs/SpecifierList.h"
#include "platform/prefs/TableCustomView.h"
#include "platform/ui/Screen.h"

namespace prefs {

namespace {

foundation::Bundle* paneBundle = nullptr;

}  // namespace

ListController::ListController() {
    // Rows that name the base selectors reach the virtual methods through these entries, so a
    // subclass override of either method is called. Registering the same name again in a subclass
    // replaces the entry.
    registerSetter(setPreferenceValueSelector, [this](foundation::Value value, Specifier& specifier) {
        setPreferenceValue(std::move(value), specifier);
    });
    registerGetter(readPreferenceValueSelector,
                   [this](Specifier& specifier) { return readPreferenceValue(specifier); });
}

// ---- the row list ----

std::vector<std::shared_ptr<Specifier>> ListController::specifiers() {
    // When nothing is held, this returns an empty list without storing it, so specifiers_ stays
    // unset and a later call can still load.
    return specifiers_.value_or(std::vector<std::shared_ptr<Specifier>>{});
}

void ListController::setSpecifiers(std::optional<std::vector<std::shared_ptr<Specifier>>> specifiers) {
    specifiers_ = std::move(specifiers);
    // Passing nullopt leaves nothing held, so the next heldList() asks specifiers() again.
    listChanged();
}

std::vector<std::shared_ptr<Specifier>> ListController::loadSpecifiersFromPlistName(const std::string& name,
                                                                                    ListController* target) {
    // An empty path (no such resource) skips reading. readDictionary giving nothing for a bad file
    // also ends in no rows.
    const std::string path = bundle().pathForResource(name, "plist");
    const std::optional<foundation::Value> plist =
        path.empty() ? std::nullopt : foundation::PropertyList::readDictionary(path);
    if (!plist) return {};
    // Only a string title is taken. Any other type leaves the current title unchanged.
    if (const foundation::Value& title = (*plist)["title"]; title.isString()) setTitle(title.stringValue());
    return SpecifierList::fromPlist(*plist, target);
}

// A subclass's specifiers() may store the list itself; either way the list is held afterwards.
// A row change made while the list loads (from inside specifiers()) meets an empty list instead
// of loading it again.
std::vector<std::shared_ptr<Specifier>>& ListController::heldList() {
    // specifiers() may itself change rows, and those calls come back here. loadingList_ makes that
    // inner call skip loading instead of recursing into specifiers().
    if (!specifiers_ && !loadingList_) {
        loadingList_ = true;
        auto loaded = specifiers();
        loadingList_ = false;
        // A list stored during specifiers() takes precedence, including the empty one emplaced by
        // an inner call below. The returned copy is used only when nothing was stored.
        if (!specifiers_) specifiers_ = std::move(loaded);
    }
    // Guarantees a reference: while loading, or when nothing loaded, an empty list becomes the
    // held one.
    if (!specifiers_) specifiers_.emplace();
    return *specifiers_;
}

void ListController::insertSpecifier(std::shared_ptr<Specifier> specifier,
                                     const std::shared_ptr<Specifier>& afterSpecifier, bool animated) {
    // A null after-row does nothing. An after-row that is not listed gives -1 below, which is
    // skipped.
    if (!afterSpecifier) return;
    const long after = indexOfSpecifier(*afterSpecifier);
    // For example, an after-row at index 2 puts the new row at index 3.
    if (after >= 0) insertSpecifier(std::move(specifier), after + 1, animated);
}

void ListController::insertSpecifier(std::shared_ptr<Specifier> specifier, long atIndex, bool) {
    // Duplicates are found by object identity. The same Specifier cannot be listed twice, but a
    // distinct object with equal contents can.
    if (!specifier || indexOfSpecifier(*specifier) >= 0) return;
    auto& list = heldList();
    // The index is clamped: with 4 rows, atIndex -3 inserts at 0 and atIndex 10 appends at 4.
    const long index = std::clamp(atIndex, 0L, static_cast<long>(list.size()));
    list.insert(list.begin() + index, std::move(specifier));
    listChanged();
}

void ListController::removeSpecifier(const std::shared_ptr<Specifier>& specifier, bool) {
    if (!specifier) return;
    // indexOfSpecifier has already gone through heldList(), so the list below is the one that was
    // searched.
    const long index = indexOfSpecifier(*specifier);
    if (index < 0) return;
    auto& list = heldList();
    list.erase(list.begin() + index);
    listChanged();
}

void ListController::removeSpecifierID(const std::string& identifier, bool animated) {
    // An unknown identifier gives null, which removeSpecifier ignores.
    removeSpecifier(specifierForID(identifier), animated);
}

std::shared_ptr<Specifier> ListController::specifierForID(const std::string& identifier) {
    // This may load the list. Null rows are skipped, and the first match wins.
    for (const auto& specifier : heldList()) {
        if (specifier && specifier->identifier() == identifier) return specifier;
    }
    return nullptr;
}

long ListController::indexOfSpecifier(const Specifier& specifier) {
    const auto& list = heldList();
    // Matching is by address, not by contents.
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& row) { return row.get() == &specifier; });
    return found == list.end() ? -1 : static_cast<long>(found - list.begin());
}

void ListController::reloadSpecifier(const std::shared_ptr<Specifier>& specifier, bool) {
    // The whole table is reloaded, not just this row. Nothing happens before the view is loaded or
    // for a row that is not listed.
    if (specifier && table_ && indexOfSpecifier(*specifier) >= 0) table_->reloadData();
}

void ListController::reloadSpecifiers() { setSpecifiers(std::nullopt); }

void ListController::listChanged() {
    // Drops cached cells whose row has expired, no longer matches its key, or is no longer in the
    // list. Without this, a removed row's cell would stay cached.
    std::erase_if(customCells_, [this](const auto& entry) {
        auto row = entry.second.first.lock();
        return !row || row.get() != entry.first || indexOfSpecifier(*row) < 0;
    });
    if (table_) table_->reloadData();
}

// ---- selectors ----

void ListController::registerSetter(const std::string& selector, Setter setter) {
    // Assigning through operator[] replaces any earlier function under the same selector.
    setters_[selector] = std::move(setter);
}
void ListController::registerGetter(const std::string& selector, Getter getter) {
    getters_[selector] = std::move(getter);
}
void ListController::registerAction(const std::string& selector, Action action) {
    actions_[selector] = std::move(action);
}

void ListController::performSetter(Specifier& specifier, foundation::Value value) {
    const auto found = setters_.find(specifier.setterName());
    // An empty std::function is skipped, so registering a null function acts like registering
    // nothing.
    if (found != setters_.end() && found->second) found->second(std::move(value), specifier);
}

foundation::Value ListController::performGetter(Specifier& specifier) {
    const auto found = getters_.find(specifier.getterName());
    // An unknown selector or an empty function gives a default-constructed (null) Value.
    return found != getters_.end() && found->second ? found->second(specifier) : foundation::Value();
}

void ListController::performAction(Specifier& specifier) {
    const auto found = actions_.find(specifier.actionName());
    if (found != actions_.end() && found->second) found->second();
}

// ---- preference values ----

foundation::Value ListController::readPreferenceValue(Specifier& specifier) {
    return PreferenceDomain::read(specifier);
}

void ListController::setPreferenceValue(foundation::Value value, Specifier& specifier) {
    PreferenceDomain::write(std::move(value), specifier);
}

// ---- bundle ----

foundation::Bundle& ListController::bundle() const {
    if (bundle_) return *bundle_;
    // This is read on every call, so setPaneBundle also affects controllers made earlier that have
    // no bundle_ of their own. A null pane bundle falls back to the main bundle.
    return paneBundle ? *paneBundle : foundation::Bundle::main();
}

void ListController::setPaneBundle(foundation::Bundle* bundle) { paneBundle = bundle; }

// ---- the table ----

void ListController::loadView() {
    // The view is the table itself, sized to the main screen. table_ stays null until here, so
    // reloads before this point do nothing.
    table_ = std::make_shared<ui::TableView>(ui::Screen::mainScreen().bounds(), ui::TableViewStyle::Grouped);
    table_->setBackgroundColor(ui::Color::groupTableViewBackgroundColor());
    table_->setDataSource(weakSelf(this));
    table_->setDelegate(weakSelf(this));
    setView(table_);
}

// Values may have changed while the page was away (another page, the settings file).
void ListController::viewWillAppear(bool) {
    if (table_) table_->reloadData();
}

void ListController::rebuildSections() {
    // Worked example: rows [A, G1, B, C, G2] give three sections: {null, [A]}, {G1, [B, C]} and
    // {G2, []}. Group rows are never in rows, and a trailing group still makes an empty section.
    sections_.clear();
    for (auto& row : heldList()) {
        if (!row) continue;
        if (row->cellType() == CellType::Group)
            sections_.push_back({row, {}});
        else if (sections_.empty())
            sections_.push_back({nullptr, {row}});
        else
            sections_.back().rows.push_back(row);
    }
}

const ListController::Section* ListController::section(long index) const {
    // Negative or too-large indices give null rather than reading out of range.
    return index >= 0 && index < static_cast<long>(sections_.size()) ? &sections_[index] : nullptr;
}

std::shared_ptr<Specifier> ListController::specifierAtIndexPath(ui::IndexPath path) {
    // Rebuilds first, so the path is resolved against the current list whatever order the table
    // called in.
    rebuildSections();
    const Section* s = section(path.section);
    if (!s || path.row < 0 || path.row >= static_cast<long>(s->rows.size())) return nullptr;
    return s->rows[path.row];
}

std::optional<ui::IndexPath> ListController::indexPathForSpecifier(const Specifier& specifier) {
    rebuildSections();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& rows = sections_[s].rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Group rows are never found, because they head a section rather than sitting in rows.
            if (rows[r].get() == &specifier)
                return ui::IndexPath::indexPathForRow(static_cast<long>(r), static_cast<long>(s));
        }
    }
    return std::nullopt;
}

long ListController::numberOfSectionsInTableView(ui::TableView&) {
    // This is the only table callback that rebuilds; the per-section callbacks below reuse this
    // result.
    rebuildSections();
    return static_cast<long>(sections_.size());
}

long ListController::numberOfRowsInSection(ui::TableView&, long index) {
    const Section* s = section(index);
    return s ? static_cast<long>(s->rows.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> ListController::cellForRowAtIndexPath(ui::TableView&, ui::IndexPath path) {
    const Section* s = section(path.section);
    if (!s || path.row < 0 || path.row >= static_cast<long>(s->rows.size())) return nullptr;
    // rows never holds null, because rebuildSections skipped null rows.
    const auto row = s->rows[path.row];
    // A Custom row gets its cached cell. Every other kind gets a fresh cell from
    // SpecifierCellFactory on each call.
    if (row->cellType() == CellType::Custom) return customCell(row);
    return SpecifierCellFactory::make(row, *this);
}

std::optional<std::string> ListController::titleForHeaderInSection(ui::TableView&, long index) {
    const Section* s = section(index);
    // A section without a group, or a group with an empty name, has no header.
    if (!s || !s->group || s->group->name().empty()) return std::nullopt;
    return s->group->name();
}

std::optional<std::string> ListController::titleForFooterInSection(ui::TableView&, long index) {
    const Section* s = section(index);
    if (!s || !s->group) return std::nullopt;
    // Only a non-empty string under "footerText" becomes a footer.
    const foundation::Value footer = s->group->propertyForKey("footerText");
    if (!footer.isString() || footer.stringValue().empty()) return std::nullopt;
    return footer.stringValue();
}

std::shared_ptr<ui::TableViewCell> ListController::customCell(const std::shared_ptr<Specifier>& specifier) {
    // operator[] creates an empty entry on first use. The cell is rebuilt when the weak row
    // differs (a new object at a reused address) or the cell is null, so a factory that returned
    // null is asked again on each call.
    auto& entry = customCells_[specifier.get()];
    if (entry.first.lock() != specifier || !entry.second) {
        entry = {specifier, CellClassRegistry::make(specifier->customCellClass(), specifier)};
    }
    return entry.second;
}

double ListController::heightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) {
    const auto row = specifierAtIndexPath(path);
    if (!row) return ui::TableViewDelegate::heightForRowAtIndexPath(tableView, path);
    if (row->cellType() == CellType::Custom) {
        // Only a cell that also derives from TableCustomView supplies its height. Asking for the
        // height may create the custom cell here.
        auto* custom = dynamic_cast<TableCustomView*>(customCell(row).get());
        if (custom) return custom->preferredHeightForWidth(tableView.bounds().width);
    }
    const foundation::Value height = row->propertyForKey("height");
    // "height" must be a positive number. For example, 0 or the string "44" falls back to the
    // table's default.
    if (height.isNumber() && height.doubleValue() > 0) return height.doubleValue();
    return ui::TableViewDelegate::heightForRowAtIndexPath(tableView, path);
}

void ListController::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath path) {
    // The row is deselected first, even when the path has no row.
    tableView.deselectRowAtIndexPath(path, true);
    const auto row = specifierAtIndexPath(path);
    if (!row) return;
    switch (row->cellType()) {
        // Only LinkList, Button and Link react to a tap. Switch, text and custom rows do nothing
        // here.
        case CellType::LinkList:
            showChoices(row);
            break;
        case CellType::Button:
        case CellType::Link:
            performAction(*row);
            break;
        default:
            break;
    }
}

void ListController::showChoices(const std::shared_ptr<Specifier>& specifier) {
    // shared_from_this requires the controller to be owned by a shared_ptr. The choice page
    // receives it as a weak_ptr.
    auto self = std::static_pointer_cast<ListController>(shared_from_this());
    presentViewController(std::make_shared<ListItemsController>(specifier, self), true);
}

}  // namespace prefs
