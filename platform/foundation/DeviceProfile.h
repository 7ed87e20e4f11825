#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

// Numbered as ui::InterfaceOrientation, which converts by value, and as the phone platform
// numbers them: landscape-right (home button on the right) is 3, landscape-left 4.
enum class InterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

struct ScreenSize {
    double width = 0;  // points, portrait
    double height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The stand-in device every program runs as, from its flags (or environment variables of the
// same meaning: AMPORA_DEVICE, AMPORA_SYSTEM_VERSION, AMPORA_LOCALE, AMPORA_ORIENTATION,
// AMPORA_ROOT, AMPORA_BATTERY; flags win over them).
struct DeviceProfile {
    std::string machine;  // empty: the kernel's machine name
    ScreenSize screen{375, 667};
    std::string systemVersion = "10.2";
    std::string locale = "en_US";
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    std::string root;     // device paths are resolved below this folder; empty: defaultRoot()
    std::string battery;  // "sysfs", "simulated" or a fixture plist; empty: sysfs when present
    std::string sysfsRoot = "/sys/class/power_supply";

    bool headless = false;
    double runFor = 0;  // seconds of (virtual) time; 0: until closed
    std::string events;
    std::string snapshot;
    std::string dumpViews;

    // arguments is the whole command line: element 0 is the program name and is skipped.
    // Flags take "--flag value" or "--flag=value". An unknown flag, a stray argument or a bad
    // value gives an error text (and the profile as far as read). See DeviceFlags::parse.
    struct Parsed;
    static Parsed fromArguments(const std::vector<std::string>& arguments);
    static Parsed fromArguments(int argc, const char* const* argv);

    // The process-wide profile; a default profile below defaultRoot() until one is set. A
    // reference stays valid (with the values it had) after a later setCurrent().
    static const DeviceProfile& current();
    static void setCurrent(DeviceProfile profile);

    // An absolute device path ("/var/mobile/Library/...") as a path below root. The path is
    // normalised lexically and ".." stops at the device's top, so nothing resolves outside root;
    // "/private/var" is the device's "/var", as on the phone.
    std::string resolve(const std::string& devicePath) const;
    // The machine identifier that "hw.machine" reports.
    std::string machineIdentifier() const;
    bool isLandscape() const;
    // Screen size in points for the current orientation.
    ScreenSize screenBounds() const;

    // Portrait size in points of a known model ("iPhone7,2": 375 x 667); nothing for others.
    static std::optional<ScreenSize> screenSizeOfModel(const std::string& machine);
    // A per-user data folder: $XDG_DATA_HOME/Ampora/device or ~/.local/share/Ampora/device.
    static std::string defaultRoot();
};

struct DeviceProfile::Parsed {
    DeviceProfile profile;
    // The values of the program's own flags (DeviceFlags::parse), by name without the dashes.
    std::map<std::string, std::string> programValues;
    bool help = false;  // --help or -h was given
    std::string error;  // empty when every flag was good
};

}  // namespace foundation
