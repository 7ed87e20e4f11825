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

void prepareDevice(const CommandLine& commandLine, const std::string& bundlePath) {
    foundation::DeviceProfile::setCurrent(commandLine.profile);
    foundation::Bundle::setMainPath(commandLine.bundleOverride.empty() ? bundlePath : commandLine.bundleOverride);
    iokit::Registry::installPowerSource(iokit::Registry::makePowerSource(commandLine.profile.battery));
    Application::reset();
}

// Nothing when the events file is bad; every bad line is reported.
std::optional<std::vector<ScriptEvent>> loadEvents(const std::string& program, const std::string& path) {
    if (path.empty()) return std::vector<ScriptEvent>{};
    auto parsed = EventScript::load(path);
    for (const auto& error : parsed.errors) std::cerr << program << ": " << path << ": " << error << '\n';
    if (!parsed.errors.empty()) return std::nullopt;
    return parsed.events;
}

int runWithWindow(const CommandLine& commandLine, const std::string& title, const std::vector<ScriptEvent>& events,
                  const ApplicationDelegateFactory& makeDelegate) {
    const foundation::DeviceProfile& profile = commandLine.profile;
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
        commandLine.windowZoom, [&loop] { loop.quit(); }, [] { foundation::LaunchGate::open(); });
    screen.setTitle(QString::fromStdString(title));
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

// A program (or test) that already made its application keeps it; false, reported, when that
// cannot draw or when there is no display to draw on.
bool ensureApplication(const std::string& program, std::unique_ptr<QGuiApplication>& owned) {
    QtGuiSetup::useQuietRuntimeDirectory();
    if (auto* existing = QCoreApplication::instance(); existing && !qobject_cast<QGuiApplication*>(existing)) {
        std::cerr << program << ": the process already runs a Qt application that cannot draw\n";
        return false;
    }
    if (QCoreApplication::instance()) return true;
    if (const std::string missing = QtGuiSetup::missingDisplay(); !missing.empty()) {
        std::cerr << program << ": " << missing << "; --headless runs without one\n";
        return false;
    }
    // Qt keeps references to both; the command line is read already, so Qt has the name alone.
    static int argc;
    static std::string name;
    static char* argv[2];
    argc = 1;
    name = program;
    argv[0] = name.data();
    owned = QtGuiSetup::makeApplication(program, argc, argv);
    return true;
}

}  // namespace

int ApplicationMain(const CommandLine& commandLine, const std::string& windowTitle, const std::string& bundlePath,
                    const ApplicationDelegateFactory& makeDelegate) {
    const std::string& program = commandLine.program;
    const foundation::DeviceProfile& profile = commandLine.profile;
    prepareDevice(commandLine, bundlePath);
    auto events = loadEvents(program, profile.events);
    if (!events) return 2;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (profile.headless && (!platform || !*platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::unique_ptr<QGuiApplication> owned;
    if (!ensureApplication(program, owned)) return 1;
    QtGuiSetup::releasePooledThreadsWhenIdle();
    if (profile.headless)
        return HeadlessSession({*events, profile.runFor, profile.snapshot, profile.dumpViews}).run(makeDelegate);
    return runWithWindow(commandLine, windowTitle, *events, makeDelegate);
}

}  // namespace ui
