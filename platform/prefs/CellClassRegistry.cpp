/*
 * Keeps one process-wide map from cell class name to factory, created on first use inside
 * classes(). Registration, lookup, creation and clearing all go through that map.
 */
#include "platform/prefs/CellClassRegistry.h"

#include <map>

namespace prefs {

namespace {

// Main thread only, like everything that builds rows.
std::map<std::string, CellClassRegistry::Factory>& classes() {
    static std::map<std::string, CellClassRegistry::Factory> registered;
    return registered;
}

}  // namespace

void CellClassRegistry::registerClass(const std::string& name, Factory factory) {
    // A null factory is ignored, so an earlier registration under the same name stays in place.
    if (factory) classes()[name] = std::move(factory);
}

bool CellClassRegistry::contains(const std::string& name) { return classes().count(name) != 0; }

std::shared_ptr<ui::TableViewCell> CellClassRegistry::make(const std::string& name,
                                                           std::shared_ptr<Specifier> specifier) {
    const auto found = classes().find(name);
    // An unknown name gives null without adding a map entry, because find is used rather than
    // operator[].
    return found == classes().end() ? nullptr : found->second(std::move(specifier));
}

void CellClassRegistry::clear() { classes().clear(); }

}  // namespace prefs
