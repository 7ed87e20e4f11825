/*
 * Builds the one-line cell's title and value labels with size-class frames and adds both to the
 * content view.
 */
#include "app/screens/custom2Cell.h"

#include "app/screens/CellLabel.h"

custom2Cell::custom2Cell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(ui::Color::whiteColor());
    topLeftLabel_ = makeCellLabel(frameForSizeClass({14, 14, 210, 20}, {14, 14, 247, 20}, {14, 14, 276, 20}),
                                  "Avenir-Heavy", 16, ui::TextAlignment::Left, true);
    // The value label ends at 306, 361 or 400, as in custom1Cell. The title ends 2 points before
    // it in the first class (224 against 226) and meets it in the others.
    topRightLabel_ = makeCellLabel(frameForSizeClass({226, 14, 80, 20}, {261, 14, 100, 20}, {290, 14, 110, 20}),
                                   "Avenir-Medium", 14, ui::TextAlignment::Right, true);
    contentView()->addSubview(topLeftLabel_);
    contentView()->addSubview(topRightLabel_);
}
