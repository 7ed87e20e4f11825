#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/foundation/DeviceFolder.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/TemporaryFileSweep.h"

namespace foundation {

namespace fs = std::filesystem;

namespace {

// The kernel's own limit on links followed in one path.
constexpr int maximumLinkHops = 40;

// "a/b/" names the same item as "a/b", except that the kernel follows a link named by "a/b/".
// Dropping the slashes keeps a link at the end of a path from being followed.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(std::size_t(written));
    }
    return true;
}

std::string absoluteNormal(const std::string& path, std::error_code& error) {
    return withoutTrailingSlashes(fs::absolute(path, error).lexically_normal().string());
}

bool isBelow(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.starts_with(root) && (root.back() == '/' || path[root.size()] == '/');
}

// A folder to write in: walked from the device root when it lies below that root, opened as the
// kernel finds it elsewhere.
std::optional<DeviceFolder> openFolder(const std::string& path, DeviceFolder::Missing missing) {
    if (path.empty()) return {};
    std::error_code error;
    const std::string folder = absoluteNormal(path, error);
    const std::string root = error ? std::string() : absoluteNormal(DeviceProfile::current().resolve("/"), error);
    if (!error && isBelow(folder, root)) return DeviceFolder::openBelow(root, folder, missing);
    const std::string given = withoutTrailingSlashes(path);
    return DeviceFolder::openBelow(given, given, missing);
}

// The folder holding a path's last name, and that name.
struct Place {
    DeviceFolder folder;
    std::string name;
};

std::optional<Place> placeOf(const std::string& path, DeviceFolder::Missing missing) {
    const fs::path target(path);
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    std::optional<DeviceFolder> folder =
        openFolder(target.has_parent_path() ? target.parent_path().string() : ".", missing);
    if (!folder) return {};
    return Place{std::move(*folder), std::move(name)};
}

bool isLink(const Place& place) {
    struct stat info {};
    return ::fstatat(place.folder.descriptor(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(info.st_mode);
}

// The replaced file's permissions, or those of a new preferences file.
mode_t modeForReplacing(const Place& place) {
    struct stat existing {};
    if (::fstatat(place.folder.descriptor(), place.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return 0644;
}

// A new file of the temporary pattern beside the place, made in the folder's descriptor.
int createTemporaryBeside(const Place& place, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryFileSweep::temporaryNameFor(place.name);
        const int descriptor = ::openat(place.folder.descriptor(), temporary.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

bool replace(const Place& place, std::string_view contents) {
    std::string temporary;
    const int descriptor = createTemporaryBeside(place, temporary);
    if (descriptor < 0) return false;
    const int folder = place.folder.descriptor();
    bool ok = writeAll(descriptor, contents) && ::fchmod(descriptor, modeForReplacing(place)) == 0 &&
              ::fsync(descriptor) == 0;
    ok = ::close(descriptor) == 0 && ok;
    ok = ok && ::renameat(folder, temporary.c_str(), folder, place.name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    // A rename is durable only once its folder is flushed too; failing here loses nothing written.
    ::fsync(folder);
    return true;
}

// What a chain of symbolic links at path ends at: path itself when it is none; nothing for a loop.
std::optional<std::string> endOfLinks(const std::string& path) {
    fs::path current(path);
    for (int hop = 0; hop <= maximumLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current.string();
        const fs::path next = fs::read_symlink(current, error);
        if (error) return {};
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {};
}

bool writeIntoStream(const std::string& path, std::string_view contents) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat info {};
    // A regular file swapped in since would be overwritten only in part: it is left alone.
    const bool ok = ::fstat(descriptor, &info) == 0 && !S_ISREG(info.st_mode) && writeAll(descriptor, contents);
    return ::close(descriptor) == 0 && ok;
}

// The standard output or error when path names that very file (/dev/stdout, /proc/self/fd/1, or
// the file the shell redirected it to): it is written where the shell left it, so that ">>" appends
// and nothing the shell opened is replaced.
std::optional<int> standardStreamAt(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return {};
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (::fstat(stream, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino) return stream;
    }
    return {};
}

}  // namespace

FileManager& FileManager::defaultManager() {
    static FileManager manager;
    return manager;
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectoryAtPath(const std::string& path) const {
    std::error_code error;
    fs::directory_iterator entry(path, error);
    std::vector<std::string> names;
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    if (error) return {};
    std::sort(names.begin(), names.end());
    return names;
}

bool FileManager::removeItemAtPath(const std::string& path) const {
    const fs::path target(withoutTrailingSlashes(path));
    const std::string name = target.filename().string();
    if (path.empty() || name.empty() || name == "." || name == "..") return false;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (error || !fs::exists(status)) return false;
    // remove_all takes links inside the folder as entries of their own and does not descend.
    if (fs::is_directory(status)) return fs::remove_all(target, error) > 0 && !error;
    return fs::remove(target, error) && !error;
}

bool FileManager::fileExistsAtPath(const std::string& path) const {
    bool isDirectory = false;
    return fileExistsAtPath(path, isDirectory);
}

bool FileManager::fileExistsAtPath(const std::string& path, bool& isDirectory) const {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    isDirectory = !error && fs::is_directory(status);
    return !error && !path.empty() && fs::exists(status);
}

bool FileManager::createDirectoryAtPath(const std::string& path, bool withIntermediates) const {
    if (withIntermediates) return openFolder(path, DeviceFolder::Missing::make).has_value();
    const std::optional<Place> place = placeOf(withoutTrailingSlashes(path), DeviceFolder::Missing::fail);
    return place && ::mkdirat(place->folder.descriptor(), place->name.c_str(), 0777) == 0;
}

std::optional<std::string> FileManager::contentsAtPath(const std::string& path, std::size_t maxSize) const {
    // Non-blocking, so that a named pipe in place of a file cannot hang the caller.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return {};
    struct stat info {};
    std::string contents;
    bool ok = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && std::size_t(info.st_size) <= maxSize;
    char buffer[65536];
    while (ok) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        contents.append(buffer, std::size_t(count));
        ok = contents.size() <= maxSize;  // the file may have grown since fstat
    }
    ::close(descriptor);
    if (!ok) return {};
    return contents;
}

bool FileManager::appendToFileAtPath(const std::string& path, std::string_view contents) const {
    const std::optional<Place> place = placeOf(path, DeviceFolder::Missing::make);
    if (!place) return false;
    const int descriptor = ::openat(place->folder.descriptor(), place->name.c_str(),
                                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    struct stat info {};
    const bool ok = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && writeAll(descriptor, contents);
    return ::close(descriptor) == 0 && ok;
}

bool FileManager::writeAtomically(const std::string& path, std::string_view contents) const {
    const std::optional<Place> place = placeOf(path, DeviceFolder::Missing::fail);
    if (!place || isLink(*place)) return false;
    TemporaryFileSweep::removeStaleIn(place->folder, place->name);
    return replace(*place, contents);
}

bool FileManager::writeOutputFile(const std::string& path, std::string_view contents) const {
    if (const std::optional<int> stream = standardStreamAt(path)) return writeAll(*stream, contents);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return writeIntoStream(path, contents);
    const std::optional<std::string> target = endOfLinks(path);
    return target && writeAtomically(*target, contents);
}

}  // namespace foundation
