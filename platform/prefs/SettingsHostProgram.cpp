// The settings host: loads a pane bundle's plugin and shows its controller, with the device
// flags and headless machinery of every program, plus
//   --bundle DIR   the pane bundle folder (default: amporaSettings.bundle where the program's
//                  layout keeps bundles, share/ampora/ beside its own folder)
//   --plugin FILE  the plugin file (default: the bundle's CFBundleExecutable, in the bundle or
//                  in the layout's plugin folder lib/ampora/, with or without ".so")
// A pane that cannot be loaded is reported on standard error and the exit status is 2.

#include <iostream>
#include <string>
#include <vector>

#include "platform/foundation/ProgramLayout.h"
#include "platform/prefs/PaneLoader.h"
#include "platform/prefs/SettingsHostDelegate.h"
#include "platform/ui/ApplicationMain.h"

namespace {

struct HostFlags {
    std::string bundle;
    std::string plugin;
    std::vector<char*> rest;  // the other arguments, for ApplicationMain
    std::string error;
};

// Takes "--name value" or "--name=value" at argv[index]; true when it was this flag.
bool takeFlag(const std::string& name, int argc, char** argv, int& index, std::string& value, std::string& error) {
    const std::string argument = argv[index];
    if (argument.starts_with(name + "=")) {
        value = argument.substr(name.size() + 1);
        return true;
    }
    if (argument != name) return false;
    if (index + 1 >= argc)
        error = name + " needs a value";
    else
        value = argv[++index];
    return true;
}

HostFlags parseFlags(int argc, char** argv) {
    HostFlags flags;
    flags.rest.push_back(argv[0]);
    for (int index = 1; index < argc; ++index) {
        if (takeFlag("--bundle", argc, argv, index, flags.bundle, flags.error)) continue;
        if (takeFlag("--plugin", argc, argv, index, flags.plugin, flags.error)) continue;
        flags.rest.push_back(argv[index]);
    }
    flags.rest.push_back(nullptr);
    return flags;
}

}  // namespace

int main(int argc, char** argv) {
    HostFlags flags = parseFlags(argc, argv);
    if (!flags.error.empty()) {
        std::cerr << "SettingsHost: " << flags.error << '\n';
        return 2;
    }
    using foundation::ProgramLayout;
    const std::string bundle = flags.bundle.empty() ? ProgramLayout::bundlePath("amporaSettings.bundle") : flags.bundle;
    const auto pane = prefs::PaneLoader::load(bundle, flags.plugin, ProgramLayout::pluginFolder());
    if (!pane.error.empty()) {
        std::cerr << "SettingsHost: " << pane.error << '\n';
        return 2;
    }
    return ui::ApplicationMain(static_cast<int>(flags.rest.size()) - 1, flags.rest.data(), bundle, [&pane] {
        return std::make_shared<prefs::SettingsHostDelegate>(pane.principalClass, pane.displayName);
    });
}
