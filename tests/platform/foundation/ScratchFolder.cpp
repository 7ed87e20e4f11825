/*
 * Gives a test its own folder created by mkdtemp under the system temporary folder, removed
 * recursively with the object. Paths below it are plain string joins.
 */
#include "tests/platform/foundation/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "ampora-foundation-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, which is why the pattern is a mutable string.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& relative, const std::string& contents) const {
    const fs::path file = pathOf(relative);
    fs::create_directories(file.parent_path());
    // Truncates any earlier file; a failed write is not reported.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
    return file.string();
}

std::string ScratchFolder::read(const std::string& relative) const {
    std::ifstream file(pathOf(relative), std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
