/*
 * Keeps the ad SDK's log level in one atomic, so any thread may set or test it.
 */
#include "platform/ads/LogLevel.h"

#include <atomic>

namespace ads {

namespace {

std::atomic<int> level{LogLevelInfo};

}  // namespace

void setLogLevel(int newLevel) { level = newLevel; }

int logLevel() { return level; }

// With the level at Info (30), a Warn (40) message logs and a Debug (20) one does not. An Off (70)
// message never logs, and setting the level to Off stops every message.
bool logs(int messageLevel) { return messageLevel < LogLevelOff && messageLevel >= level; }

}  // namespace ads
