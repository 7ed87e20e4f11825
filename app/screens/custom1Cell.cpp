/*
 * Builds the gauge cell's title, value and percentage labels and its bar. Each frame is picked by
 * frameForSizeClass from three candidates, and all four views are added to the content view.
 */
#include "app/screens/custom1Cell.h"

#include "app/screens/CellLabel.h"

custom1Cell::custom1Cell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(ui::Color::whiteColor());
    // The default frames overlap (title over value by 12 points, bar over percentage by 1);
    // the larger phones' frames meet exactly.
    topLeftLabel_ = makeCellLabel(frameForSizeClass({14, 11, 164, 20}, {14, 11, 217, 20}, {14, 11, 256, 20}),
                                  "Avenir-Heavy", 16, ui::TextAlignment::Left, true);
    // In every class the value label and the percentage below it share a right edge: 166 + 140 =
    // 242 + 64 = 306, then 361 and 400. Their right-aligned texts therefore line up.
    topRightLabel_ = makeCellLabel(frameForSizeClass({166, 11, 140, 20}, {231, 11, 130, 20}, {270, 11, 130, 20}),
                                   "Avenir-Medium", 14, ui::TextAlignment::Right, false);
    centerRightLabel_ = makeCellLabel(frameForSizeClass({242, 40, 64, 20}, {287, 40, 74, 20}, {326, 40, 74, 20}),
                                      "Avenir-Medium", 14, ui::TextAlignment::Right, false);
    progressView_ = std::make_shared<ui::ProgressView>(ui::ProgressViewStyle::Default);
    // The bar's right edge (243, 287, 326) sits at or just past the percentage label's left edge
    // (242, 287, 326).
    progressView_->setFrame(frameForSizeClass({14, 48, 229, 9}, {14, 48, 273, 9}, {14, 48, 312, 9}));
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(topLeftLabel_), std::shared_ptr<ui::View>(topRightLabel_),
          std::shared_ptr<ui::View>(centerRightLabel_), std::shared_ptr<ui::View>(progressView_)})
        contentView()->addSubview(view);
}
