/*
 * Keeps the process-wide table of controller factories that a pane plugin fills from its entry
 * point, in a map keyed by class name, and passes cell classes on to CellClassRegistry. The host
 * later makes the pane's principal controller by name with makeController.
 */
#include "platform/prefs/PaneRegistry.h"

namespace prefs {

PaneRegistry& PaneRegistry::shared() {
    static PaneRegistry registry;
    return registry;
}

void PaneRegistry::registerControllerClass(const std::string& name, ControllerFactory factory) {
    // An empty factory is dropped, so makeController never calls an empty std::function.
    if (factory) controllers_[name] = std::move(factory);
}

bool PaneRegistry::containsControllerClass(const std::string& name) const { return controllers_.count(name) != 0; }

std::shared_ptr<ListController> PaneRegistry::makeController(const std::string& name) const {
    const auto found = controllers_.find(name);
    return found == controllers_.end() ? nullptr : found->second();
}

std::vector<std::string> PaneRegistry::controllerClassNames() const {
    std::vector<std::string> names;
    for (const auto& entry : controllers_) names.push_back(entry.first);
    return names;
}

void PaneRegistry::registerCellClass(const std::string& name, CellClassRegistry::Factory factory) {
    CellClassRegistry::registerClass(name, std::move(factory));
}

void PaneRegistry::clear() { controllers_.clear(); }

}  // namespace prefs
