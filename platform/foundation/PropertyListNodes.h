#pragma once

#include <cstdint>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

namespace foundation {

// What a list that PropertyList writes counts against the reader's PropertyList::maxNodes, known
// before it is written: one per value and per dictionary key, PropertyList::dateWeight per date,
// and the three pieces of markup the XML form puts around its top value (the declaration, the
// document type and the plist element). A writer that adds to a file which must stay readable
// measures its room with these.
class PropertyListNodes {
public:
    static constexpr std::uint64_t xmlFrame = 3;

    // The value and everything in it.
    static std::uint64_t of(const Value& value);
    // A dictionary entry: its key and its value.
    static std::uint64_t ofEntry(const Value& value) { return 1 + of(value); }
    // A file holding the value, in the XML form.
    static std::uint64_t ofXmlFile(const Value& value) { return xmlFrame + of(value); }
    // A file holding a dictionary of these entries, in the XML form.
    static std::uint64_t ofXmlFile(const Value::Dictionary& entries);
};

}  // namespace foundation
