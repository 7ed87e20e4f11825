#pragma once

namespace ads {

// The ad SDK's global log level: it logs a message only when the message's level is at or above
// the set level, so LogLevelOff silences it.
inline constexpr int LogLevelAll = 0;
inline constexpr int LogLevelDebug = 20;
inline constexpr int LogLevelInfo = 30;
inline constexpr int LogLevelWarn = 40;
inline constexpr int LogLevelError = 50;
inline constexpr int LogLevelFatal = 60;
inline constexpr int LogLevelOff = 70;

void setLogLevel(int level);
// LogLevelInfo until set.
int logLevel();
// Whether a message of this level would be logged now.
bool logs(int messageLevel);

}  // namespace ads
