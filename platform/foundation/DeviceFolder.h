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
// FileManager reaches every folder it writes in this way, from the device root for a path below
// it and from the folder itself (as the kernel finds it) for any other path.
//
// Limits: removal goes at most maximumDepth folders deep; a folder nested deeper is left, with
// the folders above it.
class DeviceFolder {
public:
    static constexpr int maximumDepth = 256;

    enum class Missing { fail, make };

    // The folder at an absolute device path ("/var/mobile/..."; "/private/var" is "/var") below
    // the profile's root. Nothing when a component below the root is missing, not a folder, or
    // a symbolic link.
    static std::optional<DeviceFolder> open(const DeviceProfile& device, const std::string& devicePath);
    // The folder at path, a file-system path that starts with root and goes on with the names
    // below it; root is opened as the kernel finds it. With Missing::make a missing folder on the
    // way is made, the root with its parents too. Nothing when path does not start with root, or
    // a component below root is "..", not a folder, a symbolic link, or missing and not made.
    static std::optional<DeviceFolder> openBelow(const std::string& root, const std::string& path, Missing missing);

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

    // For the *at() calls of the holder; valid while this folder lives.
    int descriptor() const { return descriptor_; }

private:
    explicit DeviceFolder(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

}  // namespace foundation
