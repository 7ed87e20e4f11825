#pragma once

#include <string>

// The app's digest of a text: MD5 (RFC 1321) of its UTF-8 bytes up to the first zero byte, as 32
// lowercase hexadecimal digits. An empty text gives the digest of empty input.
std::string MD5(const std::string& text);
