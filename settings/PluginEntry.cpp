// The pane plugin's one entry point: a settings host looks it up by name after loading the
// plugin and calls it once, before it makes the bundle's principal class.
#include "platform/prefs/PaneRegistry.h"
#include "settings/PaneClasses.h"

extern "C" void amporaRegisterPane(prefs::PaneRegistry& registry) { registerPaneClasses(registry); }
