#pragma once

#include <string>

// A fresh, uniquely named folder under the system's temporary folder for one test, removed with
// everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& relative) const { return path_ + '/' + relative; }

    // Writes bytes to a file below the folder, making the folders on the way; returns its path.
    std::string write(const std::string& relative, const std::string& contents) const;
    // The bytes of a file below the folder; empty when it cannot be read.
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};
