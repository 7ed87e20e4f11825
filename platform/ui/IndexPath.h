#pragma once

#include <compare>

namespace ui {

// A row's place in a table: its section, then its row within that section, both counted from 0.
// Index paths order by section first, then by row, which is the order rows appear in.
struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath indexPathForRow(long row, long section) { return {section, row}; }

    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace ui
