#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace ui {

// A row of dots, one per page, centred in the bounds; the current page's dot is drawn in
// currentPageIndicatorTintColor, the others in pageIndicatorTintColor. The background is clear
// unless set.
class PageControl : public Control {
public:
    // Dots are 7 points across with 9 points between them.
    static constexpr double dotDiameter = 7;
    static constexpr double dotSpacing = 9;

    PageControl() : PageControl(Rect{}) {}
    explicit PageControl(Rect frame);

    std::string className() const override { return "PageControl"; }

    // A negative count reads as 0. The current page is kept within 0..numberOfPages-1 (0 when
    // there are no pages).
    long numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(long pages);
    long currentPage() const { return currentPage_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    // What the drawing layer shows: no dots for no pages, nor for one page when it hides them.
    bool showsDots() const { return numberOfPages_ > (hidesForSinglePage_ ? 1 : 0); }

    std::optional<Color> pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(std::optional<Color> color);
    std::optional<Color> currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color);
    // Without colours of their own: translucent white dots and a white current dot.
    Color effectivePageIndicatorColor() const;
    Color effectiveCurrentPageIndicatorColor() const;

    // The width and height the dots of that many pages take.
    static Size sizeForNumberOfPages(long pages);
    // The rectangle of page's dot in bounds coordinates; empty for a page out of range.
    Rect dotRect(long page) const;

    // A tap left of the middle goes one page back, right of it one page on; a change of page
    // sends ValueChanged before the control's touch-up actions.
    bool handleTap(Point point) override;

private:
    long numberOfPages_ = 0;
    long currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> pageIndicatorTintColor_;
    std::optional<Color> currentPageIndicatorTintColor_;
};

}  // namespace ui
