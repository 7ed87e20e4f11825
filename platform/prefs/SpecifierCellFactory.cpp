/*
 * Turns a specifier into a ready table cell according to its cell type. Switches, choice lists,
 * buttons and links each get their own look, and every other type becomes a read-only title-value
 * row. Current values come from the list's getter for the row, and a switch writes back through
 * the list's setter when flipped.
 */
#include "platform/prefs/SpecifierCellFactory.h"

#include "platform/prefs/ListController.h"
#include "platform/prefs/SwitchCell.h"

namespace prefs {

namespace {

using ui::TableViewCell;
using ui::TableViewCellStyle;

std::shared_ptr<TableViewCell> titledCell(const Specifier& specifier, TableViewCellStyle style) {
    auto cell = std::make_shared<TableViewCell>(style);
    cell->textLabel()->setText(specifier.name());
    return cell;
}

std::weak_ptr<ListController> weakList(ListController& list) {
    // The list must already be held by a shared_ptr; otherwise shared_from_this has no owner to
    // share.
    return std::static_pointer_cast<ListController>(list.shared_from_this());
}

// The switch's action holds the list and the row weakly: the cell may outlive either.
std::shared_ptr<TableViewCell> switchCell(const std::shared_ptr<Specifier>& specifier, ListController& list) {
    auto cell = std::make_shared<SwitchCell>();
    cell->textLabel()->setText(specifier->name());
    const auto& control = cell->control();
    // The switch takes the getter's value, read as a bool, only once at creation; later changes to
    // the stored value do not move it.
    control->setOn(list.performGetter(*specifier).boolValue());
    std::weak_ptr<ui::Switch> weakSwitch = control;
    std::weak_ptr<Specifier> weakRow = specifier;
    control->addTarget(
        [weakSwitch, weakRow, owner = weakList(list)] {
            auto list = owner.lock();
            auto row = weakRow.lock();
            auto flipped = weakSwitch.lock();
            // The new state is read from the switch itself and passed as a boolean Value. If the
            // list, the row or the switch is gone, the change is dropped.
            if (list && row && flipped) list->performSetter(*row, foundation::Value(flipped->isOn()));
        },
        ui::ControlEvent::ValueChanged);
    return cell;
}

std::shared_ptr<TableViewCell> valueCell(const Specifier& specifier, const std::string& value) {
    auto cell = titledCell(specifier, TableViewCellStyle::Value1);
    cell->detailTextLabel()->setText(value);
    return cell;
}

std::shared_ptr<TableViewCell> buttonCell(const Specifier& specifier) {
    auto cell = titledCell(specifier, TableViewCellStyle::Default);
    cell->textLabel()->setTextColor(ui::Color::systemTintColor());
    return cell;
}

}  // namespace

bool SpecifierCellFactory::isSelectable(const Specifier& specifier) {
    switch (specifier.cellType()) {
        case CellType::LinkList:
        case CellType::Button:
        case CellType::Link:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<TableViewCell> SpecifierCellFactory::make(const std::shared_ptr<Specifier>& specifier,
                                                          ListController& list) {
    std::shared_ptr<TableViewCell> cell;
    switch (specifier->cellType()) {
        case CellType::Switch:
            return switchCell(specifier, list);
        case CellType::LinkList:
            // Shows the current value's title. For example, value 2 paired with the title "Two"
            // shows "Two", and an untitled value shows its own string form.
            cell = valueCell(*specifier, specifier->titleForValue(list.performGetter(*specifier)));
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
            return cell;
        case CellType::Button:
            return buttonCell(*specifier);
        case CellType::Link:
            cell = titledCell(*specifier, TableViewCellStyle::Default);
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
            return cell;
        default:
            // Every other type, including Group, EditText and Custom, lands here as a
            // non-highlighting Value1 row showing the getter's value as a string.
            cell = valueCell(*specifier, list.performGetter(*specifier).stringValue());
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            return cell;
    }
}

}  // namespace prefs
