/*
 * Puts the process-wide globals back at their launch values through helpers that resetAll calls in
 * a fixed order. The order is the app's globals, the pane's, the recorders, the device state and
 * then the interface, and the main loop is uninstalled last. Construction, reset() and destruction
 * all run resetAll. Only reset() then installs the stored loop again, so after destruction no main
 * loop remains installed.
 */
#include "tests/support/GlobalsScope.h"

#include "app/LaunchGlobals.h"
#include "app/screens/pageViewController.h"
#include "platform/ads/LogLevel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/LaunchGate.h"
#include "platform/foundation/ProgramLayout.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/iokit/Registry.h"
#include "platform/notify/Notify.h"
#include "platform/powerlog/BatteryPropertiesEntry.h"
#include "platform/prefs/CellClassRegistry.h"
#include "platform/prefs/ListController.h"
#include "platform/prefs/PaneRegistry.h"
#include "platform/process/Process.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "settings/PaneGlobals.h"

namespace {

void resetPaneGlobals() {
    deviceString.clear();
    orientation = 0;
    prefs::ListController::setPaneBundle(nullptr);
    prefs::CellClassRegistry::clear();
    prefs::PaneRegistry::shared().clear();
}

void resetRecorders() {
    ui::AlertCenter::shared().clear();
    notify::Notify::clearPosted();
    process::Process::clearPosted();
}

void resetDevice() {
    // Null removes any power source a test installed, such as a FakePowerSource.
    iokit::Registry::installPowerSource(nullptr);
    powerlog::BatteryPropertiesEntry::removeClass();
    ads::setLogLevel(ads::LogLevelInfo);
    foundation::LaunchGate::reset();
    foundation::Clock::resetSource();
    // A default profile, so the root a DeviceRoot installed for the previous test is no longer
    // used.
    foundation::DeviceProfile::setCurrent(foundation::DeviceProfile{});
    // The main bundle points back at the folder of the running test program.
    foundation::Bundle::setMainPath(foundation::ProgramLayout::executableFolder());
    // After the profile and the bundle, which name the standard defaults' file.
    foundation::UserDefaults::resetStandard();
}

void resetInterface() {
    // After the profile: the application takes its orientation from it.
    ui::Application::reset();
    ui::NavigationBar::resetAppearance();
    ui::BarButtonItem::resetAppearance();
}

}  // namespace

GlobalsScope::GlobalsScope() { reset(); }

// Only a pointer is kept, and reset() installs this same loop each time.
GlobalsScope::GlobalsScope(foundation::RunLoop& mainLoop) : mainLoop_(&mainLoop) { reset(); }

GlobalsScope::~GlobalsScope() { resetAll(); }

void GlobalsScope::reset() {
    resetAll();
    // resetAll ended by uninstalling the main loop, so it is installed again here for the next
    // test.
    if (mainLoop_) foundation::RunLoop::setMain(mainLoop_);
}

void GlobalsScope::resetLaunchGlobals() {
    screenSizeClass = adDisabledFlag = temperatureUnit = 0;
    deviceMachineId.clear();
    deviceModelName.clear();
    sharedBatteryData.reset();
    pageViewController::resetSharedInstance();
}

void GlobalsScope::resetAll() {
    // The app's objects first, while the main loop is still installed.
    resetLaunchGlobals();
    resetPaneGlobals();
    resetRecorders();
    resetDevice();
    resetInterface();
    // Last, so every reset above still runs while the loop is installed. A scope built without a
    // loop leaves none installed.
    foundation::RunLoop::setMain(nullptr);
}
