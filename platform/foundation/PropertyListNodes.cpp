#include "platform/foundation/PropertyListNodes.h"

#include <vector>

namespace foundation {

// Walked with a list of its own rather than by recursion: a value made in code may nest deeper
// than the stack allows.
std::uint64_t PropertyListNodes::of(const Value& value) {
    std::uint64_t nodes = 0;
    std::vector<const Value*> pending{&value};
    while (!pending.empty()) {
        const Value& next = *pending.back();
        pending.pop_back();
        nodes += next.isDate() ? PropertyList::dateWeight : 1;
        for (const Value& item : next.array()) pending.push_back(&item);
        for (const auto& [key, item] : next.dictionary()) {
            ++nodes;
            pending.push_back(&item);
        }
    }
    return nodes;
}

std::uint64_t PropertyListNodes::ofXmlFile(const Value::Dictionary& entries) {
    std::uint64_t nodes = xmlFrame + 1;
    for (const auto& [key, item] : entries) nodes += ofEntry(item);
    return nodes;
}

}  // namespace foundation
