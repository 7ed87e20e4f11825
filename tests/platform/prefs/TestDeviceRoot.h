#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/foundation/DeviceProfile.h"

// A fresh device root for one test, installed as the current device profile's root and removed
// with everything in it when the object goes. Shared by the prefs, mail and process tests.
class TestDeviceRoot {
public:
    explicit TestDeviceRoot(foundation::DeviceProfile profile = {}) {
        static std::atomic<int> count{0};
        path_ = std::filesystem::temp_directory_path() /
                ("ampora-device-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        profile.root = path_.string();
        foundation::DeviceProfile::setCurrent(profile);
    }
    ~TestDeviceRoot() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TestDeviceRoot(const TestDeviceRoot&) = delete;
    TestDeviceRoot& operator=(const TestDeviceRoot&) = delete;

    // A device path ("/var/mobile/...") as a real path below the root.
    std::string real(const std::string& devicePath) const {
        return foundation::DeviceProfile::current().resolve(devicePath);
    }
    std::string read(const std::string& devicePath) const {
        std::ifstream file(real(devicePath), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void write(const std::string& devicePath, const std::string& contents) const {
        const std::filesystem::path file = real(devicePath);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

private:
    std::filesystem::path path_;
};
