/*
 * Records each shell command in a shared log instead of running it; posted reads the log back and
 * clearPosted empties it.
 */
#include "platform/process/Process.h"

#include "platform/foundation/RecordedLog.h"

namespace process {

namespace {

constinit foundation::RecordedLog commandsRun{Process::logPath};

}  // namespace

int Process::system(const std::string& command) {
    commandsRun.record(command);
    return 0;
}

std::vector<std::string> Process::posted() { return commandsRun.entries(); }

void Process::clearPosted() { commandsRun.clear(); }

}  // namespace process
