#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/CellClassRegistry.h"
#include "platform/prefs/ListController.h"

namespace prefs {

// What a pane plugin registers when the settings host loads it: its controller classes by name
// (the bundle's "NSPrincipalClass" names one) and its custom cell classes.
//
// A plugin defines the entry point
//     extern "C" void amporaRegisterPane(prefs::PaneRegistry& registry);
// which the host looks up by the name registerPaneSymbol after dlopen().
class PaneRegistry {
public:
    using ControllerFactory = std::function<std::shared_ptr<ListController>()>;

    static PaneRegistry& shared();

    // A later registration of a name replaces the earlier one.
    void registerControllerClass(const std::string& name, ControllerFactory factory);
    bool containsControllerClass(const std::string& name) const;
    // Null for an unknown name or a factory that gives none.
    std::shared_ptr<ListController> makeController(const std::string& name) const;
    std::vector<std::string> controllerClassNames() const;
    // Forwards to CellClassRegistry.
    void registerCellClass(const std::string& name, CellClassRegistry::Factory factory);
    // Forgets the controller classes (tests).
    void clear();

private:
    std::map<std::string, ControllerFactory> controllers_;
};

using RegisterPaneFunction = void (*)(PaneRegistry& registry);
inline constexpr const char* registerPaneSymbol = "amporaRegisterPane";

}  // namespace prefs
