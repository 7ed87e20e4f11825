#pragma once

#include <optional>

#include "platform/ui/Geometry.h"

// The run-time screen's frames, in points.
struct RuntimeLayout {
    static constexpr ui::Rect statusStrip(double width) { return {0, 0, width, 20}; }
    static constexpr ui::Rect navigationBar(double width) { return {0, 20, width, 44}; }
    static constexpr ui::Rect countdownView() { return {0, 40, 61, 44}; }
    // Inside the countdown view.
    static constexpr ui::Rect countdownLabel() { return {21, -21, 40, 44}; }
    static constexpr ui::Point spinnerCenter() { return {26, 0}; }
    // The band left below a phone table without a banner, for the container's page dots and arrows.
    static constexpr double phoneBottomMargin = 36;
    // Views taller than this show every row at once, so their tables do not scroll.
    static constexpr double scrollingHeightLimit = 500;

    // Under the bar, down to the banner's top edge when there is a banner, else down to the
    // bottom margin; view is the screen's view size.
    static ui::Rect phoneTable(ui::Size view, std::optional<double> bannerTop);

    // The tablet's view for the orientation, and the table beside the status screen's (which
    // stands at x 58 or 186, 12 points to the left).
    static ui::Rect tabletView(bool portrait);
    static ui::Rect tabletTable(bool portrait);
};
