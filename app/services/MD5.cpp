#include "app/services/MD5.h"

#include <string_view>

#include "platform/foundation/Digest.h"

std::string MD5(const std::string& text) {
    // The text as a C string sees it: a zero byte ends it.
    return foundation::Digest::md5Hex(std::string_view(text.c_str()));
}
