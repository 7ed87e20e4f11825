/*
 * Parses the command line and returns its exit status when it sets one. Otherwise it hands control
 * to ApplicationMain with the app's bundle path and an AppDelegate factory.
 */
#include "app/services/AppDelegate.h"
#include "platform/foundation/ProgramLayout.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/CommandLine.h"

int main(int argc, char** argv) {
    const auto commandLine = ui::CommandLine::read(argc, argv, "Ampora");
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    return ui::ApplicationMain(commandLine, "Ampora", foundation::ProgramLayout::bundlePath("Ampora.app"),
                               [] { return std::make_shared<AppDelegate>(); });
}
