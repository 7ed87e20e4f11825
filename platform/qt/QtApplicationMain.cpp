#include "platform/ui/ApplicationMain.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/ManualRunLoop.h"
#include "platform/iokit/Registry.h"
#include "platform/qt/QtRunLoop.h"

namespace ui {
namespace {

constexpr double headlessStep = 1.0;  // seconds of virtual time between two looks at the queue

bool prepareDevice(int argc, char** argv, const std::string& bundlePath)
{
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

int runHeadless(const ApplicationDelegateFactory& makeDelegate)
{
    foundation::ManualRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    const double start = foundation::Clock::secondsSince1970();
    foundation::Clock::setSource([&loop, start] { return start + loop.now(); });

    auto delegate = makeDelegate();
    Application::sharedApplication().setDelegate(delegate.get());
    Application::sharedApplication().finishLaunching();
    loop.runPending();
    const double runFor = foundation::DeviceProfile::current().runFor;
    while (loop.now() + headlessStep <= runFor)
        loop.advance(headlessStep);
    loop.advance(runFor - loop.now());
    foundation::GlobalQueue::shared().waitUntilIdle();
    loop.runPending();

    Application::sharedApplication().terminate();
    Application::sharedApplication().setDelegate(nullptr);
    foundation::Clock::resetSource();
    foundation::RunLoop::setMain(nullptr);
    return 0;
}

int runWithEventLoop(const ApplicationDelegateFactory& makeDelegate)
{
    foundation::QtRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    auto delegate = makeDelegate();
    Application::sharedApplication().setDelegate(delegate.get());
    Application::sharedApplication().finishLaunching();
    const double runFor = foundation::DeviceProfile::current().runFor;
    if (runFor > 0)
        loop.quitAfter(runFor);
    int status = loop.run();
    Application::sharedApplication().terminate();
    Application::sharedApplication().setDelegate(nullptr);
    foundation::GlobalQueue::shared().waitUntilIdle();
    foundation::RunLoop::setMain(nullptr);
    return status;
}

}  // namespace

int ApplicationMain(int argc, char** argv, const std::string& bundlePath,
                    const ApplicationDelegateFactory& makeDelegate)
{
    if (!prepareDevice(argc, argv, bundlePath))
        return 2;
    const bool headless = foundation::DeviceProfile::current().headless;
    if (headless && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    return headless ? runHeadless(makeDelegate) : runWithEventLoop(makeDelegate);
}

}  // namespace ui
