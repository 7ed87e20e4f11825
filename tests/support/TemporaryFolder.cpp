/*
 * Makes a uniquely named folder under the system's temporary directory and removes it, with
 * everything in it, on destruction. The helpers work on paths relative to it through pathOf.
 */
#include "tests/support/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "ampora-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string.
    // Failure throws, so no object exists without its folder.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload stops a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& relative, const std::string& contents) const {
    const fs::path file = pathOf(relative);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
    return file.string();
}

std::string TemporaryFolder::read(const std::string& relative) const {
    std::ifstream file(pathOf(relative), std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void TemporaryFolder::makeFolder(const std::string& relative) const { fs::create_directories(pathOf(relative)); }

void TemporaryFolder::remove(const std::string& relative) const { fs::remove_all(pathOf(relative)); }
