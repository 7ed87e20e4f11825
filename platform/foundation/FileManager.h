#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Files and folders. Paths are real file-system paths: callers resolve device paths
// ("/var/mobile/...") through DeviceProfile first.
class FileManager {
public:
    static FileManager& defaultManager();

    // The names in a folder, one level, sorted; nothing when the folder cannot be listed.
    std::optional<std::vector<std::string>> contentsOfDirectoryAtPath(const std::string& path) const;

    // A folder goes whole, with everything in it. A symbolic link is removed itself and never
    // followed, wherever it is met. False when nothing was there or something could not go.
    bool removeItemAtPath(const std::string& path) const;

    // Follows symbolic links: a dangling link does not exist.
    bool fileExistsAtPath(const std::string& path) const;
    bool fileExistsAtPath(const std::string& path, bool& isDirectory) const;

    // With intermediates, missing parents are made too and an existing folder counts as success;
    // without, the parent must exist and the folder must not.
    bool createDirectoryAtPath(const std::string& path, bool withIntermediates) const;

    // A regular file's bytes; nothing when it is missing, not a regular file, unreadable or
    // larger than maxSize bytes.
    std::optional<std::string> contentsAtPath(const std::string& path, std::size_t maxSize) const;

    // Adds contents at the end of the file, making it and any missing parent folders first.
    // False when the folder cannot be made or the file cannot be opened or written.
    bool appendToFileAtPath(const std::string& path, std::string_view contents) const;

    // Writes to a uniquely named temporary file in the same folder, flushes it to disk and renames
    // it over path: readers see the old file or the new one, never a mix. On failure the old file
    // is untouched and no temporary file stays behind.
    bool writeAtomically(const std::string& path, std::string_view contents) const;
};

}  // namespace foundation
