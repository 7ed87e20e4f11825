#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"

// The cells' labels: clear background, black text, one font and alignment each.
std::shared_ptr<ui::Label> makeCellLabel(ui::Rect frame, const std::string& fontName, double size,
                                         ui::TextAlignment alignment, bool shrinksToFit);

// Picks the frame for the launch-time size class: classes 2 and 3 have their own, every other
// class (0, 1 and the tablet's 4) the default.
ui::Rect frameForSizeClass(const ui::Rect& standard, const ui::Rect& class2, const ui::Rect& class3);
