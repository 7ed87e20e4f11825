#pragma once

// Implemented in platform/qt/QtDigest.cpp, on QCryptographicHash.

#include <string>
#include <string_view>

namespace foundation {

class Digest {
public:
    // The MD5 digest (RFC 1321) of bytes as 32 lowercase hexadecimal digits.
    static std::string md5Hex(std::string_view bytes);
};

}  // namespace foundation
