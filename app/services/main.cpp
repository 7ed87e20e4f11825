#include "app/services/AppDelegate.h"
#include "platform/ui/ApplicationMain.h"

int main(int argc, char** argv)
{
    return ui::ApplicationMain(argc, argv, AMPORA_BUNDLE_DIR, [] { return std::make_unique<AppDelegate>(); });
}
