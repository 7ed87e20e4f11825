#include "platform/foundation/DeviceFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/foundation/DeviceProfile.h"

namespace foundation {

namespace {

// The folder of that name inside parent; -1 when it is anything else, a link to a folder included.
int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    const int listing = ::dup(folder);  // closedir closes the descriptor it was given
    DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0) ::close(listing);
        return names;
    }
    // A duplicate shares its position with the original, which an earlier listing left at the end.
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(entries);
    return names;
}

bool removeAt(int parent, const std::string& name, int depth);

void emptyFolderAt(int parent, const std::string& name, int depth) {
    const int folder = openFolderAt(parent, name);
    if (folder < 0) return;
    for (const std::string& entry : namesIn(folder)) removeAt(folder, entry, depth + 1);
    ::close(folder);
}

// The entry is looked at and opened without following it, so a link goes as a link; should a
// folder be swapped for a link in between, opening it fails and the link stays.
bool removeAt(int parent, const std::string& name, int depth) {
    struct stat info {};
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return ::unlinkat(parent, name.c_str(), 0) == 0;
    if (depth >= DeviceFolder::maximumDepth) return false;
    emptyFolderAt(parent, name, depth);
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

// The root is the user's choice: made, and then opened, as the kernel finds it.
int openRoot(const std::string& root, DeviceFolder::Missing missing) {
    if (missing == DeviceFolder::Missing::make) {
        std::error_code ignored;  // opening it tells whether it is there
        std::filesystem::create_directories(root, ignored);
    }
    return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The next folder of a walk, made when missing and asked to be; -1 for anything but a folder of
// that name, and for "..", which would lead back above where the walk has checked.
int stepInto(int parent, const std::string& name, DeviceFolder::Missing missing) {
    if (name == "..") return -1;
    int folder = openFolderAt(parent, name);
    if (folder < 0 && errno == ENOENT && missing == DeviceFolder::Missing::make &&
        (::mkdirat(parent, name.c_str(), 0777) == 0 || errno == EEXIST))
        folder = openFolderAt(parent, name);
    return folder;
}

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

std::optional<DeviceFolder> DeviceFolder::open(const DeviceProfile& device, const std::string& devicePath) {
    return openBelow(device.resolve("/"), device.resolve(devicePath), Missing::fail);
}

std::optional<DeviceFolder> DeviceFolder::openBelow(const std::string& root, const std::string& path, Missing missing) {
    if (!path.starts_with(root)) return std::nullopt;
    std::string_view below = std::string_view(path).substr(root.size());
    if (!below.empty() && below.front() != '/' && !root.ends_with('/')) return std::nullopt;
    int folder = openRoot(root, missing);
    while (folder >= 0 && !below.empty()) {
        const std::size_t slash = below.find('/');
        const std::string name(below.substr(0, slash));
        below.remove_prefix(slash == std::string_view::npos ? below.size() : slash + 1);
        if (name.empty() || name == ".") continue;
        const int next = stepInto(folder, name, missing);
        ::close(folder);
        folder = next;
    }
    if (folder < 0) return std::nullopt;
    return DeviceFolder(folder);
}

DeviceFolder::DeviceFolder(DeviceFolder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

DeviceFolder& DeviceFolder::operator=(DeviceFolder&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

DeviceFolder::~DeviceFolder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::vector<std::string> DeviceFolder::contents() const {
    std::vector<std::string> names = namesIn(descriptor_);
    std::sort(names.begin(), names.end());
    return names;
}

bool DeviceFolder::removeItem(const std::string& name) const {
    return isPlainName(name) && removeAt(descriptor_, name, 0);
}

}  // namespace foundation
