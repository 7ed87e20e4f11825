#pragma once

namespace prefs {
class PaneRegistry;
}

// Registers the pane's controller class "amporaSettingsController" (the bundle's principal class)
// and its header cell class "amporaCustomCell", as the plugin does when a settings host loads it.
void registerPaneClasses(prefs::PaneRegistry& registry);
