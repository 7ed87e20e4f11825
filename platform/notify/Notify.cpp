/*
 * Routes Notify's static post, listing and clearing through one file-local RecordedLog that is
 * bound to Notify::logPath and declared constinit.
 */
#include "platform/notify/Notify.h"

#include "platform/foundation/RecordedLog.h"

namespace notify {

namespace {

constinit foundation::RecordedLog postedNames{Notify::logPath};

}  // namespace

void Notify::post(const std::string& name) { postedNames.record(name); }

std::vector<std::string> Notify::posted() { return postedNames.entries(); }

void Notify::clearPosted() { postedNames.clear(); }

}  // namespace notify
