#pragma once

#include <map>
#include <string>
#include <string_view>

namespace foundation {

// A ".strings" localisation table in the classic old-style form:
//
//     /* comment */  "key" = "value";   // comment
//
// Strings are quoted (escapes \" \\ \n \t \r and \Uxxxx) or bare words; `"key";` maps a key to
// itself; outer braces are allowed. Text is UTF-8, with or without a byte-order mark, or UTF-16
// with one. The reader is lenient: an entry it cannot read is skipped up to the next ";" or line
// end, a missing ";" is forgiven, and a later entry replaces an earlier one with the same key.
class StringTable {
public:
    static std::map<std::string, std::string> parse(std::string_view bytes);
};

}  // namespace foundation
