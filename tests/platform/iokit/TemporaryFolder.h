#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& relative) const { return path_ + '/' + relative; }

    // Creates the folders on the way.
    void write(const std::string& relative, const std::string& contents) const;
    void makeFolder(const std::string& relative) const;
    void remove(const std::string& relative) const;

private:
    std::string path_;
};
