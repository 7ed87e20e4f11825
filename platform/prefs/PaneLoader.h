#pragma once

#include <string>

namespace prefs {

// Loads a pane bundle the way the Settings app does: the bundle folder's Info.plist names the
// plugin file ("CFBundleExecutable") and the controller class to show ("NSPrincipalClass"). The
// plugin is opened with dlopen() and never closed (its classes stay registered for the whole
// run); its entry point (registerPaneSymbol) fills PaneRegistry::shared(). Then the bundle is
// registered at its install path "/Library/PreferenceBundles/<folder name>" and becomes the
// list controllers' pane bundle.
class PaneLoader {
public:
    struct Pane {
        std::string error;  // empty on success: one line saying what went wrong
        std::string principalClass;
        std::string displayName;  // "CFBundleDisplayName", else "CFBundleName", else the folder's stem
        std::string installPath;
    };

    // pluginPath empty: the file the bundle names, looked up in the bundle folder and then in
    // pluginFolder, each as given and with ".so" appended.
    static Pane load(const std::string& bundleFolder, const std::string& pluginPath, const std::string& pluginFolder);
    static std::string installPathFor(const std::string& bundleFolder);
};

}  // namespace prefs
