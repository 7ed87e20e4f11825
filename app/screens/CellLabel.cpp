/*
 * Builds the table cells' labels and picks their frames by the launch-time size class. Both
 * functions only read the global size class and change nothing shared.
 */
#include "app/screens/CellLabel.h"

#include "app/LaunchGlobals.h"

std::shared_ptr<ui::Label> makeCellLabel(ui::Rect frame, const std::string& fontName, double size,
                                         ui::TextAlignment alignment, bool shrinksToFit) {
    auto label = std::make_shared<ui::Label>();
    label->setFrame(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(ui::Color::blackColor());
    label->setFont(ui::Font::fontWithName(fontName, size));
    label->setTextAlignment(alignment);
    label->setAdjustsFontSizeToFitWidth(shrinksToFit);
    return label;
}

// Example: size class 4 (tablet) and class 0 both fall through to standard; only exactly 2 or 3
// choose another frame.
ui::Rect frameForSizeClass(const ui::Rect& standard, const ui::Rect& class2, const ui::Rect& class3) {
    if (screenSizeClass == 2) return class2;
    if (screenSizeClass == 3) return class3;
    return standard;
}
