#include "app/services/AppDelegate.h"
#include "platform/foundation/ProgramLayout.h"
#include "platform/ui/ApplicationMain.h"

int main(int argc, char** argv) {
    return ui::ApplicationMain(argc, argv, foundation::ProgramLayout::bundlePath("Ampora.app"),
                               [] { return std::make_shared<AppDelegate>(); });
}
