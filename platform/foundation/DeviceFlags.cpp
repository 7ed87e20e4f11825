#include "platform/foundation/DeviceFlags.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

namespace foundation {

namespace {

// A device flag: "--name value" or "--name=value", and the environment variable that gives its
// default. apply returns an error text, empty when the value was good.
struct Flag {
    std::string_view name;
    const char* environment;
    bool takesValue;
    std::string (*apply)(DeviceProfile&, const std::string&);
};

template <std::string DeviceProfile::*member>
std::string setText(DeviceProfile& profile, const std::string& value) {
    if (value.empty()) return "needs a value";
    profile.*member = value;
    return {};
}

std::string setDevice(DeviceProfile& profile, const std::string& value) {
    const auto screen = DeviceProfile::screenSizeOfModel(value);
    if (!screen) return "unknown device model \"" + value + "\"";
    profile.machine = value;
    profile.screen = *screen;
    return {};
}

std::string setOrientation(DeviceProfile& profile, const std::string& value) {
    static const std::map<std::string, InterfaceOrientation, std::less<>> names = {
        {"portrait", InterfaceOrientation::Portrait},
        {"portrait-upside-down", InterfaceOrientation::PortraitUpsideDown},
        {"landscape", InterfaceOrientation::LandscapeRight},
        {"landscape-left", InterfaceOrientation::LandscapeLeft},
        {"landscape-right", InterfaceOrientation::LandscapeRight},
    };
    const auto found = names.find(value);
    if (found == names.end()) return "expected portrait or landscape, not \"" + value + "\"";
    profile.orientation = found->second;
    return {};
}

std::string setRoot(DeviceProfile& profile, const std::string& value) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(value, error);
    if (value.empty() || error) return "needs a folder";
    profile.root = absolute.lexically_normal().string();
    while (profile.root.size() > 1 && profile.root.back() == '/') profile.root.pop_back();
    return {};
}

std::string setRunFor(DeviceProfile& profile, const std::string& value) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
        seconds < 0)
        return "expected a number of seconds, not \"" + value + "\"";
    profile.runFor = seconds;
    return {};
}

std::string setHeadless(DeviceProfile& profile, const std::string&) {
    profile.headless = true;
    return {};
}

constexpr Flag flags[] = {
    {"device", "AMPORA_DEVICE", true, setDevice},
    {"system-version", "AMPORA_SYSTEM_VERSION", true, setText<&DeviceProfile::systemVersion>},
    {"locale", "AMPORA_LOCALE", true, setText<&DeviceProfile::locale>},
    {"orientation", "AMPORA_ORIENTATION", true, setOrientation},
    {"root", "AMPORA_ROOT", true, setRoot},
    {"battery", "AMPORA_BATTERY", true, setText<&DeviceProfile::battery>},
    {"sysfs-root", nullptr, true, setText<&DeviceProfile::sysfsRoot>},
    {"headless", nullptr, false, setHeadless},
    {"run-for", nullptr, true, setRunFor},
    {"events", nullptr, true, setText<&DeviceProfile::events>},
    {"snapshot", nullptr, true, setText<&DeviceProfile::snapshot>},
    {"dump-views", nullptr, true, setText<&DeviceProfile::dumpViews>},
};

const Flag* findFlag(std::string_view name) {
    for (const Flag& flag : flags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

struct GivenFlag {
    const Flag* flag;
    std::string value;
};

// The value of flag given as arguments[i] (moving i past a separate value), or an error text.
std::string takeValue(const Flag& flag, const std::vector<std::string>& arguments, std::size_t& i, std::string& value) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
        return flag.takesValue ? "" : "takes no value";
    }
    if (!flag.takesValue) return {};
    if (i + 1 == arguments.size()) return "needs a value";
    value = arguments[++i];
    return {};
}

// Splits the command line into device flags and the program's own arguments.
std::vector<GivenFlag> readFlags(const std::vector<std::string>& arguments, DeviceProfile::Parsed& parsed) {
    std::vector<GivenFlag> given;
    for (std::size_t i = 1; i < arguments.size() && parsed.error.empty(); ++i) {
        const std::string_view argument = arguments[i];
        const Flag* flag = argument.starts_with("--") ? findFlag(argument.substr(2, argument.find('=') - 2)) : nullptr;
        if (!flag) {
            parsed.remaining.push_back(arguments[i]);
            continue;
        }
        std::string value;
        if (std::string error = takeValue(*flag, arguments, i, value); !error.empty())
            parsed.error = "--" + std::string(flag->name) + ": " + error;
        else
            given.push_back({flag, std::move(value)});
    }
    return given;
}

// Environment values are defaults: a flag given on the command line replaces its variable.
void applyEnvironment(const std::vector<GivenFlag>& given, DeviceProfile::Parsed& parsed) {
    for (const Flag& flag : flags) {
        const char* value = flag.environment ? std::getenv(flag.environment) : nullptr;
        const bool overridden = std::ranges::any_of(given, [&](const GivenFlag& g) { return g.flag == &flag; });
        if (!value || !*value || overridden || !parsed.error.empty()) continue;
        if (std::string error = flag.apply(parsed.profile, value); !error.empty())
            parsed.error = std::string(flag.environment) + ": " + error;
    }
}

}  // namespace

DeviceProfile::Parsed DeviceFlags::parse(const std::vector<std::string>& arguments) {
    DeviceProfile::Parsed parsed;
    parsed.profile.root = DeviceProfile::defaultRoot();
    const std::vector<GivenFlag> given = readFlags(arguments, parsed);
    applyEnvironment(given, parsed);
    for (const GivenFlag& g : given) {
        if (!parsed.error.empty()) break;
        if (std::string error = g.flag->apply(parsed.profile, g.value); !error.empty())
            parsed.error = "--" + std::string(g.flag->name) + ": " + error;
    }
    return parsed;
}

}  // namespace foundation
