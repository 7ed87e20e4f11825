/*
 * Holds device-profile logic: a fixed table of model screen sizes, the mapping of device paths to
 * folders below a root, and one process-wide current profile. Profiles made current are moved into
 * a list that is never shrunk, and an atomic pointer names the newest one. current() reads that
 * pointer without a lock, and only when it is null builds a default profile under the mutex.
 */
#include "platform/foundation/DeviceProfile.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/foundation/DeviceFlags.h"

namespace foundation {

namespace {

const std::map<std::string, ScreenSize>& modelScreens() {
    // The table is built on first use only. If a machine name were listed twice, emplace would
    // keep its first size.
    static const auto table = [] {
        const std::pair<ScreenSize, std::vector<const char*>> groups[] = {
            {{320, 480},
             {"iPhone1,1", "iPhone1,2", "iPhone2,1", "iPhone3,1", "iPhone3,2", "iPhone3,3", "iPhone4,1", "iPod1,1",
              "iPod2,1", "iPod3,1", "iPod4,1"}},
            {{320, 568},
             {"iPhone5,1", "iPhone5,2", "iPhone5,3", "iPhone5,4", "iPhone6,1", "iPhone6,2", "iPhone8,4", "iPod5,1",
              "iPod7,1"}},
            {{375, 667}, {"iPhone7,2", "iPhone8,1", "iPhone9,1", "iPhone9,3"}},
            {{414, 736}, {"iPhone7,1", "iPhone8,2", "iPhone9,2", "iPhone9,4"}},
            {{768, 1024}, {"iPad1,1", "iPad1,2", "iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4", "iPad2,5", "iPad2,6",
                           "iPad2,7", "iPad3,1", "iPad3,2", "iPad3,3", "iPad3,4", "iPad3,5", "iPad3,6", "iPad4,1",
                           "iPad4,2", "iPad4,3", "iPad4,4", "iPad4,5", "iPad4,6", "iPad4,7", "iPad4,8", "iPad4,9",
                           "iPad5,1", "iPad5,2", "iPad5,3", "iPad5,4", "iPad6,3", "iPad6,4"}},
            {{1024, 1366}, {"iPad6,7", "iPad6,8"}},
        };
        std::map<std::string, ScreenSize> models;
        for (const auto& [size, machines] : groups) {
            for (const char* machine : machines) models.emplace(machine, size);
        }
        return models;
    }();
    return table;
}

std::string homeFolder() {
    // An empty HOME counts as unset. After HOME comes the password database, and last the
    // temporary folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::temp_directory_path().string();
}

// The components of a device path after lexical normalisation; ".." never climbs above the
// device's top folder.
std::vector<std::string_view> deviceComponents(std::string_view devicePath) {
    std::vector<std::string_view> parts;
    while (!devicePath.empty()) {
        const std::size_t slash = devicePath.find('/');
        const std::string_view part = devicePath.substr(0, slash);
        // With no slash left, find gives npos. The min then turns this into size()-1, so adding 1
        // drops the whole rest. With "var/log", the step drops "var/" and leaves "log".
        devicePath.remove_prefix(std::min(slash, devicePath.size() - 1) + 1);
        // A ".." with nothing before it is dropped, so "/../../etc" yields just ["etc"].
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    // On the phone /var is a link to /private/var.
    if (parts.size() >= 2 && parts[0] == "private" && parts[1] == "var") parts.erase(parts.begin());
    return parts;
}

// Every profile ever made current stays alive, so references handed out never dangle.
std::mutex profilesMutex;
// A list keeps each element's address fixed as more are added, so the pointers in currentProfile
// stay valid.
std::list<DeviceProfile> retainedProfiles;
std::atomic<const DeviceProfile*> currentProfile{nullptr};

// The caller must hold profilesMutex.
const DeviceProfile& retainLocked(DeviceProfile profile) {
    const DeviceProfile& kept = retainedProfiles.emplace_back(std::move(profile));
    currentProfile.store(&kept);
    return kept;
}

}  // namespace

DeviceProfile::Parsed DeviceProfile::fromArguments(const std::vector<std::string>& arguments) {
    return DeviceFlags::parse(arguments);
}

DeviceProfile::Parsed DeviceProfile::fromArguments(int argc, const char* const* argv) {
    // A negative argc is treated as no arguments.
    return fromArguments(std::vector<std::string>(argv, argv + std::max(argc, 0)));
}

const DeviceProfile& DeviceProfile::current() {
    if (const DeviceProfile* profile = currentProfile.load()) return *profile;
    std::lock_guard lock(profilesMutex);
    // Checked again under the lock, so two threads that both saw null do not both make a default.
    if (const DeviceProfile* profile = currentProfile.load()) return *profile;
    DeviceProfile fallback;
    fallback.root = defaultRoot();
    return retainLocked(std::move(fallback));
}

void DeviceProfile::setCurrent(DeviceProfile profile) {
    std::lock_guard lock(profilesMutex);
    retainLocked(std::move(profile));
}

std::string DeviceProfile::resolve(const std::string& devicePath) const {
    // Resolving with root "/srv/dev/" and "/private/var/../var/log" gives components [var, log].
    // The trailing slash is trimmed, so the result is "/srv/dev/var/log".
    std::string path = root.empty() ? defaultRoot() : root;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    for (std::string_view part : deviceComponents(devicePath)) (path += '/') += part;
    return path;
}

std::string DeviceProfile::machineIdentifier() const {
    if (!machine.empty()) return machine;
    utsname names{};
    // If uname fails, the identifier is empty.
    if (uname(&names) != 0) return {};
    return names.machine;
}

bool DeviceProfile::isLandscape() const {
    return orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
}

ScreenSize DeviceProfile::screenBounds() const {
    // In landscape, 375 x 667 becomes 667 x 375.
    return isLandscape() ? ScreenSize{screen.height, screen.width} : screen;
}

std::optional<ScreenSize> DeviceProfile::screenSizeOfModel(const std::string& machine) {
    const auto& models = modelScreens();
    const auto found = models.find(machine);
    if (found == models.end()) return std::nullopt;
    return found->second;
}

std::string DeviceProfile::defaultRoot() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; anything else falls back to the home folder.
    const std::string base = dataHome && *dataHome == '/' ? std::string(dataHome) : homeFolder() + "/.local/share";
    return base + "/Ampora/device";
}

}  // namespace foundation
