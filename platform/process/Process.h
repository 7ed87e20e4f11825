#pragma once

#include <string>
#include <vector>

namespace process {

// Running shell commands, as the C library's system(). The stand-in device never runs them: the
// processes they would touch (the home screen, other daemons) do not exist here, and running
// "killall <name>" on the host would hit unrelated programs. Each command is recorded in order
// and appended, one a line, to "/var/mobile/Library/Logs/process.log" below the device root, so
// a program run can be checked from outside; a log that cannot be written is skipped.
class Process {
public:
    static inline const std::string logPath = "/var/mobile/Library/Logs/process.log";

    // The exit status the command would report: always 0 here.
    static int system(const std::string& command);
    static std::vector<std::string> posted();
    static void clearPosted();
};

}  // namespace process
