/*
 * Generates names for temporary files written beside a target and sweeps leftovers of that same
 * pattern out of a folder. removeStaleIn walks the folder's entries once. It keeps only names
 * built exactly the way temporaryNameFor builds them for the same name, then checks each through
 * the folder's descriptor: the entry must be a regular file owned by the effective user and
 * unmodified for staleAfter. Only then does it unlink it. Both sides share the marker, suffix,
 * alphabet and length constants, so changing one of them changes what the sweep recognizes.
 */
#include "platform/foundation/TemporaryFileSweep.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <random>
#include <string_view>

#include "platform/foundation/DeviceFolder.h"

namespace foundation {

namespace {

constexpr std::string_view marker = ".ampora-";
constexpr std::string_view suffix = ".tmp";
constexpr std::string_view randomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t randomLength = 6;

bool isRandomCharacter(char c) { return randomCharacters.find(c) != std::string_view::npos; }

// The exact length is checked first. With a one-character name the prefix is 10 characters long,
// so only candidates of 10 + 6 + 4 = 20 characters can pass; a longer random part or a doubled
// suffix fails.
bool isTemporaryName(std::string_view candidate, const std::string& name) {
    const std::string prefix = "." + name + std::string(marker);
    if (candidate.size() != prefix.size() + randomLength + suffix.size() || !candidate.starts_with(prefix) ||
        !candidate.ends_with(suffix))
        return false;
    for (char c : candidate.substr(prefix.size(), randomLength))
        if (!isRandomCharacter(c)) return false;
    return true;
}

bool isStaleFileOfOurs(int folder, const std::string& name, std::time_t now) {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW makes a symbolic link describe itself, so S_ISREG rejects it and the
    // link is left in place; any stat failure also skips the entry.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    // Only whole seconds of modification time count: with staleAfter at 5, a file last written at
    // second 100 is removed from now = 105 on.
    return now - info.st_mtim.tv_sec >= TemporaryFileSweep::staleAfter.count();
}

}  // namespace

std::string TemporaryFileSweep::temporaryNameFor(const std::string& name) {
    // Random, so that writers in other processes seldom pick the same name; O_EXCL settles the rest.
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, randomCharacters.size() - 1);
    std::string random(randomLength, ' ');
    for (char& c : random) c = randomCharacters[pick(engine)];
    return "." + name + std::string(marker) + random + std::string(suffix);
}

int TemporaryFileSweep::removeStaleIn(const DeviceFolder& folder, const std::string& name) {
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    for (const std::string& candidate : folder.contents()) {
        // The short-circuit order matters: the name is matched before any system call, and
        // unlinkat runs only after the stat checks. A failed unlink is not counted.
        if (isTemporaryName(candidate, name) && isStaleFileOfOurs(folder.descriptor(), candidate, now) &&
            ::unlinkat(folder.descriptor(), candidate.c_str(), 0) == 0)
            ++removed;
    }
    return removed;
}

}  // namespace foundation
