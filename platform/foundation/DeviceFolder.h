#pragma once

#include <optional>
#include <string>
#include <vector>

namespace foundation {

struct DeviceProfile;

// A folder of the device, reached from the device root one component at a time and worked on
// through its open descriptor, so that no symbolic link below the root leads anywhere: a link in
// place of the folder or of any folder above it, or one swapped in while the folder is worked on,
// ends the walk, and a link inside the folder is removed as a link. The root itself is the user's
// choice and may be a link.
//
// Limits: removal goes at most maximumDepth folders deep; a folder nested deeper is left, with
// the folders above it.
class DeviceFolder {
public:
    static constexpr int maximumDepth = 256;

    // The folder at an absolute device path ("/var/mobile/..."; "/private/var" is "/var") below
    // the profile's root. Nothing when a component below the root is missing, not a folder, or
    // a symbolic link.
    static std::optional<DeviceFolder> open(const DeviceProfile& device, const std::string& devicePath);

    DeviceFolder(DeviceFolder&& other) noexcept;
    DeviceFolder& operator=(DeviceFolder&& other) noexcept;
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;
    ~DeviceFolder();

    // The names in the folder, one level, sorted; empty when it cannot be listed.
    std::vector<std::string> contents() const;
    // Removes the entry of that name: a file or a link itself, a folder with everything in it.
    // False when it was not there or something could not go (what could go is gone).
    bool removeItem(const std::string& name) const;

private:
    explicit DeviceFolder(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

}  // namespace foundation
