#include "platform/foundation/BackgroundThread.h"

#include <cstdio>
#include <exception>
#include <thread>

namespace foundation {

void BackgroundThread::start(std::function<void()> block)
{
    if (!block)
        return;
    std::thread([block = std::move(block)] { runGuarded("BackgroundThread", block); }).detach();
}

void BackgroundThread::runGuarded(const char* who, const std::function<void()>& block)
{
    try {
        block();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: a block threw: %s\n", who, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: a block threw\n", who);
    }
}

}  // namespace foundation
