#pragma once

#include <cstdint>
#include <string_view>

namespace foundation {

// Structural checks run on property-list bytes before the parser sees them. The parser recurses
// once per nesting level and copies a binary object once per reference to it, so a hostile file
// could exhaust the stack (deep nesting, reference cycles) or memory (a small file whose shared
// objects expand to billions of nodes). These checks walk the bytes without recursing.
class PropertyListScan {
public:
    // Arrays and dictionaries inside one another, the top level counting as 1.
    static constexpr int maxDepth = 512;
    // Nodes of a binary list once every shared reference is expanded into its own copy.
    static constexpr std::uint64_t maxBinaryNodes = std::uint64_t(1) << 21;

    // False when the tags nest deeper than maxDepth, or the markup is too odd to count safely
    // (unterminated comments or tags, container tags inside declarations).
    static bool xmlIsWithinLimits(std::string_view bytes);

    // False unless the trailer, offset table and every reachable container are in bounds, no
    // container reaches itself, nesting stays within maxDepth and the expanded tree within
    // maxBinaryNodes.
    static bool binaryIsWithinLimits(std::string_view bytes);
};

}  // namespace foundation
