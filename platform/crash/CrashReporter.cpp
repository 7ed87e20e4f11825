/*
 * Counts calls to start in an atomic; starting does nothing else.
 */
#include "platform/crash/CrashReporter.h"

#include <atomic>

namespace crash {

namespace {

std::atomic<int> starts{0};

}  // namespace

void CrashReporter::start() { ++starts; }

int CrashReporter::startCount() { return starts; }

}  // namespace crash
