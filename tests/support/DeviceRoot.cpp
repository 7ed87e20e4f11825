/*
 * Installs a temporary folder as the root of the current device profile, then reads and writes
 * device paths by resolving them through whichever profile is current.
 */
#include "tests/support/DeviceRoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

DeviceRoot::DeviceRoot(foundation::DeviceProfile profile) {
    profile.root = folder_.path();
    foundation::DeviceProfile::setCurrent(std::move(profile));
}

// Resolves through the current profile, not the one installed here, so a fixture's later profile
// that uses path() as its root is honoured.
std::string DeviceRoot::real(const std::string& devicePath) const {
    return foundation::DeviceProfile::current().resolve(devicePath);
}

std::string DeviceRoot::read(const std::string& devicePath) const {
    std::ifstream file(real(devicePath), std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void DeviceRoot::write(const std::string& devicePath, const std::string& contents) const {
    const std::filesystem::path file = real(devicePath);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}
