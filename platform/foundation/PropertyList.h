#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

// Property-list files, XML or binary. Paths are real file-system paths (resolve device paths
// through DeviceProfile first).
//
// What a read keeps: integers from -2^63 to 2^64-1 exactly; reals with their sign (-0.0 too); dates
// over the whole range a binary list holds, to the microsecond or better. XML, the only form
// written, holds whole seconds of dates (cut toward zero) from year 0 to 9999: a value holding a
// date outside that, or a null, is not written at all. Strings are cut at an embedded NUL when
// written. Reals read and write the same whatever the process locale. XML may start with a UTF-8
// byte-order mark, which is not written back.
//
// Limits, so that a read takes memory in proportion to the file's size and about a tenth of a
// second at most: files over maxFileSize bytes; arrays and dictionaries nested more than maxDepth
// levels as the parser builds them (the top level counting as one, the values inside the innermost
// container adding none; in XML, what follows an empty top-level container goes into it);
// more than maxNodes values and keys (in XML also comments and other markup), a date counting as
// dateWeight of them; XML text whose character references ("&amp;") times the length of the text
// they stand in add up to more than maxEscapeWork; in a binary list, whose shared objects count
// once per reference, more than expandedNodeBudget nodes or expandedByteBudget bytes of strings,
// data and keys. Such a file is declined before the parser sees it.
class PropertyList {
public:
    static constexpr std::size_t maxFileSize = 16 * 1024 * 1024;
    static constexpr int maxDepth = 512;
    static constexpr std::uint64_t maxNodes = std::uint64_t(1) << 16;
    // The library hands out some dates only through a slower path.
    static constexpr std::uint32_t dateWeight = 8;
    // The parser shifts the rest of a text once for every reference in it.
    static constexpr std::uint64_t maxEscapeWork = std::uint64_t(1) << 30;
    // Sharing may add one node per byte of the file and four times its size in bytes, which is
    // as much as any list this platform reads needs.
    static constexpr std::uint64_t expandedNodeBudget(std::size_t fileSize) {
        return std::min<std::uint64_t>(maxNodes, 4096 + fileSize);
    }
    static constexpr std::uint64_t expandedByteBudget(std::size_t fileSize) {
        return 64 * 1024 + 4 * std::uint64_t(fileSize);
    }

    // Why a read gave no value.
    enum class Refusal {
        none,
        // Missing, unreadable, corrupt, truncated or of another kind than asked for.
        notAPropertyList,
        // Beyond one of the limits above: the file may be a sound property list that this reader
        // does not take, so a caller that rewrites whole files must leave it alone.
        overLimit,
    };
    struct Reading {
        std::optional<Value> value;
        Refusal refusal = Refusal::none;
    };

    static Reading parseWithReason(std::string_view bytes);
    static Reading readWithReason(const std::string& path);
    // As the platform's dictionaryWithContentsOfFile: no value unless the top level is a dictionary.
    static Reading readDictionaryWithReason(const std::string& path);

    static std::optional<Value> parse(std::string_view bytes) { return parseWithReason(bytes).value; }
    static std::optional<Value> read(const std::string& path) { return readWithReason(path).value; }
    static std::optional<Value> readDictionary(const std::string& path) { return readDictionaryWithReason(path).value; }

    // Writes XML to a temporary file in the same folder and renames it over path, so a reader
    // sees the old file or the new one, never a half-written one. Temporary files that earlier
    // writers of path left behind are removed first. A list that this reader would decline for its
    // limits is not written. False when nothing was replaced.
    static bool writeAtomically(const Value& value, const std::string& path);

    // Empty when the value cannot be written (see above).
    static std::string toXml(const Value& value);
    static std::string toBinary(const Value& value);
};

}  // namespace foundation
