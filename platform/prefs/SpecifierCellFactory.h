#pragma once

#include <memory>

#include "platform/prefs/Specifier.h"
#include "platform/ui/TableViewCell.h"

namespace prefs {

class ListController;

// The built-in row cells of a list controller, filled from the row's getter (see ListController).
// Custom rows are not made here.
class SpecifierCellFactory {
public:
    static std::shared_ptr<ui::TableViewCell> make(const std::shared_ptr<Specifier>& specifier, ListController& list);
    // Whether a tap on the row does something (choice lists, buttons and links).
    static bool isSelectable(const Specifier& specifier);
};

}  // namespace prefs
