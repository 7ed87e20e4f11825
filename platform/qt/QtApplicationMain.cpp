#include "platform/ui/ApplicationMain.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/BackgroundThread.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/LaunchGate.h"
#include "platform/iokit/Registry.h"
#include "platform/qt/EventPlayer.h"
#include "platform/qt/EventScript.h"
#include "platform/qt/HeadlessSession.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtGuiSetup.h"
#include "platform/qt/QtRunLoop.h"
#include "platform/qt/QtScreenWindow.h"

namespace ui {
namespace {

// Real seconds the program waits at exit for a background thread still starting a request.
constexpr double backgroundAllowance = 5.0;
// Work that waits for the first frame starts after this long at the latest, should the window
// never be shown.
constexpr double firstFrameAllowance = 1.0;

bool prepareDevice(int argc, char** argv, const std::string& bundlePath) {
    auto parsed = foundation::DeviceProfile::fromArguments(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "Ampora: " << parsed.error << '\n';
        return false;
    }
    foundation::DeviceProfile::setCurrent(parsed.profile);
    const char* bundleOverride = std::getenv("AMPORA_BUNDLE_DIR");
    foundation::Bundle::setMainPath(bundleOverride && *bundleOverride ? bundleOverride : bundlePath);
    iokit::Registry::installPowerSource(iokit::Registry::makePowerSource(parsed.profile.battery));
    Application::reset();
    return true;
}

// Nothing when the events file is bad; every bad line is reported.
std::optional<std::vector<ScriptEvent>> loadEvents(const std::string& path) {
    if (path.empty()) return std::vector<ScriptEvent>{};
    auto parsed = EventScript::load(path);
    for (const auto& error : parsed.errors) std::cerr << "Ampora: " << path << ": " << error << '\n';
    if (!parsed.errors.empty()) return std::nullopt;
    return parsed.events;
}

// Window pixels per point: AMPORA_WINDOW_SCALE=2 shows the screen at its real pixel size.
double windowZoom() {
    const char* given = std::getenv("AMPORA_WINDOW_SCALE");
    return given && std::string(given) == "2" ? 2 : 1;
}

int runWithWindow(const foundation::DeviceProfile& profile, const std::vector<ScriptEvent>& events,
                  const ApplicationDelegateFactory& makeDelegate) {
    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    foundation::LaunchGate::close();
    auto& application = Application::sharedApplication();
    QtDesktop::becomeOpenURLHandler();
    auto delegate = makeDelegate();
    application.setDelegate(delegate);
    application.finishLaunching();
    EventPlayer player(profile.snapshot);
    for (const auto& event : events) loop.performAfterDelay(event.time, [&player, event] { player.perform(event); });
    QtScreenWindow screen(
        windowZoom(), [&loop] { loop.quit(); }, [] { foundation::LaunchGate::open(); });
    loop.performAfterDelay(firstFrameAllowance, [] { foundation::LaunchGate::open(); });
    screen.show();
    if (profile.runFor > 0) loop.quitAfter(profile.runFor);
    int status = loop.run();
    player.finish(profile.dumpViews);
    foundation::LaunchGate::reset();
    application.terminate();
    application.setDelegate({});
    // Blocks queued and threads started at launch hold the delegate until they have run.
    foundation::GlobalQueue::shared().waitUntilIdle();
    foundation::BackgroundThread::waitUntilIdle(backgroundAllowance);
    delegate.reset();
    foundation::RunLoop::setMain(nullptr);
    return status != 0 ? status : player.succeeded() ? 0 : 1;
}

}  // namespace

int ApplicationMain(int argc, char** argv, const std::string& bundlePath,
                    const ApplicationDelegateFactory& makeDelegate) {
    if (!prepareDevice(argc, argv, bundlePath)) return 2;
    const foundation::DeviceProfile profile = foundation::DeviceProfile::current();
    auto events = loadEvents(profile.events);
    if (!events) return 2;
    if (profile.headless && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QtGuiSetup::useQuietRuntimeDirectory();
    // A program (or test) that already made its application keeps it.
    std::unique_ptr<QGuiApplication> owned;
    if (!QCoreApplication::instance()) {
        owned = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        std::cerr << "Ampora: the process already runs a Qt application that cannot draw\n";
        return 1;
    }
    QtGuiSetup::releasePooledThreadsWhenIdle();
    if (profile.headless)
        return HeadlessSession({*events, profile.runFor, profile.snapshot, profile.dumpViews}).run(makeDelegate);
    return runWithWindow(profile, *events, makeDelegate);
}

}  // namespace ui
