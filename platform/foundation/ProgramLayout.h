#pragma once

#include <string>

namespace foundation {

// Where a program finds its bundles and plugins, relative to its own executable, so that it runs
// from wherever it lies. A build folder is laid out as an installed prefix is:
//
//   <top>/bin/Ampora, <top>/bin/SettingsHost    installed programs (a build: <top>/app/, <top>/platform/)
//   <top>/share/ampora/<name>.app, .bundle      bundles (a build links them to the source tree's)
//   <top>/lib/ampora/                           the platform library and the pane plugins
class ProgramLayout {
public:
    // The folder of the running executable (the current folder when it cannot be told).
    static std::string executableFolder();
    // A bundle by its folder name, such as "Ampora.app", beside the program's own top folder.
    static std::string bundlePath(const std::string& name);
    static std::string pluginFolder();
};

}  // namespace foundation
