/*
 * Keeps a page count with a current page clamped to it, derives dot colours and positions, and
 * turns taps into single-page steps. Every setter marks the control for redraw. dotRect centres
 * the whole row using sizeForNumberOfPages, and handleTap relies on setCurrentPage's clamping to
 * decide whether ValueChanged is sent.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace ui {

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(long pages) {
    numberOfPages_ = std::max(0L, pages);
    // Re-clamping after a count change keeps the current page valid: at page 4 of 5,
    // setNumberOfPages(3) leaves page 2; with 0 pages, max(0, -1) makes the range 0..0.
    currentPage_ = std::clamp(currentPage_, 0L, std::max(0L, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(long page) {
    currentPage_ = std::clamp(page, 0L, std::max(0L, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> color) {
    pageIndicatorTintColor_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> color) {
    currentPageIndicatorTintColor_ = color;
    setNeedsDisplay();
}

Color PageControl::effectivePageIndicatorColor() const {
    return pageIndicatorTintColor_.value_or(Color::colorWithWhite(1, 0.2));
}

Color PageControl::effectiveCurrentPageIndicatorColor() const {
    return currentPageIndicatorTintColor_.value_or(Color::whiteColor());
}

Size PageControl::sizeForNumberOfPages(long pages) {
    if (pages <= 0) return {};
    // Each dot takes its diameter plus the gap after it, less the trailing gap: 3 pages give
    // 3*(7+9)-9 = 39 points wide, 7 high.
    return {static_cast<double>(pages) * (dotDiameter + dotSpacing) - dotSpacing, dotDiameter};
}

Rect PageControl::dotRect(long page) const {
    if (page < 0 || page >= numberOfPages_) return {};
    Rect b = bounds();
    Size all = sizeForNumberOfPages(numberOfPages_);
    double left = b.x + (b.width - all.width) / 2;
    double top = b.y + (b.height - dotDiameter) / 2;
    return {left + static_cast<double>(page) * (dotDiameter + dotSpacing), top, dotDiameter, dotDiameter};
}

bool PageControl::handleTap(Point point) {
    if (!isEnabled()) return false;
    long before = currentPage_;
    setCurrentPage(currentPage_ + (point.x < bounds().midX() ? -1 : 1));
    // At the first or last page the clamp swallows the step, so the page is unchanged and no
    // ValueChanged goes out.
    if (currentPage_ != before) sendActionsForControlEvents(ControlEvent::ValueChanged);
    return Control::handleTap(point);
}

}  // namespace ui
