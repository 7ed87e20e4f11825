#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/prefs/Specifier.h"
#include "platform/ui/TableViewCell.h"

namespace prefs {

// Custom row cell classes by name, process-wide, as a pane registers them when it is loaded
// ("cellClass" of a specifier list names one). A factory may return null (the row stays empty).
class CellClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<ui::TableViewCell>(std::shared_ptr<Specifier> specifier)>;

    // A later registration of a name replaces the earlier one.
    static void registerClass(const std::string& name, Factory factory);
    static bool contains(const std::string& name);
    // Null for an unknown name.
    static std::shared_ptr<ui::TableViewCell> make(const std::string& name, std::shared_ptr<Specifier> specifier);
    // Forgets every class (tests).
    static void clear();
};

}  // namespace prefs
