/*
 * Builds a DeviceProfile from command-line flags and environment variables, and writes the usage
 * text. One table ties each device flag to its variable, value name, help text and a setter that
 * checks and stores the value. parse works in three passes. First readFlags collects device flags
 * and the program's own flags, up to --help or the first error. Then applyEnvironment applies the
 * variables of flags not given. Last, the given flags are applied in order, so a flag beats its
 * variable. The first error stops each pass and is kept in parsed.error.
 */
#include "platform/foundation/DeviceFlags.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>

#include "platform/foundation/PropertyList.h"

namespace foundation {

namespace {

// A device flag: "--name value" or "--name=value", and the environment variable that gives its
// default. valueName is null for a flag that takes no value. apply returns an error text, empty
// when the value was good.
struct Flag {
    std::string_view name;
    const char* environment;
    const char* valueName;
    const char* meaning;
    std::string (*apply)(DeviceProfile&, const std::string&);
};

// This template takes a pointer to a string member, so one function serves every flag that only
// stores text. It rejects an empty value and leaves the profile unchanged.
template <std::string DeviceProfile::*member>
std::string setText(DeviceProfile& profile, const std::string& value) {
    if (value.empty()) return "needs a value";
    profile.*member = value;
    return {};
}

std::string setDevice(DeviceProfile& profile, const std::string& value) {
    // The model must be one screenSizeOfModel knows; machine and screen are set together or not at
    // all.
    const auto screen = DeviceProfile::screenSizeOfModel(value);
    if (!screen) return "unknown device model \"" + value + "\"";
    profile.machine = value;
    profile.screen = *screen;
    return {};
}

std::string setOrientation(DeviceProfile& profile, const std::string& value) {
    // Plain "landscape" means LandscapeRight, the same as "landscape-right"; any other spelling or
    // case is rejected.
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
    // A relative folder is made absolute against the current directory; for example, "dev/"
    // becomes "<cwd>/dev", with the trailing slash trimmed below.
    const auto absolute = std::filesystem::absolute(value, error);
    if (value.empty() || error) return "needs a folder";
    profile.root = absolute.lexically_normal().string();
    while (profile.root.size() > 1 && profile.root.back() == '/') profile.root.pop_back();
    return {};
}

std::string setRunFor(DeviceProfile& profile, const std::string& value) {
    double seconds = 0;
    // The whole text must parse as a finite, non-negative number. "2.5" passes. "2s" fails because
    // the parse stops early, "-1" fails on the sign check, and "inf" parses but is not finite.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
        seconds < 0)
        return "expected a number of seconds, not \"" + value + "\"";
    profile.runFor = seconds;
    return {};
}

// Why path cannot serve as a battery: it must be a readable property list of power-source keys.
std::string batteryFileProblem(const std::string& path) {
    // The file is read first. Only when that fails is a cause looked for: a status error, not a
    // regular file, not readable, past the reader's limits, and only then "not battery keys".
    const PropertyList::Reading reading = PropertyList::readDictionaryWithReason(path);
    if (reading.value) return {};
    const std::string quoted = "\"" + path + "\"";
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) return "cannot read " + quoted + ": " + error.message();
    if (!std::filesystem::is_regular_file(status)) return quoted + " is not a file";
    // errno still holds the cause left by the failed access call.
    if (::access(path.c_str(), R_OK) != 0) return "cannot read " + quoted + ": " + std::strerror(errno);
    if (reading.refusal == PropertyList::Refusal::overLimit)
        return quoted + " is beyond the property-list reader's limits";
    return quoted + " is not a property list of battery keys";
}

std::string setBattery(DeviceProfile& profile, const std::string& value) {
    if (value.empty()) return "needs a value";
    // "sysfs" and "simulated" are words, not files, and are not checked; every other value must
    // read as a property list.
    if (value != "sysfs" && value != "simulated") {
        if (std::string problem = batteryFileProblem(value); !problem.empty()) return problem;
    }
    profile.battery = value;
    return {};
}

