/*
 * Gives wall-clock seconds from an injected source when one is set, else from the system clock.
 * The source is a shared pointer swapped under a mutex. Readers copy the pointer under the lock
 * and call it after releasing it, so a source replaced meanwhile stays alive until its call
 * returns.
 */
#include "platform/foundation/Clock.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace foundation {

namespace {

std::mutex sourceMutex;
std::shared_ptr<const std::function<double()>> source;

std::shared_ptr<const std::function<double()>> currentSource() {
    std::lock_guard lock(sourceMutex);
    return source;
}

}  // namespace

double Clock::secondsSince1970() {
    // Called outside the lock: a source may itself read other clocks or take locks.
    if (const auto injected = currentSource()) return (*injected)();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

// When the time since 1970 is 978307200, this gives 0.
double Clock::secondsSince2001() { return secondsSince1970() - secondsFrom1970To2001; }

void Clock::setSource(std::function<double()> secondsSince1970) {
    auto injected =
        secondsSince1970 ? std::make_shared<const std::function<double()>>(std::move(secondsSince1970)) : nullptr;
    std::lock_guard lock(sourceMutex);
    source = std::move(injected);
}

void Clock::resetSource() {
    std::lock_guard lock(sourceMutex);
    source.reset();
}

}  // namespace foundation
