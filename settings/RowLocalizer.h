#pragma once

#include <memory>
#include <vector>

#include "platform/prefs/Specifier.h"

namespace foundation {
class Bundle;
}

// Localises rows in place through a bundle's default string table: each row's name, its
// "footerText" and the titles of its values. The text itself is the key and the fallback, so a
// text the table lacks stays as it is.
class RowLocalizer {
public:
    static void localize(const std::vector<std::shared_ptr<prefs::Specifier>>& rows, foundation::Bundle& bundle);
};