// The value is ignored; takeValue gives none to a flag whose valueName is null.
std::string setHeadless(DeviceProfile& profile, const std::string&) {
    profile.headless = true;
    return {};
}

// This order sets the usage text, the order in which variables are applied, and the variable list.
constexpr Flag flags[] = {
    {"device", "AMPORA_DEVICE", "ID", "machine identifier, such as iPhone7,2 or iPad4,1; sets the screen size",
     setDevice},
    {"system-version", "AMPORA_SYSTEM_VERSION", "V", "system version, such as 7.1.2 or 10.2 (default 10.2)",
     setText<&DeviceProfile::systemVersion>},
    {"locale", "AMPORA_LOCALE", "NAME", "locale, such as en_US or de_DE (default en_US)",
     setText<&DeviceProfile::locale>},
    {"orientation", "AMPORA_ORIENTATION", "portrait|landscape", "interface orientation at launch (default portrait)",
     setOrientation},
    {"root", "AMPORA_ROOT", "DIR", "the device's file system (default ~/.local/share/Ampora/device)", setRoot},
    {"battery", "AMPORA_BATTERY", "sysfs|simulated|FILE",
     "the Linux battery, a simulated one, or a plist of power-source keys", setBattery},
    {"sysfs-root", nullptr, "DIR", "where the Linux battery is looked for (default /sys/class/power_supply)",
     setText<&DeviceProfile::sysfsRoot>},
    {"headless", nullptr, nullptr, "no window: a virtual clock instead", setHeadless},
    {"run-for", nullptr, "SECONDS", "stop after this much (virtual) time", setRunFor},
    {"events", nullptr, "FILE", "replay input, such as \"at 2 swipe left\"", setText<&DeviceProfile::events>},
    {"snapshot", nullptr, "DIR", "write NAME.png at each snapshot event and window.png at the end",
     setText<&DeviceProfile::snapshot>},
    {"dump-views", nullptr, "FILE", "write the view tree and open alerts as JSON at the end",
     setText<&DeviceProfile::dumpViews>},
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

// The value of the flag given as arguments[i] (moving i past a separate value), or an error text.
// A separate value may not look like a flag: "--root --headless" lacks the folder.
std::string takeValue(bool takesValue, const std::vector<std::string>& arguments, std::size_t& i, std::string& value) {
    const std::string& argument = arguments[i];
    // The first '=' splits the argument. "--root=/a=b" gives the value "/a=b", and "--root=" gives
    // an empty value for the setter to reject.
    const std::size_t equals = argument.find('=');
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
        return takesValue ? "" : "takes no value";
    }
    if (!takesValue) return {};
    // A next argument with a single dash is taken as the value. "--run-for -1" gets past here, and
    // setRunFor then rejects it.
    if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")) return "needs a value";
    value = arguments[++i];
    return {};
}

bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

std::string unknownArgument(std::string_view argument) {
    const std::string given(argument.substr(0, argument.find('=')));
    return (argument.starts_with("-") ? given + ": unknown flag"
                                      : "unexpected argument \"" + std::string(argument) + "\"") +
           " (--help lists the flags)";
}

// Reads the command line up to --help or the first error: device flags into the list returned,
// the program's own into parsed.
std::vector<GivenFlag> readFlags(const std::vector<std::string>& arguments,
                                 const std::vector<ProgramFlag>& programFlags, DeviceProfile::Parsed& parsed) {
    std::vector<GivenFlag> given;
    // Index 0 is the program's name and is skipped.
    for (std::size_t i = 1; i < arguments.size() && parsed.error.empty() && !parsed.help; ++i) {
        const std::string_view argument = arguments[i];
        // --help stops reading, so the arguments after it are not checked.
        parsed.help = isHelp(argument);
        if (parsed.help) break;
        // For "--root=x", find('=') is 6, giving "root". Without '=', npos - 2 takes the rest of
        // the argument. An argument without "--" gets an empty name and is reported as unexpected.
        const std::string name(argument.starts_with("--") ? argument.substr(2, argument.find('=') - 2) : "");
        const Flag* flag = findFlag(name);
        if (!flag && std::ranges::find(programFlags, name, &ProgramFlag::name) == programFlags.end()) {
            parsed.error = unknownArgument(argument);
            break;
        }
        std::string value;
        // Program flags always take a value; a device flag takes one only when it has a valueName.
        if (std::string error = takeValue(!flag || flag->valueName, arguments, i, value); !error.empty())
            parsed.error = "--" + name + ": " + error;
        else if (flag)
            given.push_back({flag, std::move(value)});
        else if (value.empty())
            parsed.error = "--" + name + ": needs a value";
        else
            parsed.programValues[name] = std::move(value);
    }
    return given;
}

