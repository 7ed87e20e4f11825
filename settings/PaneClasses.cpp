/*
 * Binds the two class names a settings host asks for to factories: each request gets a fresh
 * controller, and each header row gets a new cell made for its specifier.
 */
#include "settings/PaneClasses.h"

#include <memory>

#include "platform/prefs/PaneRegistry.h"
#include "settings/amporaCustomCell.h"
#include "settings/amporaSettingsController.h"

void registerPaneClasses(prefs::PaneRegistry& registry) {
    registry.registerControllerClass("amporaSettingsController",
                                     [] { return std::make_shared<amporaSettingsController>(); });
    registry.registerCellClass("amporaCustomCell", [](std::shared_ptr<prefs::Specifier> specifier) {
        return amporaCustomCell::initWithSpecifier(specifier);
    });
}
