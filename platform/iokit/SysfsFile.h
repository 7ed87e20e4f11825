#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace iokit {

// Reading and parsing of the small text files a power-supply driver exposes. No allocation:
// a file is read into the caller's buffer and parsed in place.
class SysfsFile {
public:
    // The whole file in buffer: one open, one read, one close. A sysfs attribute delivers all of
    // its text to the first read, and a regular file returns less than asked only at its end, so
    // a short read is the end. Nothing when the file cannot be read or does not fit in the
    // buffer (no power supply writes that much; a truncated line would read as a wrong value).
    // Only a regular file is read, and not through a symbolic link at its own name: a named pipe
    // or a device in an attribute's place gives nothing at once instead of blocking the caller.
    static std::optional<std::string_view> read(const char* path, char* buffer, std::size_t capacity);

    // Without leading and trailing ASCII blanks (sysfs values end in a newline).
    static std::string_view trim(std::string_view text);

    // A decimal integer with an optional minus sign and surrounding blanks; nothing for empty
    // text, anything else in it, or a value beyond 64 bits.
    static std::optional<std::int64_t> parseInteger(std::string_view text);
};

}  // namespace iokit
