#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

// Property-list files, XML or binary. Paths are real file-system paths (resolve device paths
// through DeviceProfile first).
//
// Integers read as 64-bit signed numbers; one above that range reads as its maximum. Dates keep
// whole seconds plus microseconds within the 32-bit range of seconds since 2001 (about 1933 to
// 2069); XML keeps whole seconds only. Strings are cut at an embedded NUL when written. Files over
// 16 MiB, nesting deeper than 512 levels and binary lists that expand to over two million nodes
// are refused.
class PropertyList {
public:
    // Any property list; nothing for a missing, unreadable, corrupt, truncated or overlong file.
    // Deeply nested input is refused rather than recursed into.
    static std::optional<Value> read(const std::string& path);
    static std::optional<Value> parse(std::string_view bytes);

    // The platform's dictionaryWithContentsOfFile: nothing unless the top level is a dictionary.
    static std::optional<Value> readDictionary(const std::string& path);

    // Writes XML to a temporary file in the same folder and renames it over path, so a reader
    // sees the old file or the new one, never a half-written one. False when nothing was replaced.
    static bool writeAtomically(const Value& value, const std::string& path);

    static std::string toXml(const Value& value);
    static std::string toBinary(const Value& value);
};

}  // namespace foundation
