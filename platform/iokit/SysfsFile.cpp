#include "platform/iokit/SysfsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>

namespace iokit {

std::optional<std::string_view> SysfsFile::read(const char* path, char* buffer, std::size_t capacity) {
    // Opening a named pipe for reading waits for a writer unless it is non-blocking; once open,
    // anything but a regular file (a pipe, a device, a folder) is left unread.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    ssize_t count = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        do {
            count = ::read(fd, buffer, capacity);
        } while (count < 0 && errno == EINTR);
    }
    ::close(fd);
    if (count < 0 || static_cast<std::size_t>(count) >= capacity) return std::nullopt;
    return std::string_view(buffer, static_cast<std::size_t>(count));
}

std::string_view SysfsFile::trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> SysfsFile::parseInteger(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace iokit
