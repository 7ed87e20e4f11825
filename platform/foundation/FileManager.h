#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Files and folders. Paths are real file-system paths: callers resolve device paths
// ("/var/mobile/...") through DeviceProfile first.
//
// Below the root of the current device (DeviceProfile::current()) no symbolic link leads a write
// anywhere: the folders on the way are reached from the root one name at a time without following
// a link (DeviceFolder), a link in place of the file is neither followed nor replaced, and the
// write fails instead. The root itself is the user's choice and may be a link; paths elsewhere
// are reached as the kernel finds them.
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
    // without, the parent must exist and the folder must not. False when a link below the device
    // root is met.
    bool createDirectoryAtPath(const std::string& path, bool withIntermediates) const;

    // A regular file's bytes; nothing when it is missing, not a regular file, unreadable or
    // larger than maxSize bytes.
    std::optional<std::string> contentsAtPath(const std::string& path, std::size_t maxSize) const;

    // Adds contents at the end of the file, making it and any missing parent folders first.
    // False when the folder cannot be made, or the file cannot be opened or written, or is not a
    // regular file (a link at its name is not followed; a named pipe is not waited for).
    bool appendToFileAtPath(const std::string& path, std::string_view contents) const;

    // Writes to a uniquely named temporary file in the same folder, flushes it to disk and renames
    // it over path: readers see the old file or the new one, never a mix. On failure the old file
    // is untouched and no temporary file stays behind. A link at path is neither followed nor
    // replaced: the write fails. Temporary files that a killed writer left beside path go first
    // (TemporaryFileSweep).
    bool writeAtomically(const std::string& path, std::string_view contents) const;

    // Writes a file that the user named for output. A symbolic link at path is written through to
    // the file it leads to. A named pipe, a device or anything else that is not a regular file is
    // written into as a stream: opened for writing (waiting for a pipe's reader), never made,
    // truncated or replaced, and a failed write (/dev/full's ENOSPC) is a failure. A regular file,
    // or nothing, at the end of the links is written with writeAtomically. The program's own
    // standard output or error (/dev/stdout, or the file it is redirected to) is written into as
    // it stands, appended to when the shell opened it for appending.
    bool writeOutputFile(const std::string& path, std::string_view contents) const;
};

}  // namespace foundation
