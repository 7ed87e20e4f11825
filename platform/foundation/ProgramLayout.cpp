#include "platform/foundation/ProgramLayout.h"

#include <filesystem>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// Programs lie one folder below the top: bin/ when installed, their own folder in a build.
fs::path topFolder() { return fs::path(ProgramLayout::executableFolder()).parent_path(); }

}  // namespace

std::string ProgramLayout::executableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error).string() : executable.parent_path().string();
}

std::string ProgramLayout::bundlePath(const std::string& name) {
    return (topFolder() / AMPORA_DATA_FOLDER / name).string();
}

std::string ProgramLayout::pluginFolder() { return (topFolder() / AMPORA_PLUGIN_FOLDER).string(); }

}  // namespace foundation
