#include "platform/foundation/TemporaryFileSweep.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace foundation {

namespace fs = std::filesystem;

namespace {

bool isTemplateCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// ".<name>." followed by the six characters mkstemp puts in place of "XXXXXX".
bool isTemporaryName(std::string_view candidate, std::string_view prefix) {
    if (candidate.size() != prefix.size() + 6 || !candidate.starts_with(prefix)) return false;
    for (char c : candidate.substr(prefix.size()))
        if (!isTemplateCharacter(c)) return false;
    return true;
}

bool isStaleFileOfOurs(const fs::path& path, std::time_t now) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
    return now - info.st_mtim.tv_sec >= TemporaryFileSweep::staleAfter.count();
}

}  // namespace

int TemporaryFileSweep::removeStaleBeside(const std::string& path) {
    const fs::path target(path);
    if (!target.has_filename()) return 0;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = "." + target.filename().string() + ".";
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const fs::path candidate = entry->path();
        if (isTemporaryName(candidate.filename().string(), prefix) && isStaleFileOfOurs(candidate, now) &&
            ::unlink(candidate.c_str()) == 0)
            ++removed;
    }
    return removed;
}

}  // namespace foundation
