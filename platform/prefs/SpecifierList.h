#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/prefs/Specifier.h"

namespace prefs {

class ListController;

// Specifiers from a specifier list as the phone platform writes it: a dictionary whose "items"
// array holds one dictionary per row. Every entry of a row becomes a property of its specifier;
// "label", "cell", "cellClass", "id", "validValues"/"validTitles", "set", "get" and "action" also
// fill the specifier's own fields. A row whose "cell" is missing or unknown (and that names no
// "cellClass") is a StaticText row.
class SpecifierList {
public:
    // Nothing for a plist without an "items" array; items that are no dictionary are skipped.
    static std::vector<std::shared_ptr<Specifier>> fromPlist(const foundation::Value& plist, ListController* target);
    static std::shared_ptr<Specifier> fromEntry(const foundation::Value::Dictionary& entry, ListController* target);
};

}  // namespace prefs
