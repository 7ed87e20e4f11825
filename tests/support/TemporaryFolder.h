#pragma once

#include <string>

// A fresh, uniquely named folder under the system's temporary folder for one test (or one test
// program), removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& relative) const { return path_ + '/' + relative; }

    // Writes bytes to a file below the folder, making the folders on the way; returns its path.
    std::string write(const std::string& relative, const std::string& contents) const;
    // The bytes of a file below the folder; empty when it cannot be read.
    std::string read(const std::string& relative) const;
    void makeFolder(const std::string& relative) const;
    // Removes a file or a folder with everything in it.
    void remove(const std::string& relative) const;

private:
    std::string path_;
};
