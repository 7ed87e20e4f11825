#pragma once

#include <string>
#include <vector>

namespace notify {

// Darwin notifications: names posted to every process of the device. Here a post is recorded in
// order and appended, one name a line, to the device's log "/var/mobile/Library/Logs/notify.log"
// (below the device root), so that a program run can be checked from outside; a log that cannot
// be written is skipped.
class Notify {
public:
    static inline const std::string logPath = "/var/mobile/Library/Logs/notify.log";

    static void post(const std::string& name);
    static std::vector<std::string> posted();
    static void clearPosted();
};

}  // namespace notify
