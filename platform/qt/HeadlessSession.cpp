#include "platform/qt/HeadlessSession.h"

#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/qt/EventPlayer.h"
#include "platform/ui/Application.h"

namespace ui {

namespace {

// Seconds of virtual time between two looks at the posted blocks: timers fire in order either
// way; this only bounds how long a posted block waits on the virtual clock.
constexpr double clockStep = 1.0;

}  // namespace

HeadlessSession::HeadlessSession(Options options) : options_(std::move(options)) {}

void HeadlessSession::advanceTo(double time) {
    while (loop_.now() + clockStep <= time) loop_.advance(clockStep);
    if (time > loop_.now()) loop_.advance(time - loop_.now());
    foundation::GlobalQueue::shared().waitUntilIdle();
    loop_.runPending();
}

int HeadlessSession::run(const ApplicationDelegateFactory& makeDelegate) {
    foundation::RunLoop::setMain(&loop_);
    const double start = foundation::Clock::secondsSince1970();
    foundation::Clock::setSource([this, start] { return start + loop_.now(); });
    auto& application = Application::sharedApplication();
    auto delegate = makeDelegate();
    application.setDelegate(delegate.get());
    application.finishLaunching();
    loop_.runPending();

    EventPlayer player(options_.snapshotFolder);
    for (const auto& event : options_.events) {
        advanceTo(event.time);
        player.perform(event);
        loop_.runPending();
    }
    advanceTo(std::max(options_.runFor, loop_.now()));
    player.finish(options_.dumpPath);

    application.terminate();
    application.setDelegate(nullptr);
    // Its views and timers go while the loop they were scheduled on is still installed.
    delegate.reset();
    foundation::Clock::resetSource();
    foundation::RunLoop::setMain(nullptr);
    return player.succeeded() ? 0 : 1;
}

}  // namespace ui
