// The settings host: loads a pane bundle's plugin and shows its controller, with the device
// flags and headless machinery of every program, plus
//   --bundle DIR   the pane bundle folder (default: amporaSettings.bundle where the program's
//                  layout keeps bundles, share/ampora/ beside its own folder)
//   --plugin FILE  the plugin file (default: the bundle's CFBundleExecutable, in the bundle or
//                  in the layout's plugin folder lib/ampora/, with or without ".so")
// A pane that cannot be loaded is reported on standard error and the exit status is 2. The
// window is titled after the pane ("Ampora Settings").

#include <iostream>
#include <string>
#include <vector>

#include "platform/foundation/ProgramLayout.h"
#include "platform/prefs/PaneLoader.h"
#include "platform/prefs/SettingsHostDelegate.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/CommandLine.h"

namespace {

const std::vector<foundation::ProgramFlag> hostFlags = {
    {"bundle", "DIR", "the pane bundle (default: amporaSettings.bundle beside the program)"},
    {"plugin", "FILE", "the pane's plugin (default: the bundle's executable)"},
};

std::string valueOf(const ui::CommandLine& commandLine, const std::string& flag) {
    const auto found = commandLine.values.find(flag);
    return found == commandLine.values.end() ? std::string() : found->second;
}

}  // namespace

int main(int argc, char** argv) {
    const auto commandLine = ui::CommandLine::read(argc, argv, "SettingsHost", hostFlags);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    using foundation::ProgramLayout;
    const std::string given = valueOf(commandLine, "bundle");
    const std::string bundle = given.empty() ? ProgramLayout::bundlePath("amporaSettings.bundle") : given;
    const auto pane = prefs::PaneLoader::load(bundle, valueOf(commandLine, "plugin"), ProgramLayout::pluginFolder());
    if (!pane.error.empty()) {
        std::cerr << "SettingsHost: " << pane.error << '\n';
        return 2;
    }
    const std::string title = prefs::SettingsHostDelegate::windowTitle(pane.displayName);
    return ui::ApplicationMain(commandLine, title, bundle, [&pane] {
        return std::make_shared<prefs::SettingsHostDelegate>(pane.principalClass, pane.displayName);
    });
}
