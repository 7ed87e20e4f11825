/*
 * Loads a settings pane from a bundle folder. It reads the Info.plist, finds and dlopens the
 * plugin, and lets the plugin register into PaneRegistry. It then maps the bundle to an install
 * path and makes that bundle the process's pane bundle for ListController. Each failing step
 * returns a Pane that carries only an error message, and the later steps are skipped.
 */
#include "platform/prefs/PaneLoader.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/prefs/ListController.h"
#include "platform/prefs/PaneRegistry.h"

namespace prefs {

namespace {

namespace fs = std::filesystem;
using foundation::Value;

std::string infoString(const Value& info, const std::string& key) {
    const Value& value = info[key];
    // A missing key or a value that is not a string gives an empty string.
    return value.isString() ? value.stringValue() : std::string();
}

std::string findPlugin(const std::string& bundleFolder, const std::string& executable,
                       const std::string& pluginFolder) {
    // Search order for executable "Foo": bundle/Foo, bundle/Foo.so, plugins/Foo, plugins/Foo.so.
    // An empty folder is skipped.
    for (const std::string& folder : {bundleFolder, pluginFolder}) {
        if (folder.empty()) continue;
        for (const std::string& name : {executable, executable + ".so"}) {
            // The error_code overload makes an unreadable path count as missing instead of
            // throwing.
            std::error_code error;
            const fs::path candidate = fs::path(folder) / name;
            if (fs::is_regular_file(candidate, error)) return candidate.string();
        }
    }
    return {};
}

// RTLD_LOCAL: the plugin's own symbols stay private; the platform it links is the program's.
std::string openPlugin(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return "cannot load the plugin: " + std::string(::dlerror());
    // The registration function runs at once, into the shared registry, so the class check in
    // load() sees what it registered.
    auto entry = reinterpret_cast<RegisterPaneFunction>(::dlsym(handle, registerPaneSymbol));
    if (!entry) return "the plugin " + path + " has no entry point " + registerPaneSymbol;
    entry(PaneRegistry::shared());
    return {};
}

PaneLoader::Pane failure(std::string error) {
    PaneLoader::Pane pane;
    pane.error = std::move(error);
    return pane;
}

}  // namespace

std::string PaneLoader::installPathFor(const std::string& bundleFolder) {
    std::string folder = fs::path(bundleFolder).lexically_normal().string();
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return "/Library/PreferenceBundles/" + fs::path(folder).filename().string();
}

PaneLoader::Pane PaneLoader::load(const std::string& bundleFolder, const std::string& pluginPath,
                                  const std::string& pluginFolder) {
    foundation::Bundle bundle(bundleFolder);
    const Value& info = bundle.infoDictionary();
    // An empty info dictionary is treated as a missing or unreadable Info.plist.
    if (info.dictionary().empty())
        return failure("no pane bundle at " + bundleFolder + " (Info.plist missing or unreadable)");
    const std::string executable = infoString(info, "CFBundleExecutable");
    // The bundle names a file of its own, never a path: code is loaded only from the bundle or the
    // plugin folder the host was given.
    if (executable.find('/') != std::string::npos || executable == ".." || executable == ".")
        return failure(bundleFolder + "/Info.plist names a path, not a plugin file: \"" + executable + "\"");
    Pane pane;
    pane.principalClass = infoString(info, "NSPrincipalClass");
    if (pane.principalClass.empty()) return failure(bundleFolder + "/Info.plist names no NSPrincipalClass");
    // An explicit pluginPath is used as given and skips the folder search.
    const std::string plugin = pluginPath.empty() ? findPlugin(bundleFolder, executable, pluginFolder) : pluginPath;
    if (plugin.empty()) return failure("no plugin \"" + executable + "\" in " + bundleFolder + " or " + pluginFolder);
    if (std::string error = openPlugin(plugin); !error.empty()) return failure(error);
    // The plugin must have registered the principal class. Otherwise nothing is recorded, although
    // the plugin stays loaded.
    if (!PaneRegistry::shared().containsControllerClass(pane.principalClass)) {
        return failure("the plugin " + plugin + " registers no controller class " + pane.principalClass);
    }
    pane.installPath = installPathFor(bundleFolder);
    foundation::Bundle::registerInstallPath(pane.installPath, bundleFolder);
    // Every ListController made after this, without its own bundle, reads resources from this
    // pane.
    ListController::setPaneBundle(&foundation::Bundle::bundleWithPath(pane.installPath));
    pane.displayName = infoString(info, "CFBundleDisplayName");
    if (pane.displayName.empty()) pane.displayName = infoString(info, "CFBundleName");
    // Last fallback: the install path's stem, so "Foo.bundle" gives "Foo".
    if (pane.displayName.empty()) pane.displayName = fs::path(pane.installPath).stem().string();
    return pane;
}

}  // namespace prefs
