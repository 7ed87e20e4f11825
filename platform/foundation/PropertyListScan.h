#pragma once

#include <string_view>

#include "platform/foundation/PropertyList.h"

namespace foundation {

// Structural checks run on property-list bytes before the parser sees them. The parser recurses
// once per nesting level and copies a binary object once per reference to it, so a hostile file
// could exhaust the stack (deep nesting, reference cycles) or memory (a small file whose shared
// objects expand to billions of nodes or bytes). These checks walk the bytes without recursing and
// without allocating more than a small record per object. The limits are PropertyList's.
class PropertyListScan {
public:
    // overLimit when the tags nest too deep or are too many; notAPropertyList when a tag, comment,
    // instruction, DOCTYPE or character data does not end by the parser's rules, or markup starts
    // with a "<!" that the parser refuses.
    static PropertyList::Refusal checkXml(std::string_view bytes);

    // notAPropertyList unless the trailer, offset table and every reachable object are in bounds
    // and no container reaches itself; overLimit when the nesting, the object count or the
    // expanded tree is beyond the limits.
    static PropertyList::Refusal checkBinary(std::string_view bytes);
};

}  // namespace foundation
