#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// "a/b/" names the same item as "a/b", except that the kernel follows a link named by "a/b/".
// Dropping the slashes keeps a link at the end of a path from being followed.
fs::path withoutTrailingSlashes(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    return fs::path(trimmed);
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

// A rename is durable only once its folder is flushed too; failing here loses nothing written.
void flushFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// The replaced file's permissions, or those of a new preferences file.
mode_t modeForReplacing(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
    return 0644;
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
    const fs::path target = withoutTrailingSlashes(path);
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
    if (path.empty()) return false;
    const fs::path folder = withoutTrailingSlashes(path);
    std::error_code error;
    if (!withIntermediates) return fs::create_directory(folder, error) && !error;
    fs::create_directories(folder, error);
    return !error && fs::is_directory(folder, error);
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
    const fs::path target(path);
    if (target.has_parent_path() && !createDirectoryAtPath(target.parent_path().string(), true)) return false;
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const bool ok = writeAll(descriptor, contents);
    return ::close(descriptor) == 0 && ok;
}

bool FileManager::writeAtomically(const std::string& path, std::string_view contents) const {
    const fs::path target(path);
    if (!target.has_filename()) return false;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    bool ok =
        writeAll(descriptor, contents) && ::fchmod(descriptor, modeForReplacing(path)) == 0 && ::fsync(descriptor) == 0;
    ok = ::close(descriptor) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushFolder(folder);
    return true;
}

}  // namespace foundation
