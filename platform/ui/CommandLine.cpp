/*
 * Turns argv and two environment variables into a CommandLine. The device flags and the program's
 * own flags are parsed first, and --help returns at once after printing the usage text. Otherwise
 * the environment is checked only when the flags were fine. Any error is printed once, prefixed by
 * the program name, with exitStatus 2; profile and values are filled only on success.
 */
#include "platform/ui/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace ui {

namespace {

// The variables of a run beyond the device's; an error text naming the first bad one.
std::string readEnvironment(CommandLine& commandLine) {
    // Unset and empty both keep the default. A set value must name an existing folder, and a
    // failed filesystem check counts as no folder.
    if (const char* bundle = std::getenv("AMPORA_BUNDLE_DIR"); bundle && *bundle) {
        std::error_code error;
        if (!std::filesystem::is_directory(bundle, error))
            return std::string("AMPORA_BUNDLE_DIR: no bundle folder \"") + bundle + "\"";
        commandLine.bundleOverride = bundle;
    }
    if (const char* scale = std::getenv("AMPORA_WINDOW_SCALE"); scale && *scale) {
        const std::string given = scale;
        // Only the exact texts 1 and 2 pass, so "2.0" is refused.
        if (given != "1" && given != "2") return "AMPORA_WINDOW_SCALE: expected 1 or 2, not \"" + given + "\"";
        commandLine.windowZoom = given == "2" ? 2 : 1;
    }
    return {};
}

}  // namespace

CommandLine CommandLine::read(int argc, const char* const* argv, const std::string& program,
                              const std::vector<foundation::ProgramFlag>& ownFlags) {
    CommandLine commandLine;
    commandLine.program = program;
    // The vector includes argv[0], and a negative argc gives an empty vector instead of a bad
    // range.
    auto parsed = foundation::DeviceFlags::parse(std::vector<std::string>(argv, argv + std::max(argc, 0)), ownFlags);
    if (parsed.help) {
        std::cout << foundation::DeviceFlags::usage(program, ownFlags) << std::flush;
        // Status 1 when writing the usage to standard output failed.
        commandLine.exitStatus = std::cout ? 0 : 1;
        return commandLine;
    }
    if (parsed.error.empty()) parsed.error = readEnvironment(commandLine);
    if (!parsed.error.empty()) {
        std::cerr << program << ": " << parsed.error << '\n';
        commandLine.exitStatus = 2;
        return commandLine;
    }
    commandLine.profile = std::move(parsed.profile);
    commandLine.values = std::move(parsed.programValues);
    return commandLine;
}

}  // namespace ui
