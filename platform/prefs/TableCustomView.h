#pragma once

namespace prefs {

// Adopted by a custom row cell (a ui::TableViewCell made by a CellClassRegistry class) that
// chooses its own height.
class TableCustomView {
public:
    virtual ~TableCustomView() = default;
    // Points, for a row of the given width in points.
    virtual double preferredHeightForWidth(double width) = 0;
};

}  // namespace prefs
