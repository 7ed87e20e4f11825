/*
 * Implements the temporary folder the tests use: the constructor makes a uniquely named folder
 * with mkdtemp, and the destructor deletes it with everything inside, ignoring errors. write,
 * makeFolder and remove all take paths relative to it.
 */
#include "tests/platform/iokit/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "ampora-iokit-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable NUL-terminated buffer instead
    // of the string's own data.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = name.data();
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TemporaryFolder::write(const std::string& relative, const std::string& contents) const
{
    fs::path file = pathOf(relative);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

void TemporaryFolder::makeFolder(const std::string& relative) const
{
    fs::create_directories(pathOf(relative));
}

void TemporaryFolder::remove(const std::string& relative) const
{
    fs::remove_all(pathOf(relative));
}
