#include "platform/qt/QtNetInFlight.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/foundation/RunLoop.h"

namespace net {
namespace {

std::mutex mutex;
std::condition_variable becameIdle;
std::size_t inFlight = 0;

}  // namespace

void QtNetInFlight::begin() {
    std::lock_guard lock(mutex);
    ++inFlight;
}

void QtNetInFlight::end(std::function<void()> block) {
    std::lock_guard lock(mutex);
    // A block left here (no main loop) is destroyed after the lock is released: what it holds may
    // start or end a request on the way out.
    foundation::postToMain(std::move(block));
    if (--inFlight == 0) becameIdle.notify_all();
}

std::size_t QtNetInFlight::count() {
    std::lock_guard lock(mutex);
    return inFlight;
}

bool QtNetInFlight::waitUntilIdle(double seconds) {
    std::unique_lock lock(mutex);
    return becameIdle.wait_for(lock, std::chrono::duration<double>(seconds), [] { return inFlight == 0; });
}

}  // namespace net
