#include "platform/qt/HeadlessSession.h"

#include <algorithm>

#include "platform/foundation/BackgroundThread.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/qt/EventPlayer.h"
#include "platform/ui/Application.h"

namespace ui {

namespace {

// Seconds of virtual time between two looks at the posted blocks: timers fire in order either
// way; this only bounds how long a posted block waits on the virtual clock.
constexpr double clockStep = 1.0;
// Real seconds a step may wait for background threads and network requests, so that their
// answers land at about the virtual moment they belong to (a server that never answers times
// out on its own, later).
constexpr double realTimeAllowance = 10.0;

// Lets the real-time work started so far finish, then runs what it queued.
void settle(foundation::ManualRunLoop& loop) {
    foundation::GlobalQueue::shared().waitUntilIdle();
    foundation::BackgroundThread::waitUntilIdle(realTimeAllowance);
    net::HttpClient::waitUntilIdle(realTimeAllowance);
    loop.runPending();
}

}  // namespace

HeadlessSession::HeadlessSession(Options options) : options_(std::move(options)) {}

void HeadlessSession::advanceTo(double time) {
    while (loop_.now() + clockStep <= time) {
        loop_.advance(clockStep);
        settle(loop_);
    }
    if (time > loop_.now()) loop_.advance(time - loop_.now());
    settle(loop_);
}

int HeadlessSession::run(const ApplicationDelegateFactory& makeDelegate) {
    foundation::RunLoop::setMain(&loop_);
    const double start = foundation::Clock::secondsSince1970();
    foundation::Clock::setSource([this, start] { return start + loop_.now(); });
    auto& application = Application::sharedApplication();
    auto delegate = makeDelegate();
    application.setDelegate(delegate);
    application.finishLaunching();
    settle(loop_);

    EventPlayer player(options_.snapshotFolder);
    for (const auto& event : options_.events) {
        advanceTo(event.time);
        player.perform(event);
        loop_.runPending();
    }
    advanceTo(std::max(options_.runFor, loop_.now()));
    player.finish(options_.dumpPath);

    application.terminate();
    application.setDelegate({});
    // Its views and timers go while the loop they were scheduled on is still installed.
    delegate.reset();
    foundation::Clock::resetSource();
    foundation::RunLoop::setMain(nullptr);
    return player.succeeded() ? 0 : 1;
}

}  // namespace ui