// Environment values are defaults: a flag given on the command line replaces its variable.
void applyEnvironment(const std::vector<GivenFlag>& given, DeviceProfile::Parsed& parsed) {
    for (const Flag& flag : flags) {
        const char* value = flag.environment ? std::getenv(flag.environment) : nullptr;
        const bool overridden = std::ranges::any_of(given, [&](const GivenFlag& g) { return g.flag == &flag; });
        // An unset or empty variable is ignored, as is one whose flag was given. Once an error is
        // recorded, the rest are skipped.
        if (!value || !*value || overridden || !parsed.error.empty()) continue;
        if (std::string error = flag.apply(parsed.profile, value); !error.empty())
            parsed.error = std::string(flag.environment) + ": " + error;
    }
}

// The usage text's flags: each as it is written, with its meaning.
std::vector<std::pair<std::string, std::string>> usageLines(const std::vector<ProgramFlag>& programFlags) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Flag& flag : flags) {
        std::string form = "--" + std::string(flag.name);
        // "--root DIR" for a flag with a value, but "--headless" alone.
        if (flag.valueName) (form += ' ') += flag.valueName;
        lines.emplace_back(std::move(form), flag.meaning);
    }
    for (const ProgramFlag& flag : programFlags)
        lines.emplace_back("--" + flag.name + ' ' + flag.valueName, flag.meaning);
    lines.emplace_back("-h, --help", "print this text and exit");
    return lines;
}

}  // namespace

DeviceProfile::Parsed DeviceFlags::parse(const std::vector<std::string>& arguments,
                                         const std::vector<ProgramFlag>& programFlags) {
    DeviceProfile::Parsed parsed;
    // The default root is set first, so a variable or flag can replace it.
    parsed.profile.root = DeviceProfile::defaultRoot();
    const std::vector<GivenFlag> given = readFlags(arguments, programFlags, parsed);
    // With --help, no variable is read and no flag applied. An error from readFlags still passes
    // through the next two steps, which do nothing once it is set.
    if (parsed.help) return parsed;
    applyEnvironment(given, parsed);
    // Flags apply in command-line order, so a repeated flag keeps its last value: "--locale en_US
    // --locale de_DE" leaves de_DE.
    for (const GivenFlag& g : given) {
        if (!parsed.error.empty()) break;
        if (std::string error = g.flag->apply(parsed.profile, g.value); !error.empty())
            parsed.error = "--" + std::string(g.flag->name) + ": " + error;
    }
    return parsed;
}

std::string DeviceFlags::usage(const std::string& program, const std::vector<ProgramFlag>& programFlags) {
    const auto lines = usageLines(programFlags);
    std::size_t width = 0;
    // Each meaning starts two spaces past the longest form. With "--orientation
    // portrait|landscape" (32 characters) the longest, "--root DIR" is padded with 24 spaces.
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string text = "Usage: " + program + " [FLAG]...\n\nFlags (\"--flag value\" or \"--flag=value\"):\n";
    for (const auto& [form, meaning] : lines)
        text += "  " + form + std::string(width - form.size() + 2, ' ') + meaning + '\n';
    // The text ends in a space and each name adds one more, so the variable line is indented by
    // two spaces like the flags.
    text += "\nVariables that give the defaults of the flags they name (a flag overrides its variable):\n ";
    for (const Flag& flag : flags) {
        if (flag.environment) (text += ' ') += flag.environment;
    }
    return text + '\n';
}

}  // namespace foundation
