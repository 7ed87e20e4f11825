/*
 * A shared fixture for the device flag and profile tests. It saves and clears the device
 * environment variables for each test and restores them afterwards. It offers a parse helper that
 * puts a program path in front of the flags, and writes a sample battery file into its
 * TemporaryFolder.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DeviceFlags.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/support/GlobalsScope.h"
#include "tests/support/TemporaryFolder.h"

// Clears the device variables for each test and puts the outer environment back afterwards; a
// folder for the files a command line names.
class DeviceEnvironmentTest : public testing::Test {
protected:
    DeviceEnvironmentTest() {
        // Every name is saved, but HOME stays set so default-root code still finds a home; the
        // rest start unset so each test sees only what it sets itself.
        for (const char* name : {"AMPORA_DEVICE", "AMPORA_SYSTEM_VERSION", "AMPORA_LOCALE", "AMPORA_ORIENTATION",
                                 "AMPORA_ROOT", "AMPORA_BATTERY", "XDG_DATA_HOME", "HOME"}) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            else
                saved_[name] = std::nullopt;
            if (std::string(name) != "HOME") unsetenv(name);
        }
    }
    // Each saved name is put back as it was, set or unset, whatever the test changed.
    ~DeviceEnvironmentTest() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    static foundation::DeviceProfile::Parsed parse(std::vector<std::string> flags,
                                                   const std::vector<foundation::ProgramFlag>& programFlags = {}) {
        // Argument zero is the program path, so tests list only the flags.
        flags.insert(flags.begin(), "/usr/bin/Ampora");
        return foundation::DeviceFlags::parse(flags, programFlags);
    }

    // A sound battery description.
    std::string batteryFile() const {
        return folder.write("battery.plist",
                            "<plist version=\"1.0\"><dict><key>CycleCount</key><integer>7</integer></dict></plist>");
    }

    TemporaryFolder folder;

private:
    GlobalsScope globals_;
    // nullopt marks a variable that was unset, so the destructor unsets it rather than setting it
    // to an empty string.
    std::map<std::string, std::optional<std::string>> saved_;
};
