#pragma once

#include <string>

#include "platform/foundation/DeviceProfile.h"
#include "tests/support/TemporaryFolder.h"

// A fresh device root for one test: a temporary folder, installed as the root of the current
// device profile and removed with everything in it when the object goes. A fixture that installs
// a profile of its own later (from flags) passes path() as its root.
class DeviceRoot {
public:
    explicit DeviceRoot(foundation::DeviceProfile profile = {});

    const std::string& path() const { return folder_.path(); }

    // A device path ("/var/mobile/...") as a real path below the current profile's root.
    std::string real(const std::string& devicePath) const;
    // The bytes of a device file; empty when it cannot be read.
    std::string read(const std::string& devicePath) const;
    // Writes a device file, making the folders on the way.
    void write(const std::string& devicePath, const std::string& contents) const;

private:
    TemporaryFolder folder_;
};
